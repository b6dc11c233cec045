// The armory's other two screens over the same weapons: the upgrade screen (a button per weapon and
// the detail area that sells its next level) and the collection (tiles grouped unlocked / locked, each
// opening the shared preview), and the tabs that switch to them.
#include "engine/store/Prefs.h"
#include "game/Skills/BaseSkillDataHolder.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/_UI/MainUpgradePanel/MainSkillBaseDataUI.h"
#include "game/_UI/MainUpgradePanel/SkillBsaeStatsUI.h"
#include "game/_UI/MainUpgradePanel/UpgradeMenuButton.h"
#include "game/_UI/SkillUpgradePanel/ArmoryBuilder.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillDataUI.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillPreviewPanel.h"
#include "game/_UI/SkillUpgradePanel/WeaponDataUI.h"

#include "tests/unit/game/meta/ArmoryFixture.h"

namespace meta_test {
namespace {

// The tests open the armory on a chosen tab, press buttons by name and read the texts and icons
// back from the live scene. Weapon data, coins and unlock states belong to the fixture, and
// bases[i] and skills[i] describe the same weapon, so a test can change them behind an open screen
// and check that it follows. Rifle and Sniper start open and Blades locked. Levels are stored from
// 0 but shown from 1.
class UpgradeScreensTest : public ArmoryFixture {
  protected:
    // Rifle gets two stat lines and Sniper one, so switching between them changes the number of
    // lines as well as the values. Blades gets none here.
    UpgradeScreensTest() : ArmoryFixture({"Rifle", "Blades", "Sniper"}, 1) {
        SkillUpgradePack damage;
        damage.refrenceKey = "Damage";
        damage.upgradeName = "Damage";
        damage.baseValue = 10.0f;
        damage.valuePerLevel = 2.5f;
        damage.valueType = "%";
        // Copied from damage and then overwritten; a field added to damage above this line carries
        // over to the clip unless it is reset here.
        SkillUpgradePack clip = damage;
        clip.refrenceKey = clip.upgradeName = "Clip";
        clip.baseValue = 30.0f;
        clip.valuePerLevel = 5.0f;
        clip.valueType = "";
        bases[0].upgradesPacks = {damage, clip};
        bases[2].upgradesPacks = {clip};
    }
    void OpenArmory(const char* tab) {
        // The base class name is required: this overload hides the one without arguments. A
        // further call builds the screens again, which the grouping test depends on.
        ArmoryFixture::OpenArmory();
        Click(tab);
        Frames(2);
    }
    MainSkillBaseDataUI& Detail() { return *engine::FindFirstObjectByType<MainSkillBaseDataUI>(); }
    // Finds active objects only, so the collection has to be the screen on show; otherwise the
    // result is null and dereferenced.
    BaseSkillDataUI& Tile(int i) {
        return *engine::ui::FindActiveObject(engine.scene(), BaseSkillDataUI::TileName(bases[i]))
                    ->GetComponent<BaseSkillDataUI>();
    }
    std::vector<std::string> StatLines() {
        std::vector<std::string> lines;
        // Joins each header with its value, so one comparison covers the order, the number and the
        // unit suffix of the lines.
        for (const auto& ref : Detail().LoadedStats())
            lines.push_back(ref->txtHeader->text + "=" + ref->txtValue->text);
        return lines;
    }
    std::vector<std::string> Group(const char* name) {
        std::vector<std::string> tiles;
        engine::GameObject* group = engine::ui::FindActiveObject(engine.scene(), name);
        // Keeps a group that is absent apart from one that is present with no tiles, which returns
        // an empty list.
        if (!group) return {"<no group>"};
        for (auto* tile : group->GetComponentsInChildren<BaseSkillDataUI>())
            tiles.push_back(tile->Skill()->SkillName());
        return tiles;
    }
};

TEST_F(UpgradeScreensTest, TheTabsSwitchScreensAndTheCardListComesFirst) {
    OpenArmory(kWeaponsTabName);
    EXPECT_NE(engine::ui::FindButton(engine.scene(), WeaponDataUI::UpgradeButtonName(bases[0])), nullptr);
    // The upgrade screen must be inactive, not merely covered, because the lookup skips inactive
    // objects.
    EXPECT_EQ(engine::ui::FindActiveObject(engine.scene(), kUpgradesScreenName), nullptr);
    Click(kUpgradesTabName);
    Frames(2);
    EXPECT_EQ(engine::ui::FindButton(engine.scene(), WeaponDataUI::UpgradeButtonName(bases[0])), nullptr);
    EXPECT_TRUE(engine::ui::IsTouchable(engine.scene(), kMainUpgradeButtonName));
    Click(kCollectionTabName);
    Frames(2);
    EXPECT_EQ(engine::ui::FindActiveObject(engine.scene(), kUpgradesScreenName), nullptr);
    EXPECT_TRUE(engine::ui::IsTouchable(engine.scene(), BaseSkillDataUI::TileName(bases[0])));
    Click(kWeaponsTabName);
    Frames(1);
    EXPECT_TRUE(engine::ui::IsTouchable(engine.scene(), WeaponDataUI::UpgradeButtonName(bases[0])));
}

TEST_F(UpgradeScreensTest, EachWeaponHasAButtonAndTheFirstIsShownInTheDetail) {
    coins.SetValue(500.0f);
    OpenArmory(kUpgradesTabName);
    for (const auto& base : bases) {
        engine::GameObject* button =
            engine::ui::FindActiveObject(engine.scene(), UpgradeMenuButton::ButtonName(base));
        ASSERT_NE(button, nullptr) << base.prefsKey;
        EXPECT_EQ(button->GetComponent<UpgradeMenuButton>()->txtHeader->text, base.SkillName());
    }
    EXPECT_EQ(Detail().txtHeader->text, "Rifle UPGRADES");
    EXPECT_EQ(Detail().txtLevel->text, "LEVEL 1");
    // At level 0 each line shows its base value followed by its unit: 10 with "%" and 30 with
    // nothing.
    EXPECT_EQ(StatLines(), (std::vector<std::string>{"Damage=10%", "Clip=30"}));

    Click(UpgradeMenuButton::ButtonName(bases[2]));
    Frames(1);
    EXPECT_EQ(Detail().txtHeader->text, "Sniper UPGRADES");
    EXPECT_EQ(StatLines(), (std::vector<std::string>{"Clip=30"})) << "the rifle's lines are gone";
    // Counted over the whole scene, so the two Rifle lines must be gone from it and not just from
    // the area's own list.
    EXPECT_EQ(engine::FindObjectsByType<SkillBsaeStatsUI>().size(), 1u);
}

TEST_F(UpgradeScreensTest, TheDetailRefusesTooFewCoinsAndBuysWithExactlyEnough) {
    coins.SetValue(90.0f);
    OpenArmory(kUpgradesTabName);
    // The label shows coins owned over the price, and its colour tells whether the price can be
    // paid.
    EXPECT_EQ(Detail().txtUpgradeCost->text, "90/100");
    EXPECT_EQ(Detail().txtUpgradeCost->color, setup.looks.unaffordable);
    Click(kMainUpgradeButtonName);
    EXPECT_EQ(Toast(), "Not enough <color=red>Coins</color>");
    EXPECT_EQ(bases[0].Level(), 0);
    EXPECT_FLOAT_EQ(coins.Value(), 90.0f);

    // No click or reopening follows; the change of the coin value alone has to refresh the colour.
    coins.SetValue(100.0f);
    EXPECT_EQ(Detail().txtUpgradeCost->color, setup.looks.affordable) << "the area follows the coins";
    Click(kMainUpgradeButtonName);
    EXPECT_FLOAT_EQ(coins.Value(), 0.0f);
    EXPECT_EQ(bases[0].Level(), 1);
    EXPECT_EQ(engine::Prefs::Store().GetInt("RifleLevel", -1), 1);
    EXPECT_EQ(Detail().txtLevel->text, "LEVEL 2");
    // One purchase takes all 100 coins and moves the price to 140, so the same button turns
    // unaffordable at once.
    EXPECT_EQ(Detail().txtUpgradeCost->text, "0/140");
    EXPECT_EQ(Detail().txtUpgradeCost->color, setup.looks.unaffordable);
    // Level 1 adds one step to each line: 10 + 2.5 = 12.5 and 30 + 5 = 35.
    EXPECT_EQ(StatLines(), (std::vector<std::string>{"Damage=12.5%", "Clip=35"}));
}

TEST_F(UpgradeScreensTest, TheCollectionGroupsTilesByUnlockUntilItIsBuiltAgain) {
    bases[2].forceUnlock = true;
    // With its own unlock cleared, Sniper depends on forceUnlock alone to land in the unlocked
    // group.
    skills[2].isUnlocked = false;  // forced open without its node
    OpenArmory(kCollectionTabName);
    EXPECT_EQ(Group("UnlockedSkills"), (std::vector<std::string>{"Rifle", "Sniper"}));
    EXPECT_EQ(Group("LockedSkills"), (std::vector<std::string>{"Blades"}));
    EXPECT_FALSE(Tile(2).lockedContent->activeSelf()) << "a forced weapon shows no lock in its group";
    EXPECT_TRUE(Tile(1).lockedContent->activeSelf());
    EXPECT_EQ(Tile(0).txtLevel->text, "LEVEL 1");

    // The lock icon reacts to the unlock right away, while the groups are filled when the screen
    // is built, so the tile moves at the next opening.
    skills[1].SetIsUnlocked(true);  // its talent node is bought
    EXPECT_FALSE(Tile(1).lockedContent->activeSelf()) << "the tile follows the unlock";
    EXPECT_EQ(Group("LockedSkills"), (std::vector<std::string>{"Blades"})) << "but keeps its place";
    OpenArmory(kCollectionTabName);
    EXPECT_EQ(Group("UnlockedSkills"), (std::vector<std::string>{"Rifle", "Blades", "Sniper"}));
    EXPECT_EQ(Group("LockedSkills"), (std::vector<std::string>{}));
}

TEST_F(UpgradeScreensTest, ALockedTileRefusesWithAToastAndOpensNoPreview) {
    // Ample coins rule out the price as the reason for the refusal.
    coins.SetValue(1000.0f);
    OpenArmory(kCollectionTabName);
    Click(BaseSkillDataUI::TileName(bases[1]));
    EXPECT_EQ(Toast(), "Unlock at <color=red>Upgrades</color>");
    // The panel object exists while closed; its content being active is what marks the preview as
    // open.
    EXPECT_FALSE(engine::FindFirstObjectByType<BaseSkillPreviewPanel>()->content->activeSelf());
}

TEST_F(UpgradeScreensTest, TheIndicatorNeedsBothTheCoinsAndTheUnlock) {
    struct Case {
        int tile;
        float coins;
        bool shown;
    };
    // Starting from 0 before the screen opens means the indicators have to react to the later coin
    // changes.
    coins.SetValue(0.0f);
    OpenArmory(kCollectionTabName);
    // The price is met at exactly 100 and missed at 99. Blades stays unmarked even at 5000,
    // because coins do not make up for the lock.
    for (const Case& c : {Case{0, 99.0f, false}, Case{0, 100.0f, true}, Case{1, 100.0f, false},
                          Case{1, 5000.0f, false}, Case{2, 100.0f, true}}) {
        coins.SetValue(c.coins);
        EXPECT_EQ(Tile(c.tile).indicator->activeSelf(), c.shown) << c.tile << " at " << c.coins;
    }
    coins.SetValue(100.0f);
    // The coins stay at 100, so the indicator can go out only because the tile reacts to the level
    // change.
    bases[0].SetLevel(1);  // bought elsewhere: the next level costs 140
    EXPECT_FALSE(Tile(0).indicator->activeSelf());
}

TEST_F(UpgradeScreensTest, AnUnlockedTileOpensTheSharedPreviewWhichSellsTheLevel) {
    coins.SetValue(250.0f);
    OpenArmory(kCollectionTabName);
    Click(BaseSkillDataUI::TileName(bases[2]));
    auto* preview = engine::FindFirstObjectByType<BaseSkillPreviewPanel>();
    ASSERT_TRUE(preview->content->activeSelf());
    // Compared by address: the preview works on the weapon itself, so a purchase there changes the
    // level that the tile reads.
    EXPECT_EQ(preview->Skill(), &bases[2]);
    EXPECT_EQ(preview->txtHeader->text, "Sniper");
    Click(kPreviewUpgradeName);
    EXPECT_EQ(bases[2].Level(), 1);
    // Checked while the preview is still open, so the tile may not wait for it to close before
    // refreshing.
    EXPECT_EQ(Tile(2).txtLevel->text, "LEVEL 2") << "the tile under the preview follows";
    Click(kPreviewCloseName);
    Frames(1);
    EXPECT_FALSE(preview->content->activeSelf());
}

}  // namespace
}  // namespace meta_test
