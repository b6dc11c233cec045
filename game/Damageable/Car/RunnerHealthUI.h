#pragma once
// The heart display of the vehicle's health: one heart per unit of maximum health, as many lit as the
// health rounds up to (1.5 of 3 lights two). Hearts are lit from the front of the row and go out from
// the end of the lit run; a raised maximum adds lit hearts at the front. Follows its health from its
// first run; with none it shows nothing.
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class RunnerHealth;
class RunnerHealthHeartUI;

class RunnerHealthUI : public engine::Component {
  public:
    /// Authored (optional): the health shown; RunnerHealth::Instance() when unset.
    engine::Ref<RunnerHealth> runnerHealth;
    /// Authored: the row the hearts are placed in (each new one as its first child).
    engine::Ref<engine::GameObject> parentHolder;
    /// Authored: the heart template; its root carries a RunnerHealthHeartUI.
    engine::Prefab runnerHealthHeartUI;
    /// Authored: its default clip is rewound and played on every loss.
    engine::Ref<engine::Animation> takeHitAnimation;

    /// In display order (front first).
    const std::vector<engine::Ref<RunnerHealthHeartUI>>& hearts() const { return _heartUis; }
    int ActiveHeartCount() const;

    /// Lit hearts for a health value: the health rounded up, so any part of a heart shows it.
    static int HeartsFor(float health);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnMaxHealthChanged(int increase);
    void OnHealthChanged(float current, float max);
    void AddHearts(int count);
    void ShowHearts(int lit);

    float _lastHealth = 0.0f;
    float _lastMaxHealth = 0.0f;
    engine::Ref<RunnerHealth> _runnerHealth;
    std::vector<engine::Ref<RunnerHealthHeartUI>> _heartUis;
};
