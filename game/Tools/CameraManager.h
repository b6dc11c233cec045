#pragma once
// A chasing camera: each frame, after all updates, the camera moves part of the way to its target — the
// latest focus still held, or this rig's own transform when none is.
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"

class CameraManager : public engine::Component {
  public:
    static constexpr int kExecutionOrder = 1000;

    engine::Transform* camTransfrom = nullptr;  // this component's own transform; lives as long as it
    engine::Ref<engine::Camera> cam;
    /// Share of the remaining way covered each frame (clamped to 0..1).
    float chaseLerpSpeed = 0.1f;
    /// Focus targets, latest on top.
    std::vector<engine::Ref<engine::GameObject>> targetList;

    static CameraManager* instance();

    /// Chases `targetTransform` for `duration` seconds; overlapping focuses each drop only their own entry.
    void FocusSet(engine::GameObject& targetTransform, float duration);

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::Routine ReleaseAfter(engine::Ref<engine::GameObject> target, float duration);
};
