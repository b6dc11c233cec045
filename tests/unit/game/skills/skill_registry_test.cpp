// The run's skill registry: learning, the offers of GetAvailableSkills (learned first, then eligible
// skills in random order) and the reset at the end of a run.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/Skills/SkillDataHolder.h"

#include "tests/support/TempStore.h"
#include "tests/unit/game/skills/SkillTestSupport.h"

namespace {

using skills_test::MakeWeapon;
using skills_test::Maximise;

// Keeps the order and the duplicates of the list, so callers can check either. Entries are
// dereferenced without a null check, so the registry must not hand out null pointers.
std::vector<std::string> Names(const std::vector<SkillData*>& skills) {
    std::vector<std::string> names;
    for (const SkillData* s : skills) names.push_back(s->skillName);
    return names;
}

// Five weapons (A..E) and two upgrades (U1, U2); D appears at level 3, E is locked.
class RegistryTest : public ::testing::Test {
  protected:
    // Gives each test the same starting pool. MakeWeapon's third argument is the level from which
    // a skill is offered, so i == 3 gives D level 3 and the other weapons 0.
    RegistryTest() {
        // Seeding before anything is drawn makes the random order of offers repeatable, so the
        // statistical test below does not pass on one run and fail on the next.
        engine::Random::SeedAll(7);
        const char* names[] = {"A", "B", "C", "D", "E"};
        for (size_t i = 0; i < weapons.size(); ++i) MakeWeapon(weapons[i], names[i], i == 3 ? 3 : 0);
        weapons[4].isUnlocked = false;
        MakeWeapon(upgrades[0], "U1", 0, SkillType::Upgrades);
        MakeWeapon(upgrades[1], "U2", 0, SkillType::Upgrades);
        for (SkillData& w : weapons) holder.mainSkillsData.push_back(&w);
        for (SkillData& u : upgrades) holder.mainSkillsData.push_back(&u);
        // Copies pointers, not skills: both lists share the same SkillData objects. Tests append
        // to skillsData alone, and ResetSkills later restores it from mainSkillsData.
        holder.skillsData = holder.mainSkillsData;
    }
    // Learns through slot 0 in two steps. The slot's level is raised here, because LearnSkill
    // raises the skill's own level. A slot that a reset left at -1 goes to 0 on the first call.
    void Learn(SkillData& skill) {
        UpgradePackSlot& slot = skill.upgradePackSlots[0];
        slot.SetLevel(slot.Level() + 1);
        holder.LearnSkill(skill, slot, {});
    }
    // Members are destroyed in reverse order, so the holder, which keeps raw pointers into both
    // arrays, goes before them. Keep it declared after the skills.
    testing_support::TempStore store;
    std::array<SkillData, 5> weapons;
    std::array<SkillData, 2> upgrades;
    SkillDataHolder holder;
};

TEST_F(RegistryTest, EligibleSkillsAreFilteredByMaxUnlockAppearLevelAndType) {
    Maximise(weapons[1]);  // B has nothing left
    struct Case {
        int32_t level;
        SkillType type;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {0, SkillType::Weapon, {"A", "C"}},       // D appears later, E is locked, B is at its maximum
        {3, SkillType::Weapon, {"A", "C", "D"}},  // appearLevel is inclusive
        {0, SkillType::Upgrades, {"U1", "U2"}},
    };
    for (const Case& c : cases) {
        // Nothing has been learned yet, so each name returned got in through the eligibility
        // checks and not as a learned skill.
        const auto offered = Names(holder.GetAvailableSkills(c.level, c.type, 3));
        EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), c.expected) << "level " << c.level;
        // The set above hides both order and repeats. Comparing the plain size as well catches a
        // skill offered twice.
        EXPECT_EQ(offered.size(), c.expected.size()) << "each skill once";
    }
}

TEST_F(RegistryTest, LearnedSkillsComeFirstAndCutOffTheRestAtTheLimit) {
    Learn(weapons[2]);
    Learn(weapons[0]);
    // Maximising A after it was learned makes it ineligible as a new offer, so its place in the
    // result can come only from the learned list.
    Maximise(weapons[0]);
    // Two learned, limit 3: the learned ones in learning order (A although at its maximum), then every
    // eligible one — more than the limit; the menus cut it down.
    const auto offered = Names(holder.GetAvailableSkills(5, SkillType::Weapon, 3));
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[0], "C");
    EXPECT_EQ(offered[1], "A");
    // The tail has a random order, so it is compared as a set. C and A must not come back in it,
    // and E stays out because it is locked.
    EXPECT_EQ(std::set<std::string>(offered.begin() + 2, offered.end()), (std::set<std::string>{"B", "D"}));

    Learn(weapons[1]);
    Learn(weapons[3]);
    // Four learned reach the limit: exactly those, nothing new.
    EXPECT_EQ(Names(holder.GetAvailableSkills(5, SkillType::Weapon, 3)),
              (std::vector<std::string>{"C", "A", "B", "D"}));
    // The limit is counted per type: four learned weapons exceed 3, yet no upgrade has been
    // learned, so both upgrades are still offered.
    EXPECT_TRUE(Names(holder.GetAvailableSkills(5, SkillType::Upgrades, 3)).size() == 2u)
        << "learned weapons do not count against the upgrades";
}

TEST_F(RegistryTest, TheOrderOfNewSkillsIsRandomAndUniform) {
    std::map<std::string, int> firsts;
    // Level 3 lets D in beside A, B and C, and E stays locked, so four skills compete for the
    // first place in each roll.
    constexpr int kRolls = 3000;
    for (int i = 0; i < kRolls; ++i)
        ++firsts[holder.GetAvailableSkills(3, SkillType::Weapon, 10).front()->skillName];
    // A name enters the map only once it has led a roll. Without this check the loop below would
    // pass over a skill that never came first.
    ASSERT_EQ(firsts.size(), 4u) << "A, B, C and D each lead sometimes";
    for (const auto& [name, count] : firsts) {
        // With 3000 rolls and four skills each should lead about 750 times. The tolerance is 300,
        // so counts from 450 to 1050 pass, far wider than ordinary chance needs.
        EXPECT_NEAR(count, kRolls / 4, kRolls / 10) << name;
    }
}

TEST_F(RegistryTest, AWeaponInThePoolTwiceIsOfferedOnce) {
    holder.skillsData.push_back(&weapons[0]);  // the equipped weapon appended by the weapon loader
    const auto offered = Names(holder.GetAvailableSkills(0, SkillType::Weapon, 10));
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "A"), 1);
}

TEST_F(RegistryTest, LearningTwiceRaisesTheLevelTwiceButListsTheSkillOnce) {
    std::vector<std::string> announced;
    holder.SkillLearnedEvent.Add(engine::Action<SkillData&>([&](SkillData& s) {
        // Handlers may rely on the learned list being up to date. On the repeated learning A is
        // still the last entry, as it is the sole one.
        EXPECT_EQ(holder.LearnedSkills(s.type).back(), &s) << "recorded before the announcement";
        announced.push_back(s.skillName);
    }));
    Learn(weapons[0]);
    // Calls LearnSkill directly and leaves slot 1's level alone. The skill's level still reaches
    // 2, so it counts learnings and does not follow the slots.
    holder.LearnSkill(weapons[0], weapons[0].upgradePackSlots[1], {});
    EXPECT_EQ(weapons[0].level, 2);
    EXPECT_EQ(holder.LearnedSkills(SkillType::Weapon), std::vector<SkillData*>{&weapons[0]});
    EXPECT_TRUE(holder.LearnedSkills(SkillType::Upgrades).empty());
    // The event fires for a repeat too, so a listener that wants new skills alone has to tell them
    // apart itself.
    EXPECT_EQ(announced, (std::vector<std::string>{"A", "A"}));
}

TEST_F(RegistryTest, ResetSkillsLeavesNothingForTheNextRun) {
    SkillData equipped;
    MakeWeapon(equipped, "Equipped");
    equipped.defaultLevel = 0;
    // Joins the run's pool but not mainSkillsData, so the reset has to reach this skill before it
    // drops the run's lists.
    holder.skillsData.push_back(&equipped);
    Learn(equipped);
    // Raised without LearnSkill, to show that the reset clears slots other than the one used for
    // learning.
    equipped.upgradePackSlots[1].SetLevel(1);
    Learn(upgrades[0]);
    // C was never learned. Expecting 1 afterwards shows that the reset writes defaultLevel and not
    // a plain zero.
    weapons[2].defaultLevel = 1;

    holder.ResetSkills();

    EXPECT_EQ(holder.skillsData, holder.mainSkillsData) << "the run's appended weapon is gone";
    EXPECT_EQ(equipped.level, 0) << "skills that were in the run's pool are reset too";
    EXPECT_EQ(equipped.upgradePackSlots[1].Level(), -1);
    EXPECT_EQ(upgrades[0].level, 0);
    EXPECT_EQ(upgrades[0].upgradePackSlots[0].Level(), -1);
    EXPECT_EQ(weapons[2].level, 1) << "to the authored default level";
    EXPECT_TRUE(holder.LearnedSkills(SkillType::Weapon).empty());
    EXPECT_TRUE(holder.LearnedSkills(SkillType::Upgrades).empty());
}

TEST_F(RegistryTest, TheEquippedWeaponIsTheFirstEquippedBase) {
    std::array<SkillBaseData, 2> bases;
    bases[0].prefsKey = "BaseA";
    bases[0].skillData = &weapons[0];
    bases[1].prefsKey = "BaseB";
    bases[1].skillData = &weapons[1];
    bases[1].isEquipped = true;
    holder.skillsBaseData = {&bases[0], &bases[1]};
    EXPECT_EQ(holder.EquippedSkill(), &bases[1]);
    // The answer follows the flag at once, with no refresh call. With no base equipped the result
    // is null, so callers have to check it.
    bases[1].SetIsEquipped(false);
    EXPECT_EQ(holder.EquippedSkill(), nullptr);
}

}  // namespace
