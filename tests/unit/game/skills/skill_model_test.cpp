// The skill records: stat lines by base level, in-run slots by step, a skill's maximum, learning and
// resetting, and the keys the permanent layer saves under.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/Skills/LevelDataHolder.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillUpgradePack.h"

#include "tests/support/TempStore.h"
#include "tests/unit/game/skills/SkillTestSupport.h"

namespace {

using skills_test::MakeSlot;
using skills_test::MakeWeapon;

// Builds skill records by hand and drives them without loading a content file. Plain values come
// first: stat lines that turn a base level into a number and slots that turn a step into one. Then
// come the writes, where a setter stores and then announces, and listeners record what they saw so
// that order and count can be compared. SkillPrefsTest adds a temporary profile, whose saved
// values take the place of the authored fields once written. A slot level of -1 stands for untaken
// and 0 for the first step.
SkillUpgradePack Line(float base, float perLevel, int32_t each, bool haveMax = false, int32_t maxLevel = 0) {
    SkillUpgradePack pack;
    pack.refrenceKey = "Damage";
    pack.baseValue = base;
    pack.valuePerLevel = perLevel;
    pack.upgradeEachLevel = each;
    pack.haveMax = haveMax;
    pack.maxLevel = maxLevel;
    return pack;
}

TEST(SkillUpgradePack, ValueGrowsByWholeStepsOfBaseLevels) {
    struct Case {
        const char* name;
        SkillUpgradePack pack;
        int32_t level;
        float value;
        bool canUpgrade;
    };
    // For a nonzero divisor the value is the base plus the per-level amount times level / divisor
    // in whole-number division, and CanUpgrade asks whether the level is a multiple of the
    // divisor. Line(10, 2, 3) at level 7 has 7 / 3 = 2 steps, so 10 + 2 * 2 = 14, with remainder 1
    // and no upgrade. With cap 4, level 9 is read as 4: one step, 12. Divisor 0 needs its own
    // path, since integer division by zero is undefined.
    const Case cases[] = {
        {"level 0 is the base value", Line(10, 2, 3), 0, 10, true},
        {"inside the first step", Line(10, 2, 3), 1, 10, false},
        {"last level of the first step", Line(10, 2, 3), 2, 10, false},
        {"a step starts every third level", Line(10, 2, 3), 3, 12, true},
        {"two whole steps", Line(10, 2, 3), 7, 14, false},
        {"the cap holds the level", Line(10, 2, 3, true, 4), 9, 12, false},
        {"below the cap the cap does nothing", Line(10, 2, 3, true, 4), 3, 12, true},
        {"a cap only counts when haveMax is set", Line(10, 2, 3, false, 4), 9, 16, true},
        {"divisor 0: the stat never grows", Line(10, 2, 0), 5, 10, false},
        {"divisor 0: only level 0 counts as a step", Line(10, 2, 0), 0, 10, true},
        {"divisor 1: every level is a step", Line(10, 2, 1), 4, 18, true},
        {"divisor -1 counts steps backwards", Line(10, 2, -1), 3, 4, true},
        {"a negative per-level value shrinks the stat", Line(4, -0.25f, 4), 8, 3.5f, true},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.pack.GetValue(c.level), c.value) << c.name;
        EXPECT_EQ(c.pack.CanUpgrade(c.level), c.canUpgrade) << c.name;
    }
}

TEST(UpgradePackSlot, CurrentValueFollowsTheStep) {
    struct Case {
        int32_t level;
        float value;
        bool isMax;
        const char* info;
    };
    // Default 1, steps 1.5 / 2 / 3.
    const Case cases[] = {
        {-1, 1.0f, false, "Damage step 0"},  // untaken: the default, but the card shows the first step
        {0, 1.5f, false, "Damage step 0"},
        {1, 2.0f, false, "Damage step 1"},
        {2, 3.0f, true, "Damage step 2"},
        {7, 3.0f, true, "Damage step 2"},  // past the end reads the last step
    };
    UpgradePackSlot slot = MakeSlot("Damage", {1.5f, 2.0f, 3.0f}, 1.0f);
    for (const Case& c : cases) {
        // Written to the field and not through SetLevel, so the table is read back without any
        // event being involved.
        slot.level = c.level;
        EXPECT_FLOAT_EQ(slot.CurrentValue(), c.value) << "level " << c.level;
        EXPECT_EQ(slot.IsMax(), c.isMax) << "level " << c.level;
        EXPECT_EQ(slot.GetUpgradeValues().upgradeInfo, c.info) << "level " << c.level;
    }
    // A lookup by level clamps below as well: -3 gives the first step, 1.5, and not the default of
    // 1.
    EXPECT_EQ(slot.GetUpgradeValueByLevel(-3).upgradeValue, 1.5f);
}

TEST(UpgradePackSlot, WritingTheLevelAnnouncesSlotAndValue) {
    UpgradePackSlot slot = MakeSlot("Count", {1, 2});
    std::vector<int32_t> seen;
    slot.SlotUpgradeEvent.Add(engine::Action<UpgradePackSlot&, int32_t>([&](UpgradePackSlot& s, int32_t v) {
        EXPECT_EQ(&s, &slot);
        EXPECT_EQ(s.Level(), v) << "stored before the announcement";
        seen.push_back(v);
    }));
    slot.SetLevel(0);
    slot.SetLevel(1);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1}));

    // forceLevels is a list of exact levels and not a range: 4 lies between 3 and 6 and is still
    // not shown.
    slot.forceLevels = {3, 6};
    EXPECT_TRUE(slot.HaveToShow(6));
    EXPECT_FALSE(slot.HaveToShow(4));
}

TEST(SkillData, IsMaxWhenEverySlotIsAtItsEndOrIgnored) {
    SkillData skill;
    EXPECT_TRUE(skill.IsMax()) << "a skill without slots has nothing left to offer";
    // MakeWeapon gives slot 0, Unlock, which is full at level 0, and slot 1, Damage, which is full
    // at level 1.
    MakeWeapon(skill, "Gun");
    EXPECT_FALSE(skill.IsMax());
    skill.upgradePackSlots[0].SetLevel(0);
    EXPECT_FALSE(skill.IsMax()) << "the Damage slot is still open";
    skill.upgradePackSlots[1].ignoreUpgrade = true;
    EXPECT_TRUE(skill.IsMax()) << "an ignored slot never holds its skill back";
    skill.upgradePackSlots[1].ignoreUpgrade = false;
    skill.upgradePackSlots[1].SetLevel(1);
    EXPECT_TRUE(skill.IsMax());
}

TEST(SkillData, LearnRaisesLevelThenBothEventsAndResetRestoresEverySlot) {
    SkillData skill;
    MakeWeapon(skill, "Gun");
    // A default of 2 lets the end of the test tell a reset to defaultLevel from a reset to 0.
    // Learn does not use it and counts up from the current level, 0 to 1.
    skill.defaultLevel = 2;
    std::vector<std::string> order;
    skill.SkillLevelChangedEvent.Add(
        engine::Action<>([&] { order.push_back("level " + std::to_string(skill.level)); }));
    skill.SkillDataChangeEvent.Add(engine::Action<engine::Vec3, SkillData&, UpgradePackSlot&>(
        [&](engine::Vec3 point, SkillData& s, UpgradePackSlot& slot) {
            EXPECT_EQ(point, engine::Vec3(1, 2, 3)) << "the place is passed through";
            EXPECT_EQ(&s, &skill);
            order.push_back("change " + slot.prefsKey);
        }));
    skill.Learn({1, 2, 3}, skill, skill.upgradePackSlots[1]);
    EXPECT_EQ(order, (std::vector<std::string>{"level 1", "change Damage"}));

    // Both slots are raised before the listeners below are added, so resets holds only what Reset
    // announces.
    skill.upgradePackSlots[0].SetLevel(0);
    skill.upgradePackSlots[1].SetLevel(1);
    std::vector<std::string> resets;
    for (UpgradePackSlot& slot : skill.upgradePackSlots) {
        slot.SlotUpgradeEvent.Add(engine::Action<UpgradePackSlot&, int32_t>(
            [&](UpgradePackSlot& s, int32_t v) { resets.push_back(s.prefsKey + "=" + std::to_string(v)); }));
    }
    skill.Reset();
    EXPECT_EQ(skill.level, 2) << "back to the authored default level";
    EXPECT_EQ(resets, (std::vector<std::string>{"Unlock=-1", "Damage=-1"})) << "every slot, in order";
}

class SkillPrefsTest : public ::testing::Test {
  protected:
    SkillPrefsTest() {
        MakeWeapon(skill, "Sniper");
        skill.isUnlocked = false;
        // Unlike the skill's name, so the keys of the two records can be told apart: level and
        // equipped are saved under this prefix, unlocked under the name.
        base.prefsKey = "SniperBase";
        base.skillData = &skill;
        base.baseUpgradeCost = 100;
        base.costPerLevel = 40;
    }
    testing_support::TempStore store;
    SkillData skill;
    SkillBaseData base;
};

TEST_F(SkillPrefsTest, FreshProfileReadsTheAuthoredDefaults) {
    EXPECT_EQ(base.Level(), 0);
    EXPECT_FALSE(base.IsEquipped());
    EXPECT_FALSE(base.ForceUnlock());
    EXPECT_FALSE(base.IsUnlocked());
    EXPECT_FLOAT_EQ(base.NextUpgradeCost(), 100.0f);
    // These are the authored fields and not the setters. With nothing saved the getters fall back
    // to them, so the answers change while the store stays empty.
    base.isEquipped = true;
    base.forceUnlock = true;
    EXPECT_TRUE(base.IsEquipped());
    EXPECT_TRUE(base.IsUnlocked()) << "a forced unlock stands in for the skill's own flag";
    EXPECT_FALSE(store.store().HasKey("SniperBaseIsEquipped")) << "reading writes nothing";
}

TEST_F(SkillPrefsTest, WritesLandUnderTheirKeysSurviveARestartAndAnnounce) {
    std::vector<int32_t> levels;
    std::vector<bool> equipped;
    std::vector<bool> unlocked;
    base.LevelChangeEvent.Add(engine::Action<int32_t>([&](int32_t v) {
        EXPECT_EQ(base.Level(), v);
        levels.push_back(v);
    }));
    base.EquippedChangedEvent.Add(engine::Action<bool>([&](bool v) { equipped.push_back(v); }));
    skill.UnlockedEvent.Add(engine::Action<bool>([&](bool v) {
        EXPECT_EQ(skill.IsUnlocked(), v);
        unlocked.push_back(v);
    }));

    engine::Log::Capture log;
    base.SetLevel(3);
    base.SetIsEquipped(true);
    skill.SetIsUnlocked(true);
    EXPECT_TRUE(log.Contains("value changed"));
    EXPECT_EQ(levels, std::vector<int32_t>{3});
    EXPECT_EQ(equipped, std::vector<bool>{true});
    EXPECT_EQ(unlocked, std::vector<bool>{true});

    store.Reopen();
    // Fetched after the reopen, so the reads below go to the reopened store. The default of -1
    // keeps a missing key from being mistaken for a saved 0.
    auto& prefs = engine::Prefs::Store();
    EXPECT_EQ(prefs.GetInt("SniperBaseLevel", -1), 3);
    EXPECT_EQ(prefs.GetInt("SniperBaseIsEquipped", -1), 1);
    EXPECT_EQ(prefs.GetInt("SniperIsUnlocked", -1), 1) << "keyed by the skill's name, not the base's prefix";
    EXPECT_TRUE(base.IsUnlocked());
    // The level in the cost comes from the saved value: at level 3 the next upgrade costs 100 + 40
    // * 3 = 220.
    EXPECT_FLOAT_EQ(base.NextUpgradeCost(), 100.0f + 40.0f * 3);

    base.SetIsEquipped(false);
    EXPECT_EQ(prefs.GetInt("SniperBaseIsEquipped", -1), 0) << "flags are stored as 1/0";
}

TEST_F(SkillPrefsTest, AStoredFlagOtherThanOneReadsFalse) {
    // Authored as true, so a false answer can only come from the saved number, which wins over the
    // field. Of the numbers stored below, 1 reads as true, while 2 and -1 do not.
    base.isEquipped = true;
    skill.isUnlocked = true;
    engine::Prefs::Store().SetInt("SniperBaseIsEquipped", 2);
    engine::Prefs::Store().SetInt("SniperIsUnlocked", -1);
    engine::Prefs::Store().SetInt("SniperBaseForceUnlock", 1);
    EXPECT_FALSE(base.IsEquipped());
    EXPECT_FALSE(skill.IsUnlocked());
    EXPECT_TRUE(base.ForceUnlock());
}

TEST(LevelDataHolder, ValuesAreClampedAndResetIsSilent) {
    LevelDataHolder holder;
    EXPECT_FLOAT_EQ(holder.CurrentValue(), 0.0f) << "no values: nothing to clamp into";
    holder.values = {30, 40, 50};
    std::vector<int32_t> seen;
    holder.LevelChangeEvent.Add(engine::Action<int32_t>([&](int32_t v) { seen.push_back(v); }));
    holder.SetLevel(1);
    EXPECT_FLOAT_EQ(holder.CurrentValue(), 40);
    // GetValue clamps at both ends: with three values, -2 reads index 0 and 9 reads index 2.
    EXPECT_FLOAT_EQ(holder.GetValue(-2), 30);
    EXPECT_FLOAT_EQ(holder.GetValue(9), 50) << "the last value holds for every later level";
    // Reset must not reach the listener: SetLevel(1) put the single entry in seen, and the return
    // to 0 adds none.
    holder.Reset();
    EXPECT_EQ(holder.Level(), 0);
    EXPECT_EQ(seen, std::vector<int32_t>{1});
}

}  // namespace
