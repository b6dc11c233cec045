#include "game/_UI/Transitions/WaveChangingPanel.h"

#include <cassert>

#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "game/WaveManager/WaveManager.h"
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
    ShowRound(0);
}

void WaveChangingPanel::ShowRound(int round) {
    engine::ui::Text* label = txtRound.Get();
    if (!label) return;
    WaveManager* waves = WaveManager::Instance();
    const int count = waves ? waves->MaxRound() : 0;
    if (!waves || round >= count) {
        label->text.clear();
    } else if (round + 1 == count && count > 1) {
        label->text = finalRound;
    } else {
        label->text = engine::Format(roundFormat, round + 1);
    }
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
    // Shown after a wave ended and before the next one is raised: the coming wave is the one after it.
    if (WaveManager* waves = WaveManager::Instance()) ShowRound(waves->CurrentRound() + 1);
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
