#pragma once
// Clears the in-run state kept on process-lifetime assets, at both ends of a gameplay scene: when it is
// created the in-run level and experience go to 0; when it is destroyed the learned skills are reset,
// then level and experience again. So a run never inherits the previous run's levels or skills.
#include "engine/core/Core.h"
#include "game/InGameResource/InGameXpResource.h"
#include "game/Skills/LevelDataHolder.h"
#include "game/Skills/SkillDataHolder.h"

class GameDataReseter : public engine::Component {
  public:
    /// Before every other game component of the scene, so nothing reads last run's level first.
    static constexpr int kExecutionOrder = -2000;

    /// The in-run level (a process-lifetime asset; optional).
    LevelDataHolder* levelDataHolder = nullptr;
    /// The run's skill registry (optional).
    SkillDataHolder* skillDataHolder = nullptr;
    /// The run's experience (optional).
    InGameXpResource* inGameXpResource = nullptr;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ResetLevelAndExperience();
};
