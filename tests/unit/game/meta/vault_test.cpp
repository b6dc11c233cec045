// Vault slots against a real store and a clock the test sets: filling over wall-clock time, the claim
// threshold, upgrades, and start times written under another region setting or edited into nonsense.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/DateCulture.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "game/Qorv/VaultSystem/VaultManager.h"
#include "game/Qorv/VaultSystem/VaultResourceManager.h"
#include "game/_UI/PanelPopUpManager/PanelClips.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempStore.h"

namespace {

using namespace std::chrono_literals;
using Qorv::VaultSystem::VaultManager;
using Qorv::VaultSystem::VaultResourceManager;
namespace ui = engine::ui;

const ImageLook kActive{"roundedRect", ui::Color(1.0f, 0.7f, 0.2f, 1.0f)};
const ImageLook kInactive{"roundedRect", ui::Color(0.2f, 0.2f, 0.2f, 1.0f)};

// Remembers what each claim was worth when it happened.
class RecordingSlot : public VaultResourceManager {
  public:
    std::vector<float> claimed;
    void ClaimComplete() override { claimed.push_back(CurrentValue()); }
};

const engine::DateCulture& Culture(const char* name) {
    return *engine::DateCulture::Find(name);
}

class VaultTest : public ::testing::Test {
  protected:
    /// A slot with its labels, built inactive and woken once configured, as a scene builder does.
    RecordingSlot& MakeSlot(const engine::DateCulture& culture) {
        engine::GameObject& object = engine.scene().CreateObject("Slot");
        // Adding a component to an active object would wake it at once, before its key, clock and
        // culture are set.
        object.SetActive(false);
        auto& slot = object.AddComponent<RecordingSlot>();
        slot.prefKey = "VaultCoins";
        slot.fullDuration = 3600.0f;
        slot.unlockedLevel = 2;
        // Both lists are indexed by level: level 0 makes up to 100 and its upgrade costs 10. With
        // the hour above, a level 0 slot gains one unit every 36 seconds.
        slot.maxProduceValue = {100, 200, 300};
        slot.upgradeCosts = {10, 20, 30};
        slot.clock = &clock;
        slot.culture = &culture;
        slot.activeClaimButton = slot.activeUpgradeButton = kActive;
        slot.inactiveClaimButton = slot.inactiveUpgradeButton = kInactive;
        auto text = [&](const char* name) {
            engine::GameObject& child = ui::CreateUiObject(engine.scene(), name, &object);
            return engine::Ref<ui::Text>(child.AddComponent<ui::Text>());
        };
        auto image = [&](const char* name) {
            engine::GameObject& child = ui::CreateUiObject(engine.scene(), name, &object);
            return engine::Ref<ui::Image>(child.AddComponent<ui::Image>());
        };
        slot.txtRemainedTimer = text("Timer");
        slot.txtCurrentValue = text("Current");
        slot.txtMaxValue = text("Max");
        slot.txtUnlockLevel = text("Unlock");
        slot.txtUpgradeCost = text("Cost");
        slot.progressBar = image("Bar");
        slot.imgClaimButton = image("Claim");
        slot.imgUpgradeButton = image("Upgrade");
        slot.lockedContent =
            engine::Ref<engine::GameObject>(ui::CreateUiObject(engine.scene(), "Locked", &object));
        // Waking reads the saved start from the store, or saves the current time when there is
        // none, so tests that prepare the store do it before this call.
        object.SetActive(true);
        return slot;
    }
    RecordingSlot& MakeSlot() { return MakeSlot(Culture("en-US")); }

    std::string StartText() const { return engine::Prefs::Store().GetString("VaultCoins", ""); }

    // Declared before the engine so that it is built first and destroyed after it; the store
    // outlives the engine's objects.
    testing_support::TempStore store;
    testing_support::EngineFixture engine;
    // A quiet day far from any daylight-saving change.
    testing_support::ManualClock clock{std::chrono::sys_days{std::chrono::year{2026} / 6 / 10} + 9h};
};

// The value shown is the fill times the maximum, rounded to the nearest whole number: 5 minutes
// give 300 / 3600 * 100 = 8.33, shown as 8, and -10 minutes give -16.67, shown as -17. A claim
// opens at exactly one tenth, 6 minutes here. The fill stops at 1 but is not cut off below 0.
TEST_F(VaultTest, FillFollowsTheWallClock) {
    RecordingSlot& slot = MakeSlot();
    ASSERT_FALSE(StartText().empty()) << "the first look starts the filling";
    const struct {
        std::chrono::seconds elapsed;
        float fill;
        const char* timer;
        const char* current;
        bool claimable;
    } cases[] = {
        {0s, 0.0f, "1h 0m 0s remained", "0", false},
        {5min, 5.0f / 60.0f, "0h 55m 0s remained", "8", false},
        {6min, 0.1f, "0h 54m 0s remained", "10", true},
        {30min, 0.5f, "0h 30m 0s remained", "50", true},
        {1h, 1.0f, "fully complete", "100", true},
        {2h, 1.0f, "fully complete", "100", true},
        // A clock set back behind the start: neither claimable nor full.
        {-10min, -10.0f / 60.0f, "1h 10m 0s remained", "-17", false},
    };
    const auto start = clock.Now();
    for (const auto& c : cases) {
        // Each time is counted from the start, not from the case before, so the last case can go
        // back behind the start.
        clock.Set(start + c.elapsed);
        slot.UpdateUI();
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(c.elapsed).count();
        EXPECT_NEAR(slot.progressBar->fillAmount, c.fill, 1e-5f) << minutes << " min";
        EXPECT_EQ(slot.txtRemainedTimer->text, c.timer) << minutes << " min";
        EXPECT_EQ(slot.txtCurrentValue->text, c.current) << minutes << " min";
        EXPECT_EQ(slot.txtMaxValue->text, "100");
        EXPECT_EQ(slot.CanCollect(), c.claimable) << minutes << " min";
        EXPECT_EQ(slot.imgClaimButton->color, (c.claimable ? kActive : kInactive).color) << minutes << " min";
    }
    EXPECT_EQ(slot.txtUnlockLevel->text, "Reach <color=red>level 2</color> to unlock");
    EXPECT_FALSE(slot.lockedContent->activeSelf()) << "every slot is open as built";
}

TEST_F(VaultTest, FillingGoesOnWhileTheGameIsClosed) {
    // The frame after Destroy lets the removal take effect before the store is reopened. Of the
    // first slot only the saved start text is then left to account for the 45 minutes.
    engine::Destroy(MakeSlot().gameObject());
    engine.Frames(1);
    store.Reopen();
    clock.Advance(45min);
    RecordingSlot& later = MakeSlot();
    EXPECT_NEAR(later.CurrentDuration(), 45.0f * 60.0f, 1e-3f);
}

// Claim runs the hook first and restarts the start time afterwards; the other way round
// CurrentValue would be 0 in the hook.
TEST_F(VaultTest, ClaimFromOneTenthRestartsTheFillingAndKeepsNothingBeyond) {
    RecordingSlot& slot = MakeSlot();
    const std::string started = StartText();
    clock.Advance(5min);
    slot.Claim();
    EXPECT_TRUE(slot.claimed.empty()) << "below one tenth nothing happens";
    EXPECT_EQ(StartText(), started);

    // 5 + 25 minutes make half of the hour, so half of 100 is paid.
    clock.Advance(25min);
    slot.Claim();
    ASSERT_EQ(slot.claimed.size(), 1u);
    EXPECT_FLOAT_EQ(slot.claimed[0], 50.0f) << "the hook sees the amount being claimed";
    EXPECT_FLOAT_EQ(slot.CurrentDuration(), 0.0f) << "the filling restarts from empty";
    EXPECT_EQ(slot.txtRemainedTimer->text, "1h 0m 0s remained");

    clock.Advance(3h);
    slot.Claim();
    ASSERT_EQ(slot.claimed.size(), 2u);
    EXPECT_FLOAT_EQ(slot.claimed[1], 100.0f) << "a full slot pays its maximum, not the time beyond it";
}

// An upgrade goes through only if the level is not the last and the currency covers the cost of
// the present level, which is then taken off.
TEST_F(VaultTest, UpgradeChargesTheCostUpToTheLastLevel) {
    RecordingSlot& slot = MakeSlot();
    clock.Advance(30min);
    slot.Upgrade();
    EXPECT_EQ(slot.Level(), 0) << "the upgrade currency starts at 0";
    EXPECT_EQ(slot.imgUpgradeButton->color, kInactive.color);

    // With an argument UpgradeCurrency sets the balance and does not add to it: after 25 - 10 =
    // 15, setting 100 and paying 20 leaves 80.
    slot.UpgradeCurrency(25.0f);
    slot.UpdateUI();
    EXPECT_EQ(slot.imgUpgradeButton->color, kActive.color);
    EXPECT_EQ(slot.txtUpgradeCost->text, "10");
    slot.Upgrade();
    EXPECT_EQ(slot.Level(), 1);
    EXPECT_EQ(engine::Prefs::Store().GetInt("VaultCoinsLevel", -1), 1);
    EXPECT_FLOAT_EQ(slot.UpgradeCurrency(), 15.0f);
    EXPECT_EQ(slot.txtMaxValue->text, "200");
    // The start time is untouched by an upgrade, so the half-filled hour now counts as half of
    // 200.
    EXPECT_FLOAT_EQ(slot.CurrentValue(), 100.0f) << "the new maximum applies to the filling in progress";
    slot.Upgrade();
    EXPECT_EQ(slot.Level(), 1) << "15 does not pay 20";

    slot.UpgradeCurrency(100.0f);
    slot.Upgrade();
    EXPECT_EQ(slot.Level(), 2);
    EXPECT_TRUE(slot.IsMax());
    EXPECT_FALSE(slot.txtUpgradeCost->gameObject().activeSelf()) << "no price at the last level";
    // Refused because of the level and not the price: 80 would cover the last cost of 30.
    slot.Upgrade();
    EXPECT_EQ(slot.Level(), 2);
    EXPECT_FLOAT_EQ(slot.UpgradeCurrency(), 80.0f);

    slot.Level(7);  // edited past the lists: the last entries hold
    EXPECT_EQ(slot.MaxProduce(), 300);
    EXPECT_EQ(slot.Cost(), 30);
    // Below the lists the first entry holds, so a negative level acts as level 0.
    slot.Level(-3);
    EXPECT_EQ(slot.MaxProduce(), 100);
}

TEST_F(VaultTest, StartWrittenUnderAnotherRegionKeepsItsFill) {
    const auto start = clock.Now();
    engine::Prefs::Store().SetString("VaultCoins", Culture("en-US").Format(start));
    clock.Advance(20min);
    RecordingSlot& slot = MakeSlot(Culture("de-DE"));
    EXPECT_NEAR(slot.CurrentDuration(), 20.0f * 60.0f, 1e-3f);
    // The rewritten text stands for the original start, not for the present time, or the 20
    // minutes would be lost.
    EXPECT_EQ(StartText(), Culture("de-DE").Format(start)) << "saved again in the current culture";
}

TEST_F(VaultTest, UnreadableStartRestartsTheFillingWithoutFailing) {
    // Each text is put in the store before its slot wakes; the slot then takes the current time as
    // its start, which makes the duration 0.
    for (const char* text : {"garbage", "", "31/31/2026 99:99:99", "2026-06-10 09:00"}) {
        engine::Prefs::Store().SetString("VaultCoins", text);
        RecordingSlot& slot = MakeSlot();
        EXPECT_FLOAT_EQ(slot.CurrentDuration(), 0.0f) << "'" << text << "'";
        EXPECT_TRUE(Culture("en-US").Parse(StartText()))
            << "a readable start is saved in place of '" << text << "'";
        engine::Destroy(slot.gameObject());
        engine.Frames(1);
    }
    engine::Prefs::Store().SetInt("VaultCoins", 12);  // a value of the wrong type
    EXPECT_FLOAT_EQ(MakeSlot().CurrentDuration(), 0.0f);
}

TEST_F(VaultTest, RefreshRoutineKeepsTheLabelsCurrent) {
    RecordingSlot& slot = MakeSlot();
    clock.Advance(30min);
    // The test does not call UpdateUI, so the new label can only come from the slot's own routine.
    engine.Frames(40);  // past one refresh period
    EXPECT_EQ(slot.txtRemainedTimer->text, "0h 30m 0s remained");
    slot.SetEnabled(false);
    clock.Advance(10min);
    engine.Frames(40);
    // By the clock 20 minutes are left now, so the old text shows that no refresh ran.
    EXPECT_EQ(slot.txtRemainedTimer->text, "0h 30m 0s remained") << "a disabled slot stops refreshing";
}

TEST_F(VaultTest, WindowStartsEverySlotAndClosesAfterItsClip) {
    engine::GameObject& root = engine.scene().CreateObject("Vault");
    engine::GameObject& window = ui::CreateUiObject(engine.scene(), "Window", &root);
    window.AddComponent<ui::CanvasGroup>();
    auto& anim = window.AddComponent<engine::Animation>();
    anim.AddClip(panel_clips::Open(VaultManager::kOpenClip, 0.2f));
    anim.AddClip(panel_clips::Close(VaultManager::kCloseClip, 0.2f));
    RecordingSlot& slot = MakeSlot();
    slot.transform().SetParent(&window.transform());
    // MakeSlot has already woken the slot and saved a start. Deleting it makes the check below
    // depend on the manager, which starts its slots even while the window that holds them is
    // inactive.
    engine::Prefs::Store().DeleteKey("VaultCoins");
    window.SetActive(false);

    auto& manager = root.AddComponent<VaultManager>();
    manager.content = engine::Ref<engine::GameObject>(window);
    manager.anim = engine::Ref<engine::Animation>(anim);
    manager.resourceManagers.emplace_back(slot);
    engine.Frames(1);
    EXPECT_FALSE(StartText().empty()) << "the vault fills from the home screen's start, window closed";

    manager.ShowPanel();
    EXPECT_TRUE(window.activeSelf());
    manager.HidePanel();
    manager.HidePanel();  // ignored while the first close plays
    EXPECT_TRUE(manager.IsHiding());
    // The 0.2 s close clip is still running after 6 frames and over after 18; the window is
    // switched off at its end, not by HidePanel itself.
    engine.Frames(6);
    EXPECT_TRUE(window.activeSelf()) << "still closing";
    engine.Frames(12);
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(manager.IsHiding());

    manager.ShowPanel();
    manager.HidePanel();
    engine.Frames(3);
    // Showing has to cancel the pending close, or the end of the close would switch the window off
    // during the frames below.
    manager.ShowPanel();  // the player changed their mind halfway through the close
    engine.Frames(30);
    EXPECT_TRUE(window.activeSelf()) << "a reopened window stays open";
}

}  // namespace
