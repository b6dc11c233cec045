#pragma once
// A badge counting the weapons whose next level the currency covers (locked weapons too).
#include "engine/core/Core.h"
#include "engine/ui/Text.h"

class BaseSkillDataHolder;
class QResource;

class BaseSkillUpgradeAvaibleIndicator : public engine::Component {
  public:
    QResource* upgradeResource = nullptr;
    const BaseSkillDataHolder* skillDataHolder = nullptr;
    engine::Ref<engine::GameObject> indicator;
    engine::Ref<engine::ui::Text> txtCount;

    /// The weapons of the holder whose NextUpgradeCost is at most `amount`.
    static int CountAffordable(const BaseSkillDataHolder& holder, float amount);
    int Count() const { return _count; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Evaluate(float amount);
    // A purchase pays before it raises the level; re-counting on the level keeps the badge right.
    void OnLevelChanged(int32_t);

    int _count = 0;
    bool _subscribed = false;
};
