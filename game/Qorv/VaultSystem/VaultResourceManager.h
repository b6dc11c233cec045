#pragma once
// One vault slot: fills from empty to full over `fullDuration` seconds of real (wall-clock) time, whether
// or not the game runs; claimable from one tenth full, which restarts the filling; upgradable to a higher
// maximum. The start of the filling is saved under `prefKey` as local date-and-time text in the device's
// culture, the upgrade level under `prefKey` + "Level". What a claim pays, what unlocks the slot and what
// pays for upgrades are the virtual hooks; as built a claim pays nothing, every slot is open and the
// upgrade currency is an amount held in memory that starts at 0.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/DateCulture.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/_UI/MiniBar/ImageLook.h"

namespace Qorv::VaultSystem {

class VaultResourceManager : public engine::Component {
  public:
    static constexpr const char* kLevelSuffix = "Level";
    static constexpr float kCollectFraction = 0.1f;
    static constexpr float kRefreshSeconds = 0.5f;

    std::string prefKey;
    float fullDuration = 3600.0f;
    int unlockedLevel = 0;
    std::vector<int> maxProduceValue;
    std::vector<int> upgradeCosts;

    engine::Ref<engine::ui::Image> progressBar;
    engine::Ref<engine::ui::Image> imgClaimButton;
    engine::Ref<engine::ui::Image> imgUpgradeButton;
    ImageLook activeClaimButton, inactiveClaimButton, activeUpgradeButton, inactiveUpgradeButton;
    engine::Ref<engine::GameObject> lockedContent;
    engine::Ref<engine::ui::Text> txtRemainedTimer;
    engine::Ref<engine::ui::Text> txtCurrentValue;
    engine::Ref<engine::ui::Text> txtMaxValue;
    engine::Ref<engine::ui::Text> txtUnlockLevel;
    engine::Ref<engine::ui::Text> txtUpgradeCost;

    /// The real clock and the culture the start time is written in; tests hand in their own.
    const engine::WallClock* clock = &engine::WallClock::System();
    const engine::DateCulture* culture = &engine::DateCulture::Current();

    std::string unlockFormat = "Reach <color=red>level {0}</color> to unlock";
    std::string fullText = "fully complete";
    std::string remainedFormat = "{0}h {1}m {2}s remained";

    int Level() const;
    void Level(int value);
    int MaxProduce() const;
    int Cost() const;
    bool IsMax() const;
    /// Seconds filled so far, at most fullDuration (negative when the saved start is later than the
    /// clock). Starts the filling now when the slot has no start time yet. `isMax`: full.
    float CurrentDuration(bool& isMax);
    float CurrentDuration();
    bool CanCollect();
    float CurrentValue();

    virtual bool IsUnlocked() const { return true; }
    virtual float UpgradeCurrency() const { return _upgradeCurrency; }
    virtual void UpgradeCurrency(float value) { _upgradeCurrency = value; }
    virtual void UpdateUI();
    /// From one tenth full: ClaimComplete(), then the filling restarts from empty.
    void Claim();
    /// Runs before the filling restarts, so CurrentValue() is the amount being claimed.
    virtual void ClaimComplete() {}
    /// With enough upgrade currency below the last level: charges Cost() and raises the level.
    virtual void Upgrade();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Refresh();
    void StoreStartNow();
    /// The saved start time; a text in another format is read and saved again in the current culture, a
    /// text no culture reads restarts the filling; both are logged.
    engine::WallClock::TimePoint ReadStart();

    engine::RoutineHandle _refresh;
    float _upgradeCurrency = 0.0f;
};

}  // namespace Qorv::VaultSystem
