#include "game/_UI/Transitions/WaveChangingPanel.h"

#include <cassert>

#include "engine/core/Random.h"
#include "game/WaveManager/WaveSeams.h"

void WaveChangingPanel::ShowPanel() {
    if (auto* panel = Instance()) panel->ShowWithPicture();
}

void WaveChangingPanel::HidePanel() {
    if (auto* panel = Instance()) panel->HideAnimated();
}

void WaveChangingPanel::Start() {
    // The content is up when the run scene starts; the first wave's load hides it.
    IsActive = true;
}

void WaveChangingPanel::ShowWithPicture() {
    assert(!loadingScreens.empty() &&
           "WaveChangingPanel: loadingScreens is empty; give it at least one picture");
    StopCoroutine(_hiding);
    if (auto* picture = loadingScreen.Get(); picture && !loadingScreens.empty()) {
        // Which picture shows is cosmetic: drawing it must not change how a seeded run plays.
        const auto& chosen = loadingScreens[static_cast<size_t>(
            engine::Random::Cosmetic().Range(0, static_cast<int>(loadingScreens.size())))];
        picture->sprite = chosen.sprite;
        picture->color = chosen.color;
    }
    Show();
    if (auto* a = anim.Get()) a->Play("ShowPanel");
}

void WaveChangingPanel::HideAnimated() {
    auto* a = anim.Get();
    float length = 0.0f;
    if (a) {
        a->Play("HidePanel");
        length = a->ClipLength("HidePanel");
    }
    StopCoroutine(_hiding);
    _hiding = StartCoroutine(HideAfter(length));
}

engine::Routine WaveChangingPanel::HideAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Hide();
}

void ConnectWaveChangingPanel(WaveLoopHooks& hooks) {
    hooks.showWaveChangingPanel = [] { WaveChangingPanel::ShowPanel(); };
    hooks.hideWaveChangingPanel = [] { WaveChangingPanel::HidePanel(); };
}
