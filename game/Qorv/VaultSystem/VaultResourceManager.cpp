/*
 * Works out a slot's filling from its saved start time whenever it is asked for, so nothing has to
 * run between two reads. CurrentDuration() is the base of the claim check, the current value and
 * the display, and even a read can write the store when the start time is absent or has to be
 * rewritten. Maximum and cost follow the saved level. Claim() and Upgrade() refresh the display at
 * once, and a coroutine does so regularly while an unlocked slot is enabled. fullDuration is used
 * as a divisor and must be above 0.
 */
#include "game/Qorv/VaultSystem/VaultResourceManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/Qorv/Extensions/QorvListExtension.h"

namespace Qorv::VaultSystem {

int VaultResourceManager::Level() const {
    return engine::Prefs::Store().GetInt(prefKey + kLevelSuffix, 0);
}

void VaultResourceManager::Level(int value) {
    engine::Prefs::Store().SetInt(prefKey + kLevelSuffix, value);
}

int VaultResourceManager::MaxProduce() const {
    return QorvListExtension::CRead(maxProduceValue, Level());
}

int VaultResourceManager::Cost() const {
    return QorvListExtension::CRead(upgradeCosts, Level());
}

bool VaultResourceManager::IsMax() const {
    // The last cost entry marks the top level: with 4 entries, level 3 is the maximum. The cast
    // comes before the subtraction so that an empty list gives -1, which makes level 0 the maximum
    // already, instead of wrapping to a huge unsigned number.
    return Level() >= static_cast<int>(upgradeCosts.size()) - 1;
}

void VaultResourceManager::StoreStartNow() {
    engine::Prefs::Store().SetString(prefKey, culture->Format(clock->Now()));
}

engine::WallClock::TimePoint VaultResourceManager::ReadStart() {
    const engine::WallClock::TimePoint now = clock->Now();
    const std::string text = engine::Prefs::Store().GetString(prefKey, "");
    const auto parsed = engine::ParseInAnyCulture(text, *culture, now);
    if (!parsed) {
        engine::Log::Warn(
            "Vault slot '{}': the saved start time '{}' is not a date and time; the slot starts "
            "filling again now",
            prefKey, text);
        StoreStartNow();
        return now;
    }
    // Cultures are compared by address, not by content.
    if (parsed->culture != culture) {
        // The region setting changed since the start was written: keep the fill, save it the new way.
        const std::string rewritten = culture->Format(parsed->when);
        engine::Log::Info("Vault slot '{}': start time '{}' read as {} format, saved again as '{}'", prefKey,
                          text, parsed->culture->name().empty() ? "invariant" : parsed->culture->name(),
                          rewritten);
        engine::Prefs::Store().SetString(prefKey, rewritten);
    }
    return parsed->when;
}

float VaultResourceManager::CurrentDuration(bool& isMax) {
    isMax = false;
    // A locked slot takes the path below even when it has a start time, so each read moves its
    // start to now and the filling effectively begins at the unlock.
    if (engine::Prefs::Store().HasKey(prefKey) && IsUnlocked()) {
        const engine::WallClock::TimePoint start = ReadStart();
        const double elapsed = std::chrono::duration<double>(clock->Now() - start).count();
        const float d = std::min(fullDuration, static_cast<float>(elapsed));
        // The exact comparison works because min returns fullDuration itself once the elapsed time
        // reaches it.
        isMax = d == fullDuration;
        return d;
    }
    StoreStartNow();
    return 0.0f;
}

float VaultResourceManager::CurrentDuration() {
    bool isMax = false;
    return CurrentDuration(isMax);
}

bool VaultResourceManager::CanCollect() {
    return CurrentDuration() / fullDuration >= kCollectFraction;
}

float VaultResourceManager::CurrentValue() {
    // With a maximum of 50 and 900 of 3600 seconds filled this gives 12.5; the fraction is kept
    // here and rounding is left to the display.
    return static_cast<float>(MaxProduce()) * CurrentDuration() / fullDuration;
}

void VaultResourceManager::UpdateUI() {
    if (engine::GameObject* locked = lockedContent.Get()) locked->SetActive(!IsUnlocked());
    // The filling is read once, so the bar, the timer, the amount and the claim button all show
    // the same moment.
    bool isMax = false;
    const float d = CurrentDuration(isMax);
    const float fraction = d / fullDuration;
    if (engine::ui::Text* t = txtUnlockLevel.Get()) t->text = engine::Format(unlockFormat, unlockedLevel);
    if (engine::ui::Text* t = txtUpgradeCost.Get()) {
        t->gameObject().SetActive(!IsMax());
        t->text = engine::ToText(Cost());
    }
    // The same threshold as in Claim(), so the button looks active just when a claim would go
    // through.
    if (engine::ui::Image* image = imgClaimButton.Get())
        (fraction >= kCollectFraction ? activeClaimButton : inactiveClaimButton).ApplyTo(*image);
    if (engine::ui::Image* image = imgUpgradeButton.Get()) {
        const bool affordable = UpgradeCurrency() >= static_cast<float>(Cost()) && !IsMax();
        (affordable ? activeUpgradeButton : inactiveUpgradeButton).ApplyTo(*image);
    }
    if (engine::ui::Text* t = txtRemainedTimer.Get()) {
        if (isMax) {
            t->text = fullText;
        } else {
            // Whole hours are taken out first, then whole minutes, and the casts cut off
            // fractions: 3725.5 seconds left give 1, 2 and 5.
            const float r = fullDuration - d;
            const int h = static_cast<int>(r / 3600.0f);
            const int m = static_cast<int>((r - static_cast<float>(h) * 3600.0f) / 60.0f);
            const int s =
                static_cast<int>(r - static_cast<float>(h) * 3600.0f - static_cast<float>(m) * 60.0f);
            t->text = engine::Format(remainedFormat, h, m, s);
        }
    }
    if (engine::ui::Text* t = txtMaxValue.Get()) t->text = engine::FormatNumber(MaxProduce(), "0");
    if (engine::ui::Text* t = txtCurrentValue.Get())
        t->text = engine::Format("{0:0}", fraction * static_cast<float>(MaxProduce()));
    if (engine::ui::Image* bar = progressBar.Get()) bar->fillAmount = fraction;
}

void VaultResourceManager::Claim() {
    // Checked again at the moment of the claim, so a call made too early changes neither the
    // reward nor the display.
    if (CurrentDuration() / fullDuration < kCollectFraction) return;
    ClaimComplete();
    StoreStartNow();
    UpdateUI();
}

void VaultResourceManager::Upgrade() {
    // Taken before the level rises, because Cost() follows the level; the check and the charge
    // must use the same number.
    const int cost = Cost();
    if (UpgradeCurrency() < static_cast<float>(cost) || IsMax()) return;
    UpgradeCurrency(UpgradeCurrency() - static_cast<float>(cost));
    Level(Level() + 1);
    UpdateUI();
}

void VaultResourceManager::OnEnable() {
    UpdateUI();
    // The lock is tested only here for the coroutine, so a slot that unlocks while enabled begins
    // its regular refresh at the next enabling.
    if (IsUnlocked()) _refresh = StartCoroutine(Refresh());
}

void VaultResourceManager::OnDisable() {
    StopCoroutine(_refresh);
    _refresh = {};
}

engine::Routine VaultResourceManager::Refresh() {
    // The loop has no exit of its own; OnDisable() ends it by stopping the coroutine.
    while (true) {
        UpdateUI();
        co_await engine::WaitForSeconds(kRefreshSeconds);
    }
}

}  // namespace Qorv::VaultSystem
