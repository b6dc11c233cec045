#pragma once
// Every zombie's gait of a scene, stepped in one pass after the frame's movement is in (the crowd's
// positions are written back before it): the stride pace, whether the limbs show to the camera, and the
// zombie's Animator, so a horde costs one loop instead of two calls per zombie.
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

class ZombieGait;

class ZombieGaits : public engine::SceneService {
  public:
    using SceneService::SceneService;
    /// Kept by the gaits themselves while enabled.
    engine::RenderList<ZombieGait> gaits;

    void AfterLateUpdate() override;
};
