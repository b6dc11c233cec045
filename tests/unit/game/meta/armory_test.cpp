// The armory: the price formula without a cap, refusals, exactly one equipped weapon, the preview's
// stat rows and the affordable-upgrades badge.
#include "engine/store/Prefs.h"
#include "game/Skills/BaseSkillDataHolder.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/_UI/SkillUpgradePanel/ArmoryBuilder.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillPreviewPanel.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillUpgradeAvaibleIndicator.h"
#include "game/_UI/SkillUpgradePanel/WeaponDataUI.h"
#include "game/_UI/SkillUpgradePanel/WeaponPanel.h"
#include "game/_UI/SkillUpgradePanel/WeaponStataUI.h"

#include "tests/unit/game/meta/ArmoryFixture.h"

namespace meta_test {
namespace {

class ArmoryTest : public ArmoryFixture {
  protected:
    // The base constructor has already priced all weapons at 100, so this lowers only Blades to
    // 20. The damage pack starts at 10 and gains 2 on every second level, which the preview test
    // relies on.
    ArmoryTest() : ArmoryFixture({"Rifle", "Sniper", "Blades"}, 2) {  // Blades is locked
        bases[2].baseUpgradeCost = 20.0f;
        SkillUpgradePack damage;
        damage.refrenceKey = "Damage";
        damage.upgradeName = "Damage";
        damage.baseValue = 10.0f;
        damage.valuePerLevel = 2.0f;
        damage.upgradeEachLevel = 2;
        bases[0].upgradesPacks = {damage};
    }
    // Looks the card up afresh on each call, because every OpenArmory builds a new scene and a
    // kept reference would point into the old one. The card must be active in the current scene.
    WeaponDataUI& Card(int i) {
        return *engine::ui::FindActiveObject(engine.scene(), WeaponDataUI::CardName(bases[i]))
                    ->GetComponent<WeaponDataUI>();
    }
    // Asks IsEquipped() instead of reading the isEquipped field, since that field is only the
    // default and a saved flag can say otherwise.
    int Equipped() const {
        int n = 0;
        for (const auto& base : bases) n += base.IsEquipped() ? 1 : 0;
        return n;
    }
};

// Sixty upgrades cost 60 × 100 + 40 × (0 + 1 + … + 59) = 6000 + 70800 = 76800, well within the ten
// million coins. Whole numbers of this size are exact in a float, so the running sum doesn't
// drift.
TEST_F(ArmoryTest, ThePriceGrowsLinearlyWithNoLevelCap) {
    coins.SetValue(1.0e7f);
    OpenArmory();
    float paid = 0.0f;
    for (int level = 0; level < 60; ++level) {
        const float price = 100.0f + 40.0f * static_cast<float>(level);
        EXPECT_FLOAT_EQ(bases[0].NextUpgradeCost(), price) << level;
        paid += price;
        Click(WeaponDataUI::UpgradeButtonName(bases[0]));
    }
    EXPECT_EQ(bases[0].Level(), 60);
    EXPECT_EQ(engine::Prefs::Store().GetInt("RifleLevel", -1), 60);
    EXPECT_FLOAT_EQ(coins.Value(), 1.0e7f - paid);
    // Cards show the level counted from 1, while the stored level counts from 0: 60 in the prefs
    // reads as "Level 61".
    EXPECT_EQ(Card(0).txtLevel->text, "Level 61");
}

TEST_F(ArmoryTest, TooFewCoinsShowRedAndRefuseExactCoinsBuyToZero) {
    coins.SetValue(90.0f);
    OpenArmory();
    EXPECT_EQ(Card(1).txtPrice->text, "90/100");
    EXPECT_EQ(Card(1).txtPrice->color, setup.looks.unaffordable);
    Click(WeaponDataUI::UpgradeButtonName(bases[1]));
    EXPECT_EQ(Toast(), "Not enough <color=red>Coins</color>");
    EXPECT_EQ(bases[1].Level(), 0);
    EXPECT_FLOAT_EQ(coins.Value(), 90.0f);

    coins.SetValue(100.0f);
    // The page is not reopened here, so the new colour proves that an open card reacts to a change
    // in coins.
    EXPECT_EQ(Card(1).txtPrice->color, setup.looks.affordable) << "the card follows the coins";
    Click(WeaponDataUI::UpgradeButtonName(bases[1]));
    EXPECT_FLOAT_EQ(coins.Value(), 0.0f);
    EXPECT_EQ(bases[1].Level(), 1);
    EXPECT_EQ(Card(1).txtLevel->text, "Level 2");
    EXPECT_EQ(Card(1).txtPrice->text, "0/140");
}

TEST_F(ArmoryTest, EquippingMovesTheFlagSoExactlyOneWeaponIsEquipped) {
    struct Case {
        const char* name;
        bool rifle, blades;  // saved flags before the armory opens
    };
    for (const Case& c :
         {Case{"the rifle by default", true, false}, Case{"two after a damaged save", true, true}}) {
        // All three flags are written on each pass, because the pass before left the Sniper saved
        // as equipped. Starting it at 0 gives the first click a real change to make.
        engine::Prefs::Store().SetInt("RifleIsEquipped", c.rifle ? 1 : 0);
        engine::Prefs::Store().SetInt("BladesIsEquipped", c.blades ? 1 : 0);
        engine::Prefs::Store().SetInt("SniperIsEquipped", 0);
        OpenArmory();
        Click(WeaponDataUI::EquipButtonName(bases[1]));
        EXPECT_TRUE(bases[1].IsEquipped()) << c.name;
        EXPECT_EQ(Equipped(), 1) << c.name;
        EXPECT_EQ(Card(0).txtEquipped->text, "Equip") << c.name;
        EXPECT_EQ(Card(1).txtEquipped->text, "Equipped") << c.name;
        // A second press on the equipped weapon must not toggle it off, or no weapon would be left
        // equipped.
        Click(WeaponDataUI::EquipButtonName(bases[1]));
        EXPECT_EQ(Toast(), "Weapon is equipped") << c.name;
        EXPECT_EQ(Equipped(), 1) << c.name;
    }
}

TEST_F(ArmoryTest, ALockedWeaponCannotBeEquippedAndBouncesWhenTouched) {
    OpenArmory();
    EXPECT_TRUE(Card(2).lockedContent->activeSelf());
    EXPECT_FALSE(engine::ui::IsTouchable(engine.scene(), WeaponDataUI::EquipButtonName(bases[2])))
        << "the lock covers its buttons";
    // Called directly, since a touch can't reach the covered button. This checks that the method
    // itself refuses a locked weapon, not just the cover over it.
    Card(2).EquipWeapon();
    EXPECT_FALSE(bases[2].IsEquipped());
    EXPECT_TRUE(bases[0].IsEquipped());
    Card(2).OnClicked();
    EXPECT_TRUE(Card(2).anim->IsPlaying(WeaponDataUI::kLockBounceClip));
    EXPECT_FALSE(engine::FindFirstObjectByType<BaseSkillPreviewPanel>()->content->activeSelf());

    skills[2].SetIsUnlocked(true);  // a talent node unlocks it
    OpenArmory();
    EXPECT_FALSE(Card(2).lockedContent->activeSelf());
}

TEST_F(ArmoryTest, TheDefaultEquippedWeaponIsSavedOnceTheArmoryIsSeen) {
    EXPECT_FALSE(engine::Prefs::Store().HasKey("RifleIsEquipped"));
    OpenArmory();
    EXPECT_EQ(engine::Prefs::Store().GetInt("RifleIsEquipped", 0), 1);
    // Opening the page writes a flag only for the default weapon; one that was never equipped gets
    // no key.
    EXPECT_FALSE(engine::Prefs::Store().HasKey("SniperIsEquipped"));
}

TEST_F(ArmoryTest, ThePreviewShowsWhatTheNextLevelChangesOnlyOnItsSteps) {
    coins.SetValue(1000.0f);
    OpenArmory();
    Card(0).OnClicked();
    auto* preview = engine::FindFirstObjectByType<BaseSkillPreviewPanel>();
    ASSERT_TRUE(preview->content->activeSelf());
    EXPECT_EQ(preview->txtHeader->text, "Rifle");
    EXPECT_EQ(preview->txtUpgradeCost->text, "1000/100");
    auto* row = engine::FindFirstObjectByType<WeaponStataUI>();
    ASSERT_NE(row, nullptr);
    // Every second level is a step: from level 0 the next level (1) changes nothing.
    EXPECT_EQ(row->txtValue->text, "10.0");
    EXPECT_FALSE(row->upgradeBackground->activeSelf());
    Click(kPreviewUpgradeName);
    EXPECT_EQ(bases[0].Level(), 1);
    EXPECT_EQ(preview->txtLevelNumber->text, "Level 2");
    // At level 1 the next level is 2, the first step, so the gain of 2.0 appears beside a current
    // value that is still 10.0.
    EXPECT_EQ(row->txtValue->text, "10.0<color=green> + 2.0</color>");
    EXPECT_TRUE(row->upgradeBackground->activeSelf());
    Click(kPreviewCloseName);
    Frames(1);
    EXPECT_FALSE(preview->content->activeSelf());
    EXPECT_EQ(engine::FindFirstObjectByType<WeaponStataUI>(), nullptr) << "the rows go with the preview";
}

// Each price is compared with the whole purse, not with what the others would leave: 100 coins
// count all three, though together they cost 220. At 139 the Rifle's 140 is one coin too much,
// which leaves the Sniper at 100 and Blades at 20.
TEST_F(ArmoryTest, TheBadgeCountsEveryAffordableWeaponLockedOnesToo) {
    coins.SetValue(50.0f);
    OpenArmory();
    auto* badge = engine::FindFirstObjectByType<BaseSkillUpgradeAvaibleIndicator>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Count(), 1) << "only the locked Blades at 20";
    EXPECT_EQ(badge->txtCount->text, "1");
    EXPECT_TRUE(badge->indicator->activeSelf());
    coins.SetValue(100.0f);
    EXPECT_EQ(badge->Count(), 3);
    Click(WeaponDataUI::UpgradeButtonName(bases[0]));  // pays 100: 0 left
    EXPECT_EQ(badge->Count(), 0);
    EXPECT_FALSE(badge->indicator->activeSelf());
    coins.SetValue(139.0f);
    EXPECT_EQ(badge->Count(), 2) << "the rifle's next level costs 140 now";
}

}  // namespace
}  // namespace meta_test
