// The card menus: which offers are dealt (forced first, no pack twice, ignored slots only when forced,
// the weapon menu only new weapons), hidden cards when offers run short, the pick learning the skill,
// skip, the one reroll, game time frozen while open, and touches blocked while the cards come in.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/UiDriver.h"

#include "tests/unit/game/levelups/LevelUpFixtures.h"

namespace levelups_test {
namespace {

class SkillMenusTest : public LevelUpWorld {
  protected:
    // Ends an opening without learning anything, so the next one deals from the same offers. It
    // waits for the configured delay plus a tenth of a second and hides the menu only once
    // IsComplete is set. A failed assertion here leaves only this helper, not the calling test.
    void Close(SkillMenu& menu) {
        menu.SkipSelection();
        Seconds(progression.menus.timings.completeDelaySeconds + 0.1f);
        ASSERT_TRUE(menu.IsComplete);
        menu.HideMenu();
        Frames(1);
    }
    // Compares slots by address. A slot dealt on two cards collapses into one entry, so a set as
    // large as the number of cards proves that no slot was repeated.
    static std::set<const UpgradePackSlot*> Slots(const std::vector<SkillDataUI*>& cards) {
        std::set<const UpgradePackSlot*> slots;
        for (SkillDataUI* card : cards) slots.insert(card->GetUpgradePackSlot());
        return slots;
    }
};

// At level 4 both A and B are forced, B despite its ignore flag, while Late is forced only at 9
// and counts as an ordinary offer. Seven slots thus split into two forced and five ordinary ones.
TEST_F(SkillMenusTest, ForcedOffersTakeTheFirstCardsAndNoPackIsDealtTwice) {
    pool.level.SetLevel(4);
    SkillData& forced =
        pool.Add("Forced", SkillType::Upgrades,
                 {{"A", 2, 0, false, {4}}, {"B", 2, 0, true, {4}}, {"Late", 2, 0, false, {9}}});
    pool.Add("Ordinary", SkillType::Upgrades, {{"C"}, {"D"}, {"E"}, {"F"}});
    const std::set<const UpgradePackSlot*> forcedSlots = {&forced.upgradePackSlots[0],
                                                          &forced.upgradePackSlots[1]};

    // A deal that differs from one opening to the next gets twelve chances to break the rule.
    for (int opening = 0; opening < 12; ++opening) {
        Open(*upgradeMenu);
        ASSERT_EQ(upgradeMenu->ForceUpgradeList().size(), 2u);
        ASSERT_EQ(upgradeMenu->SkillUpgradePacks().size(), 5u) << "C, D, E, F and the slot forced at level 9";
        const auto cards = Dealt(*upgradeMenu);
        ASSERT_EQ(cards.size(), 3u);
        // Compared as sets, so the two forced slots may come in either order as long as they fill
        // the first two cards.
        EXPECT_EQ(Slots({cards[0], cards[1]}), forcedSlots);
        EXPECT_FALSE(forcedSlots.count(cards[2]->GetUpgradePackSlot()));
        EXPECT_EQ(Slots(cards).size(), 3u);
        Close(*upgradeMenu);
    }
}

TEST_F(SkillMenusTest, WithFewerOffersThanCardsTheRestStayHidden) {
    pool.Upgrade("Armour");
    pool.Upgrade("Speed");
    Open(*upgradeMenu);
    EXPECT_EQ(Dealt(*upgradeMenu).size(), 2u);
    Seconds(1.0f);  // past the whole reveal
    // Two offers fill cards 0 and 1, which leaves index 2 as the card that must stay inactive even
    // after the reveal has run.
    EXPECT_FALSE(upgradeMenu->skillDataUis[2]->gameObject().activeSelf());
    EXPECT_EQ(engine::ui::FindActiveObject(scene(), kSkillCardNames[2]), nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(engine::ui::IsTouchable(scene(), kSkillCardNames[i])) << i;
        EXPECT_FLOAT_EQ(upgradeMenu->skillDataUis[i]->canvasGroup->alpha, 1.0f) << "card " << i << " came in";
    }
}

TEST_F(SkillMenusTest, AnUntakenWeaponIsOfferedWithItsFirstStepAndPickingItLearnsIt) {
    SkillData& rocket = pool.Add("Rocket", SkillType::Weapon, {{"Unlock", 1}, {"Damage", 3, 1}});
    std::vector<std::string> learned;
    pool.holder.SkillLearnedEvent.Add([&learned](SkillData& s) { learned.push_back(s.skillName); });
    Open(*upgradeMenu);
    const auto cards = Dealt(*upgradeMenu);
    ASSERT_EQ(cards.size(), 1u) << "the damage slot waits for the weapon to be learned";
    SkillDataUI& card = *cards[0];
    EXPECT_EQ(card.txtName->text, "Rocket");
    EXPECT_EQ(card.txtInformation->text, "Unlock 1");
    EXPECT_EQ(card.txtExtraInformation->text, "Unlock extra");
    EXPECT_EQ(card.txtRarityName->text, "WEAPON");
    EXPECT_EQ(card.LoadedStars().size(), 1u);
    EXPECT_EQ(card.FilledStars(), 0);

    Press(kSkillCardNames[0]);
    EXPECT_EQ(learned, std::vector<std::string>{"Rocket"});
    // Slot levels count from 0, with -1 for a slot not yet taken, so the first step taken reads 0.
    // The skill's own level counts steps learned and reads 1 at the same moment.
    EXPECT_EQ(rocket.upgradePackSlots[0].level, 0);
    EXPECT_EQ(rocket.level, 1);
    EXPECT_EQ(card.FilledStars(), 1);
    EXPECT_FALSE(upgradeMenu->IsComplete);
    EXPECT_FALSE(engine::ui::IsTouchable(scene(), kSkillCardNames[0])) << "touches are blocked after a pick";
    // Completion trails the pick: the skill is learned at the press, but IsComplete turns true
    // only after a delay that has passed by 0.8 s. Code that hides the menu has to wait for the
    // flag.
    Seconds(0.8f);
    EXPECT_TRUE(upgradeMenu->IsComplete);
    EXPECT_TRUE(upgradeMenu->SkillUpgradePacks().empty());
}

TEST_F(SkillMenusTest, AWeaponCardAndAnUpgradeCardWearTheirOwnLooks) {
    pool.Weapon("Gun");
    pool.Upgrade("Armour");
    Open(*upgradeMenu);
    const auto cards = Dealt(*upgradeMenu);
    ASSERT_EQ(cards.size(), 2u);
    // The expected look is derived from each card's own skill type, so the test holds whichever
    // card the weapon lands on. Entry 0 of rarities is the weapon look and entry 1 the upgrade
    // look.
    for (SkillDataUI* card : cards) {
        const bool weapon = card->GetSkillData()->type == SkillType::Weapon;
        EXPECT_EQ(card->txtRarityName->text, weapon ? "WEAPON" : "UPGRADE");
        EXPECT_EQ(card->rarityBadge->sprite, weapon ? "star" : "circle") << "a shape, not colour alone";
        EXPECT_EQ(card->headerBackground->color, rarities[weapon ? 0 : 1].rarityColor);
    }
}

// The level is set before the menu opens, and offered says whether the Ricochet slot must then be
// among the cards.
struct IgnoredSlotCase {
    const char* name;
    int level;
    bool offered;
};

// SkillMenusTest already derives from the gtest base, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class IgnoredSlotTest : public SkillMenusTest, public ::testing::WithParamInterface<IgnoredSlotCase> {};

// Ricochet is ignored and forced at level 3: at level 2 only Damage may show, at level 3 both do.
// Expecting Damage in both cases proves that cards were dealt, so a missing Ricochet can't be
// explained by an empty menu.
TEST_P(IgnoredSlotTest, AnIgnoredSlotComesOnlyWhenForced) {
    const IgnoredSlotCase& c = GetParam();
    SkillData& gun =
        pool.Add("Gun", SkillType::Weapon, {{"Unlock"}, {"Ricochet", 2, 1, true, {3}}, {"Damage", 3, 1}});
    pool.Learn(gun);
    pool.level.SetLevel(c.level);
    Open(*upgradeMenu);
    const auto slots = Slots(Dealt(*upgradeMenu));
    EXPECT_EQ(slots.count(&gun.upgradePackSlots[1]) == 1, c.offered);
    EXPECT_TRUE(slots.count(&gun.upgradePackSlots[2]));
}

INSTANTIATE_TEST_SUITE_P(Levels, IgnoredSlotTest,
                         ::testing::Values(IgnoredSlotCase{"OffLevel", 2, false},
                                           IgnoredSlotCase{"ForcedLevel", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillMenusTest, RerollWorksOncePerOpeningAndComesBackAtTheNext) {
    for (int i = 0; i < 6; ++i) pool.Upgrade("Upgrade" + std::to_string(i));
    Open(*upgradeMenu);
    EXPECT_TRUE(engine::ui::IsTouchable(scene(), kRerollButtonName));
    Press(kRerollButtonName);
    EXPECT_FALSE(upgradeMenu->CanReRoll);
    EXPECT_EQ(engine::ui::FindActiveObject(scene(), kRerollButtonName), nullptr);
    EXPECT_EQ(Dealt(*upgradeMenu).size(), 3u) << "dealt again from the whole offer list";
    // The cards dealt first are not taken off the offer list, so all six offers are still there
    // after the reroll and may come up again.
    EXPECT_EQ(upgradeMenu->SkillUpgradePacks().size(), 6u);

    // Six offers allow twenty different hands of three, which gives an unwanted second deal room
    // to show up as a changed set.
    const auto before = Slots(Dealt(*upgradeMenu));
    upgradeMenu->ReRollSkills();  // a second reroll does nothing
    EXPECT_EQ(Slots(Dealt(*upgradeMenu)), before);

    // Skip, left alone, moves to the middle instead of standing beside an empty slot.
    auto x = [](const engine::Ref<engine::GameObject>& button) {
        return engine::ui::RectTransform::Of(*button).anchoredPosition.x;
    };
    EXPECT_EQ(x(upgradeMenu->skipButton), 0.0f);

    Close(*upgradeMenu);
    Open(*upgradeMenu);
    EXPECT_TRUE(upgradeMenu->CanReRoll);
    EXPECT_NE(engine::ui::FindActiveObject(scene(), kRerollButtonName), nullptr);
    EXPECT_LT(x(upgradeMenu->skipButton), 0.0f) << "both back: skip on the left";
    EXPECT_GT(x(upgradeMenu->reRollButton), 0.0f);
    // The buttons stand at mirrored offsets around the middle, so moving one of them alone breaks
    // this check.
    EXPECT_EQ(x(upgradeMenu->skipButton), -x(upgradeMenu->reRollButton));
}

TEST_F(SkillMenusTest, SkipLearnsNothingAndCompletesAfterItsDelay) {
    SkillData& armour = pool.Upgrade("Armour");
    std::vector<std::string> learned;
    pool.holder.SkillLearnedEvent.Add([&learned](SkillData& s) { learned.push_back(s.skillName); });
    Open(*upgradeMenu);
    Press(kSkipButtonName);
    EXPECT_FALSE(upgradeMenu->IsComplete);
    Seconds(0.5f);
    EXPECT_FALSE(upgradeMenu->IsComplete);
    // The checks at about 0.5 s and 0.8 s after the press bracket the completion delay. A change
    // of completeDelaySeconds beyond that range fails here, although Close, which reads the
    // setting, would still pass.
    Seconds(0.3f);
    EXPECT_TRUE(upgradeMenu->IsComplete);
    EXPECT_TRUE(learned.empty());
    // The slot keeps -1, the level of a slot never taken; 0 would already mean its first step.
    EXPECT_EQ(armour.upgradePackSlots[0].level, -1);
}

TEST_F(SkillMenusTest, GameTimeStaysFrozenWhileOpenAndReturnsAtTheChosenSpeed) {
    pool.Upgrade("Armour");
    // A speed other than 1 is needed to tell a restored speed from a plain reset to normal time.
    time->SetTime(1.5f);
    upgradeMenu->ShowMenu();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(3.0f);  // the menu's own waits run on real time
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Close(*upgradeMenu);
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_FALSE(time->IsFreezed());
}

TEST_F(SkillMenusTest, TouchesAreBlockedForHalfASecondAfterOpening) {
    pool.Upgrade("Armour");
    upgradeMenu->ShowMenu();
    Frames(1);
    // An early tap lands on the blocker and picks nothing.
    ASSERT_TRUE(engine::ui::Press(scene(), kSkillCardNames[0]));
    Frames(2);
    EXPECT_FALSE(engine::ui::IsTouchable(scene(), kSkillCardNames[0]));
    EXPECT_FALSE(engine::ui::IsTouchable(scene(), kSkipButtonName));
    Seconds(0.35f);  // about 0.42 s after opening
    EXPECT_FALSE(engine::ui::IsTouchable(scene(), kSkillCardNames[0]));
    // The early press was delivered, as the assertion on its return value shows, so a slot still
    // at -1 proves that the blocker took it.
    EXPECT_EQ(pool.skills[0]->upgradePackSlots[0].level, -1);
    // Brings the total to a little under 0.6 s, past the half second during which touches are
    // blocked.
    Seconds(0.15f);
    EXPECT_TRUE(engine::ui::IsTouchable(scene(), kSkillCardNames[0]));
    EXPECT_TRUE(upgradeMenu->IsTouchable());
}

TEST_F(SkillMenusTest, AfterThreeWeaponsOnlyTheirSlotsAndUpgradesAreOffered) {
    std::vector<SkillData*> learned;
    for (const char* name : {"Gun", "Rocket", "Blades"}) {
        SkillData& w = pool.Weapon(name);
        pool.Learn(w);
        learned.push_back(&w);
    }
    // Added after three weapons are learned and never learned itself, so it is the one weapon that
    // the limit has to keep out of the offers.
    SkillData& extra = pool.Weapon("Molotov");
    pool.Upgrade("Armour");
    Open(*upgradeMenu);
    for (const SkillPack& pack : upgradeMenu->SkillUpgradePacks()) EXPECT_NE(pack.skillData, &extra);
    EXPECT_EQ(upgradeMenu->SkillUpgradePacks().size(), 4u) << "three damage slots and the armour";
}

// "NEW WEAPON" means one: nothing of a weapon the car carries, and nothing at all once it carries the
// run's limit or no new weapon can be offered yet.
TEST_F(SkillMenusTest, TheWeaponMenuDealsOnlyWeaponsTheCarDoesNotCarry) {
    SkillData& gun =
        pool.Add("Gun", SkillType::Weapon, {{"Unlock"}, {"Ricochet", 2, 1, true, {3}}, {"Damage", 3, 1}});
    pool.Learn(gun);
    SkillData& rocket = pool.Weapon("Rocket");
    // A new weapon whose unlock waits for a skill level it cannot have before it is learned.
    pool.Add("Laser", SkillType::Weapon, {{"Unlock", 1, 1}});
    pool.Upgrade("Armour");
    ASSERT_TRUE(weaponMenu->HaveSkillToLearn());
    Open(*weaponMenu);
    const auto cards = Dealt(*weaponMenu);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards.front()->GetSkillData(), &rocket);
    // The card must carry the unlock step itself, because a weapon that isn't carried can't be
    // offered any of its later slots.
    EXPECT_EQ(cards.front()->GetUpgradePackSlot(), rocket.FindSlot("Unlock"));
    Close(*weaponMenu);

    // Separates the two reasons for having nothing to deal. With Gun and Rocket carried there is
    // room for a third weapon, but Laser can't be offered. Adding Blades turns the answer to yes.
    // Learning it makes three, and from then on Molotov no longer counts.
    pool.Learn(rocket);
    EXPECT_FALSE(weaponMenu->HaveSkillToLearn()) << "only the unofferable laser is left";
    SkillData& blades = pool.Weapon("Blades");
    EXPECT_TRUE(weaponMenu->HaveSkillToLearn());
    pool.Learn(blades);
    pool.Weapon("Molotov");
    EXPECT_FALSE(weaponMenu->HaveSkillToLearn()) << "the car carries the run's three weapons";
    // The weapon limit doesn't empty the other menu, which still has slots of carried weapons and
    // the armour to offer.
    EXPECT_TRUE(upgradeMenu->HaveSkillToLearn());
}

// Two weapons and one upgrade would exactly fill three cards, so an upgrade slipping into this
// menu would show up as a third card.
TEST_F(SkillMenusTest, TheWeaponMenuDealsOnlyWeaponsInTheWeaponLook) {
    pool.Weapon("Gun");
    pool.Weapon("Rocket");
    pool.Upgrade("Armour");
    Open(*weaponMenu);
    const auto cards = Dealt(*weaponMenu);
    ASSERT_EQ(cards.size(), 2u);
    for (SkillDataUI* card : cards) {
        EXPECT_EQ(card->GetSkillData()->type, SkillType::Weapon);
        EXPECT_EQ(card->txtRarityName->text, "WEAPON");
    }
    EXPECT_EQ(engine::ui::FindActiveObject(scene(), kSkipButtonName), nullptr)
        << "the weapon menu is skipped only when it has nothing to deal";
}

}  // namespace
}  // namespace levelups_test
