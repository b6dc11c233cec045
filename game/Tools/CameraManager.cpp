/*
 * Moves the camera each frame towards the newest focus in a shared stack, or towards the rig when
 * the stack is empty. FocusSet pushes an entry and starts a timed routine that later removes it,
 * while LateUpdate drops destroyed targets before choosing the goal.
 */
#include "game/Tools/CameraManager.h"

#include <algorithm>

namespace {
engine::Ref<CameraManager> g_instance;
}  // namespace

CameraManager* CameraManager::instance() {
    return g_instance.Get();
}

void CameraManager::Awake() {
    if (!g_instance) g_instance = this;
    camTransfrom = &transform();
}

void CameraManager::OnDestroy() {
    // Only the registered instance clears the reference; another manager's end leaves it alone.
    if (g_instance.Get() == this) g_instance = nullptr;
}

void CameraManager::LateUpdate() {
    auto* camera = cam.Get();
    if (!camera) return;
    // Targets destroyed while focused fall away, so the camera never chases a vanished object.
    std::erase_if(targetList, [](const auto& ref) { return ref.IsEmpty(); });
    const engine::Vec3 goal =
        targetList.empty() ? camTransfrom->position() : targetList.back()->transform().position();
    const engine::Vec3 from = camera->transform().position();
    // With a share of 0.1 and a goal 10 away, the first frame covers 1 and the next 0.9.
    camera->transform().SetPosition(from + (goal - from) * std::clamp(chaseLerpSpeed, 0.0f, 1.0f));
}

void CameraManager::FocusSet(engine::GameObject& targetTransform, float duration) {
    targetList.emplace_back(targetTransform);
    StartCoroutine(ReleaseAfter(targetTransform, duration));
}

engine::Routine CameraManager::ReleaseAfter(engine::Ref<engine::GameObject> target, float duration) {
    co_await engine::WaitForSeconds(duration);
    for (auto it = targetList.rbegin(); it != targetList.rend(); ++it) {
        if (*it == target) {
            // base() points one element past a reverse iterator's own, hence std::next.
            targetList.erase(std::next(it).base());
            break;
        }
    }
}
