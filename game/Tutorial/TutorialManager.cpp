/*
 * Waits until no pop-up is active, gathers the tutorials below this object and plays them as a
 * chain in which one's completion callback starts the next. The list is built once, so a tutorial
 * enabled later is not picked up.
 */
#include "game/Tutorial/TutorialManager.h"

#include "game/Tutorial/TutorialBase.h"
#include "game/_UI/PanelPopUpManager/PopUpPanelMananger.h"

namespace {
constexpr float kPopUpSettleSeconds = 0.1f;

// Goes depth first: a child's own tutorials come before those of its children. An inactive object
// drops out with its whole subtree.
void CollectTutorials(engine::GameObject& object, std::vector<engine::Ref<TutorialBase>>& out) {
    for (engine::Transform* child : object.transform().children()) {
        engine::GameObject& g = child->gameObject();
        if (!g.activeInHierarchy()) continue;
        for (TutorialBase* tutorial : g.GetComponents<TutorialBase>()) {
            if (tutorial->enabled()) out.emplace_back(*tutorial);
        }
        CollectTutorials(g, out);
    }
}
}  // namespace

TutorialManager* TutorialManager::Instance() {
    if (!_instance) {
        if (auto* found = engine::FindFirstObjectByType<TutorialManager>(true)) _instance = *found;
    }
    return _instance.Get();
}

void TutorialManager::Start() {
    StartCoroutine(StartChain());
}

void TutorialManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

engine::Routine TutorialManager::StartChain() {
    if (panelManager) {
        // Gives a pop-up time to open; asked at once, IsActive could still be false and the chain
        // would start under it.
        co_await engine::WaitForSeconds(kPopUpSettleSeconds);
        co_await engine::WaitUntil([this] { return !panelManager || !panelManager->IsActive(); });
    }
    co_await engine::WaitForEndOfFrame();
    tutorials.clear();
    CollectTutorials(gameObject(), tutorials);
    StartTutorial(0);
}

void TutorialManager::StartTutorial(int tutorialIndex) {
    if (tutorialIndex < 0 || tutorialIndex >= static_cast<int>(tutorials.size())) return;
    TutorialBase* tutorial = tutorials[static_cast<size_t>(tutorialIndex)].Get();
    if (!tutorial) {
        StartTutorial(tutorialIndex + 1);
        return;
    }
    // The callback may come after this manager is gone, so it captures a Ref, checked on use,
    // rather than a plain pointer.
    const engine::Ref<TutorialManager> self(*this);
    tutorial->Play([self, tutorialIndex] {
        if (TutorialManager* manager = self.Get()) manager->StartTutorial(tutorialIndex + 1);
    });
}

TutorialBase* TutorialManager::Current() const {
    for (const auto& ref : tutorials) {
        if (TutorialBase* tutorial = ref.Get(); tutorial && tutorial->IsRunning()) return tutorial;
    }
    return nullptr;
}
