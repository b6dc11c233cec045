// Currencies, rewards and statistics against a real preference store: what is written, what is raised,
// and what a label or reward line shows.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/ChapterData/ChapterRewardCalculator.h"
#include "game/Fernwick/GameResources/StoredRanges.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/Qorv/QDataCollector/QDataManager.h"
#include "game/Qorv/QGameResource/CollectResourceUI.h"
#include "game/Qorv/QGameResource/QGameResource.h"
#include "game/Qorv/QResource/QResourceManager.h"
#include "game/Qorv/QResource/QResourceSimpleUI.h"
#include "game/Qorv/QReward/QRewardUI.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace {

engine::PrefStore& Store() {
    return engine::Prefs::Store();
}

// Every raise of a float event, in order, tagged with its source.
struct Recorder {
    std::vector<std::string> calls;
    // The handler keeps a pointer to this recorder, so the recorder must live as long as the event
    // can be raised. The number is printed by std::to_string with six decimals, so 2 is logged as
    // "local(2.000000)".
    engine::Action<float> Listen(std::string tag) {
        return engine::Action<float>(
            [this, tag](float v) { calls.push_back(tag + "(" + std::to_string(v) + ")"); });
    }
};

class CurrencyTest : public ::testing::Test {
  protected:
    CurrencyTest() {
        coins.prefKey = "CoinAmount";
        // The two defaults differ, so a read that mixed up the real amount and the display amount
        // would be noticed.
        coins.defaultValue = 5.0f;
        coins.defaultShowValue = 1.0f;
        coins.resourceName = "Coins";
        coins.resourceSprite = "icon_coin";
        reward.resource = &coins;
        // A decoy: the reward has an icon of its own, but it is expected to show the icon of the
        // currency it pays.
        reward.rewardIcon = "icon_reward_itself";
    }
    testing_support::TempStore store;
    CoinQResource coins;
    QResourceQReward reward;
};

TEST_F(CurrencyTest, AmountIsReadFromTheStoreOnEveryAccess) {
    EXPECT_FLOAT_EQ(coins.Value(), 5.0f) << "absent key reads the authored default";
    // Written straight to the store, past the currency object. An amount cached by the first read
    // would still give 5 here.
    Store().SetFloat("CoinAmount", 42.5f);
    EXPECT_FLOAT_EQ(coins.Value(), 42.5f);
    EXPECT_FLOAT_EQ(coins.ShowValue(), 1.0f);
    coins.SetShowValue(3.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat("CoinAmountShow", 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(coins.Value(), 42.5f) << "the display amount has a key of its own";
}

// A damaged or hand-edited save: a NaN amount could never pay for anything, an infinite one for everything.
TEST_F(CurrencyTest, AStoredAmountThatIsNoUsableNumberReadsWithinRange) {
    const float inf = std::numeric_limits<float>::infinity();
    // NaN has no nearest value in range and falls back to the authored default of 5, while an
    // infinity is cut to the limit on its own side. The -3 shows that an ordinary negative amount
    // passes through unchanged.
    const struct {
        float stored, read;
    } cases[] = {{std::nanf(""), 5.0f},
                 {inf, stored_range::kMaxAmount},
                 {-inf, -stored_range::kMaxAmount},
                 {-3.0f, -3.0f}};
    for (const auto& c : cases) {
        Store().SetFloat("CoinAmount", c.stored);
        EXPECT_EQ(coins.Value(), c.read) << c.stored;
    }
}

TEST_F(CurrencyTest, WritingStoresFirstThenRaisesWithTheNewAmount) {
    std::vector<float> seen;
    // The handler reads the currency back while the event is being raised. If the event came
    // before the write, it would see the old amount of 5 instead of -3.
    coins.ValueChangedEvent.Add(engine::Action<float>([&](float v) {
        EXPECT_FLOAT_EQ(coins.Value(), v) << "listeners read the stored amount";
        seen.push_back(v);
    }));
    coins.SetValue(-3.0f);  // no lower bound: spenders check before they subtract
    EXPECT_EQ(seen, std::vector<float>{-3.0f});
    store.Reopen();
    EXPECT_FLOAT_EQ(coins.Value(), -3.0f) << "the amount survives a restart";
}

TEST_F(CurrencyTest, ResetEventsDropsBothEventsListeners) {
    // One recorder listens to both events, so a single check for an empty list covers them both.
    Recorder r;
    coins.ValueChangedEvent.Add(r.Listen("value"));
    coins.ShowValueChangedEvent.Add(r.Listen("show"));
    coins.ResetEvents();
    coins.SetValue(1.0f);
    coins.SetShowValue(1.0f);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(CurrencyTest, ClaimingARewardOfZeroStillWritesAndRaisesOnce) {
    Recorder r;
    coins.ValueChangedEvent.Add(r.Listen("value"));
    // A claim adds to the amount as read, and an absent key reads 5, so claiming 0 turns the
    // default into a stored 5. The next claim of 2.5 builds on that and gives 7.5.
    reward.ClaimReward(0.0f);
    EXPECT_TRUE(Store().HasKey("CoinAmount"));
    EXPECT_FLOAT_EQ(Store().GetFloat("CoinAmount", -1.0f), 5.0f);
    EXPECT_EQ(r.calls.size(), 1u);

    reward.ClaimReward(2.5f);
    EXPECT_FLOAT_EQ(coins.Value(), 7.5f);
    EXPECT_EQ(r.calls.size(), 2u);
}

TEST_F(CurrencyTest, CurrencyRewardShowsItsCurrencysIcon) {
    EXPECT_EQ(reward.RewardIcon(), "icon_coin");
    // The base class has no currency behind it, so it shows its own icon, and its claim must leave
    // the store without a coin key.
    QReward plain;
    plain.rewardIcon = "icon_plain";
    plain.ClaimReward(10.0f);  // the base grants nothing
    EXPECT_EQ(plain.RewardIcon(), "icon_plain");
    EXPECT_FALSE(Store().HasKey("CoinAmount"));
}

struct RewardLineCase {
    float value;
    const char* text;
};

// A share of a chapter's reward is rarely a whole number, and float arithmetic leaves a tail that the
// exact round-trip text would show ("x1.8000001"); the reward line keeps seven significant digits.
float PartReward(float max, float perWorld, int world, int reached, int waves) {
    // The expected texts follow from (max + perWorld * world) * reached / waves. For example, 150
    // + 12.5 * 1 is 162.5, and two waves of three make that 108.3333.
    ChapterRewardCalculator calculator;
    calculator.maxScrewsReward = max;
    calculator.screwsPerWorld = perWorld;
    return calculator.CalculateStarsReward(world, reached, waves);
}

TEST_F(CurrencyTest, RewardLineShowsTheAmountInDefaultNumberFormat) {
    // Made inside the test because just some currency tests need a scene. As a local it is also
    // destroyed before the fixture's coins and reward, which the line points to.
    testing_support::EngineFixture engine;
    auto& line = engine.scene().CreateObject("Line").AddComponent<QRewardUI>();
    volatile float three = 3.0f;  // computed at run time, as a reward is
    // Seven significant digits count from the first non-zero digit, so 108.3333 keeps four
    // decimals and 1234567.9 keeps none and rounds up to 1234568. Trailing zeros are dropped,
    // which turns 3.000000 into "x3".
    const RewardLineCase cases[] = {
        {2.5f, "x2.5"},
        {3.0f, "x3"},
        {0.0f, "x0"},
        {12.75f, "x12.75"},
        {1234.5f, "x1234.5"},
        {0.6f * three, "x1.8"},                          // 1.80000007 in the float
        {0.1f * three, "x0.3"},                          // 0.300000012
        {PartReward(4.2f, 0.0f, 0, 1, 3), "x1.4"},       // 1.39999998
        {PartReward(4.0f, 0.0f, 0, 2, 3), "x2.666667"},  // 2.66666675: seven digits, the last rounded
        {PartReward(150.0f, 12.5f, 1, 2, 3), "x108.3333"},
        {PartReward(100.0f, 0.0f, 0, 1, 3), "x33.33334"},  // a third (0.33333334) of 100: 33.3333359
        {2.99999976f, "x3"},                               // the float just below 3 rounds up to it
        {1234567.9f, "x1234568"},
    };
    for (const auto& c : cases) {
        line.LoadRewardUI(&reward, c.value);
        EXPECT_EQ(line.txtReward, c.text) << "for " << engine::ToText(c.value);
        EXPECT_EQ(line.icon, "icon_coin");
        EXPECT_EQ(line.reward(), &reward);
    }
}

struct LabelCase {
    float amount;
    const char* text;
};

TEST_F(CurrencyTest, CurrencyLabelShowsTheNearestWholeNumberAndFollowsChanges) {
    testing_support::EngineFixture engine;
    // Stored before the label exists, so its first text has to come from reading the currency and
    // not from a change event.
    Store().SetFloat("CoinAmount", 12.6f);
    auto& label = engine.scene().CreateObject("Label").AddComponent<QResourceSimpleUI>();
    // Assigned before the first frame, in which the label fills itself in and registers for
    // changes.
    label.resource = &coins;
    engine.Frames(1);
    EXPECT_EQ(label.txtValue, "13");
    EXPECT_EQ(label.icon, "icon_coin");

    // 0.4 and -2.6 tell rounding from truncation, which would give -2 for the latter. The
    // seven-digit amount shows that the label neither groups nor shortens large numbers.
    const LabelCase cases[] = {{0.4f, "0"}, {99.5f, "100"}, {1234567.0f, "1234567"}, {-2.6f, "-3"}};
    for (const auto& c : cases) {
        // No frame runs before the check, so the label's text must change inside the event raised
        // by SetValue.
        coins.SetValue(c.amount);
        EXPECT_EQ(label.txtValue, c.text) << c.amount;
    }

    // The currency outlives the label, so a handler left behind would be called on a destroyed
    // object at the next change. The frame lets the destruction take effect.
    engine::Destroy(label.gameObject());
    engine.Frames(1);
    EXPECT_FALSE(coins.ValueChangedEvent.HasHandlers()) << "a destroyed label must not stay registered";
}

TEST_F(CurrencyTest, ManagerClearsCurrencyListenersWhenItsSceneEnds) {
    // Declared before the engine, since the scene builders capture it by reference and the manager
    // holds a pointer to it.
    StarQResource stars;
    stars.prefKey = "StarAmount";
    testing_support::EngineFixture engine;
    engine.engine.RegisterScene({"Home",
                                 [&](engine::Scene& scene) {
                                     auto& manager =
                                         scene.CreateObject("Managers").AddComponent<QResourceManager>();
                                     manager.coinQResource = &coins;
                                     manager.starQResource = &stars;
                                 },
                                 {}});
    // Its manager sits on an object that is switched off, to check that looking up the instance
    // doesn't depend on the object being active.
    engine.engine.RegisterScene({"Hidden",
                                 [&](engine::Scene& scene) {
                                     auto& object = scene.CreateObject("Managers");
                                     object.AddComponent<QResourceManager>().coinQResource = &coins;
                                     object.SetActive(false);
                                 },
                                 {}});
    EXPECT_EQ(QResourceManager::Instance(), nullptr);

    engine.engine.LoadScene("Home");
    // The scene change asked for by LoadScene is given a frame to take place before the manager is
    // looked up.
    engine.Frames(1);
    ASSERT_NE(QResourceManager::Instance(), nullptr);
    EXPECT_EQ(QResourceManager::Instance()->starQResource, &stars);

    Recorder r;
    coins.ValueChangedEvent.Add(r.Listen("coins"));
    stars.ValueChangedEvent.Add(r.Listen("stars"));
    // Leaving Home ends its manager, and that is what must drop the listeners added above. The
    // currencies themselves live on across scenes, so nothing else would remove them.
    engine.engine.LoadScene("Hidden");
    engine.Frames(1);
    coins.SetValue(1.0f);
    stars.SetValue(1.0f);
    EXPECT_TRUE(r.calls.empty()) << "listeners of the previous scene were called";

    QResourceManager* hidden = QResourceManager::Instance();
    ASSERT_NE(hidden, nullptr) << "an inactive manager is found too";
    EXPECT_FALSE(hidden->gameObject().activeSelf());
}

// Each counter keeps two totals: a stored all-time one under its preference key and a local one
// for the current run. AddValue moves both, while the setters each write one of them.
class StatisticTest : public ::testing::Test {
  protected:
    StatisticTest() {
        kills.prefKey = "KillCount";
        rescues.prefKey = "HostageRescuedCount";
        defeats.prefKey = "LoseCount";
    }
    testing_support::TempStore store;
    KillCounter kills;
    HostageRescuedCounter rescues;
    LoseCounter defeats;
};

TEST_F(StatisticTest, AddValueWithoutListenersRaisesBothTotals) {
    Store().SetFloat("KillCount", 10.0f);
    // Nobody listens here, so raising both events with no handlers must be harmless. The run total
    // starts from 0 and the stored one from 10, giving 1 and 11.
    kills.AddValue(1.0f);
    EXPECT_FLOAT_EQ(kills.LocalValue(), 1.0f);
    EXPECT_FLOAT_EQ(kills.Value(), 11.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat("KillCount", 0.0f), 11.0f);
}

TEST_F(StatisticTest, AStoredTotalBelowZeroOrNaNReadsAsZero) {
    // Adding 1 to a stored NaN or negative infinity would leave it unchanged for good. Because the
    // read gives 0 first, the next AddValue writes a clean 1 and the counter recovers. Unlike
    // currencies, a plain -1 is raised to 0 too.
    for (const float stored : {-1.0f, std::nanf(""), -std::numeric_limits<float>::infinity()}) {
        Store().SetFloat("LoseCount", stored);
        EXPECT_EQ(defeats.Value(), 0.0f) << stored;
        defeats.AddValue(1.0f);
        EXPECT_EQ(defeats.Value(), 1.0f) << "one defeat after " << stored;
    }
}

TEST_F(StatisticTest, AddValueRaisesTheRunTotalThenTheStoredTotal) {
    Recorder r;
    kills.LocalValueChangedEvent.Add(r.Listen("local"));
    kills.ValueChangedEvent.Add(r.Listen("all-time"));
    // A starting total of 4 keeps the two sequences apart: the run total goes 2, 3 while the
    // stored one goes 6, 7. Each call raises its pair before the next call begins.
    Store().SetFloat("KillCount", 4.0f);
    kills.AddValue(2.0f);
    kills.AddValue(1.0f);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"local(2.000000)", "all-time(6.000000)", "local(3.000000)",
                                                 "all-time(7.000000)"}));
}

TEST_F(StatisticTest, DirectWritesRaiseNothing) {
    Recorder r;
    defeats.LocalValueChangedEvent.Add(r.Listen("local"));
    defeats.ValueChangedEvent.Add(r.Listen("all-time"));
    EXPECT_FLOAT_EQ(defeats.Value(), 0.0f) << "a fresh profile counts 0";
    // The same step as AddValue(1) on the stored total, but done by hand: it leaves the run total
    // alone and raises no event.
    defeats.SetValue(defeats.Value() + 1.0f);
    defeats.SetLocalValue(5.0f);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_FLOAT_EQ(defeats.Value(), 1.0f);
    // Takes the run total from 5 back to 0. The recorder was checked before this call, so the test
    // says nothing about whether Reset raises an event.
    defeats.Reset();
    EXPECT_FLOAT_EQ(defeats.LocalValue(), 0.0f);
}

TEST_F(StatisticTest, ManagerClearsTheRunTotalsOfKillsAndRescuesWhenItsSceneEnds) {
    testing_support::EngineFixture engine;
    auto& manager = engine.scene().CreateObject("Data").AddComponent<QDataManager>();
    manager.killCounter = &kills;
    manager.hostageRescuedCounter = &rescues;
    manager.loseCounter = &defeats;
    EXPECT_EQ(QDataManager::Instance(), &manager);
    kills.AddValue(3.0f);
    rescues.AddValue(2.0f);
    defeats.SetLocalValue(1.0f);

    // Replaces the scene within the call, so the manager's clean-up has already happened when the
    // next line reads the totals.
    engine.engine.LoadSceneNow("Test");
    EXPECT_FLOAT_EQ(kills.LocalValue(), 0.0f);
    EXPECT_FLOAT_EQ(rescues.LocalValue(), 0.0f);
    EXPECT_FLOAT_EQ(defeats.LocalValue(), 1.0f) << "the defeat counter has no per-run use";
    EXPECT_FLOAT_EQ(kills.Value(), 3.0f) << "the all-time totals stay";
}

TEST_F(StatisticTest, PickupResourceCountsWhatWasCollectedSinceReset) {
    testing_support::EngineFixture engine;
    QGameResource gems;
    gems.prefKey = "Gems";
    gems.resourceName = "Gems";
    gems.icon = "icon_gem";
    gems.defaultValue = 2.0f;
    std::vector<float> seen;
    gems.ResourceValueChangeEvent.Add(engine::Action<QGameResource*, float>([&](QGameResource* r, float v) {
        EXPECT_EQ(r, &gems);
        seen.push_back(v);
    }));
    // From the default of 2 the amount goes to 5 and then 4. UnsavedValue adds up just the
    // changes, 3 - 1 = 2, and the event carries the new amount, not the change.
    gems.ChangeValue(3.0f);
    gems.ChangeValue(-1.0f);
    EXPECT_FLOAT_EQ(gems.Value(), 4.0f);
    EXPECT_FLOAT_EQ(gems.UnsavedValue, 2.0f);
    EXPECT_EQ(seen, (std::vector<float>{5.0f, 4.0f}));

    auto& ui = engine.scene().CreateObject("Collected").AddComponent<CollectResourceUI>();
    // Shows the 2 collected and not the 4 held, then sets UnsavedValue to 0, so the next load
    // counts from here.
    ui.Load(gems);
    EXPECT_EQ(ui.txtCounter, "2");
    EXPECT_EQ(ui.txtName, "Gems");
    EXPECT_EQ(ui.icon, "icon_gem");
    EXPECT_FLOAT_EQ(gems.UnsavedValue, 0.0f);

    // Brings UnsavedValue to -5, which the counter shows as 0 and not as a negative number.
    gems.ChangeValue(-5.0f);
    ui.Load(gems);
    EXPECT_EQ(ui.txtCounter, "0") << "a loss shows as nothing collected";
}

}  // namespace
