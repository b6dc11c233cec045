#pragma once
// The bar over a building: hidden until its health changes, then its fill shows current / maximum and
// it stays up for showDuration after every change (a new hit restarts the time).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class BuildingHealth;
class WorldFillBar;

class BuildingHealthUI : public engine::Component {
  public:
    engine::Ref<BuildingHealth> buildingHealth;
    /// Authored: the bar's group, deactivated while hidden.
    engine::Ref<engine::GameObject> canvasGroup;
    engine::Ref<WorldFillBar> filler;
    /// Game seconds the bar stays after a change.
    float showDuration = 1.5f;

    void OnHealthChanged(float current, float maxHealth);
    /// 1 while shown, 0 while hidden.
    float alpha() const { return _alpha; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine HealthBarShow();
    void SetAlpha(float alpha);

    engine::RoutineHandle _show{};
    float _alpha = 0.0f;
};
