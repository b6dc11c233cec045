#include "game/_UI/Transitions/LoadingPanel.h"

#include <algorithm>

namespace {
// A background load reports up to this fraction while preparing; the rest is the switch itself.
constexpr float kPreparedProgress = 0.9f;
}  // namespace

void LoadingPanel::Start() {
    // The content is up from the first frame of the scene: the panel counts as shown without opening.
    IsActive = true;
    _closing = StartCoroutine(CloseAfterSceneStart());
}

void LoadingPanel::Update() {
    auto* fill = progressFill.Get();
    if (!fill) return;
    // The bar around the fill shows only while a load runs: at a scene's start nothing measured is left
    // to show, and an empty bar that never fills reads as a load that hangs.
    if (engine::Transform* bar = fill->transform().parent()) {
        const bool loading = _operation != nullptr;
        if (bar->gameObject().activeSelf() != loading) bar->gameObject().SetActive(loading);
    }
    fill->fillAmount = _operation ? std::clamp(_operation->progress() / kPreparedProgress, 0.0f, 1.0f) : 0.0f;
}

bool LoadingPanel::IsLoading() const {
    return IsRunning(_loadingScene) || (_operation && !_operation->isDone());
}

float LoadingPanel::ClipLength(std::string_view clip) {
    auto* anim = panelAnimation.Get();
    if (!anim) return 0.0f;
    anim->Play(clip);
    return anim->ClipLength(clip);
}

engine::Routine LoadingPanel::CloseAfterSceneStart() {
    co_await engine::WaitForSeconds(mianSceneDelay);
    const float closing = ClipLength("LoadingClose");
    co_await engine::WaitForSeconds(closing);
    Hide();
}

void LoadingPanel::LoadScene(const std::string& sceneName) {
    if (IsLoading()) return;
    // A load asked for while the panel is still closing after the scene start keeps it up.
    StopCoroutine(_closing);
    Show();
    _loadingScene = StartCoroutine(LoadingScene(sceneName));
}

engine::Routine LoadingPanel::LoadingScene(std::string sceneName) {
    const float opening = ClipLength("LoadingOpen");
    co_await engine::WaitForSeconds(opening);
    _operation = engine::SceneManager::LoadSceneAsync(sceneName);
    _operation->allowSceneActivation = true;
    co_await engine::NextFrame();
    _loadingScene = {};
}
