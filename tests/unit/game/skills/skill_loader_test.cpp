// Loading skills.json: the shipped content is complete and playable on a fresh profile, and broken
// files are rejected naming file, JSON pointer and fault before any run starts.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentRoot.h"
#include "game/Skills/DataHolders/SkillStatHolder.h"
#include "game/Skills/SkillLoader.h"

#include "tests/support/TempDir.h"
#include "tests/support/TempStore.h"

namespace {

// Loads skill content and inspects the result. One group of tests loads the shipped content into a
// fixture and walks it through the lookups, the offers of a run and the experience thresholds. The
// other starts from a minimal JSON document, plants a fault where one is wanted, writes it to a
// temporary content folder beside a copy of the shipped schema and loads that. Both need talents
// first, since the skill loader checks against them and keeps a pointer to them, so the talents
// must outlive the loaded assets. Each test also holds a temporary store, so it begins with
// nothing saved.
std::unique_ptr<TalentAssets> ShippedTalents() {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto talents = LoadTalents(content);
    EXPECT_TRUE(talents.ok()) << talents.error();
    // A failed load is recorded above and still gives an empty TalentAssets, so callers can
    // dereference the result without a check.
    return talents.ok() ? std::move(talents.value()) : std::make_unique<TalentAssets>();
}

class ShippedSkillsTest : public ::testing::Test {
  protected:
    ShippedSkillsTest() : talents(ShippedTalents()) {
        engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
        auto loaded = LoadSkills(content, *talents);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        if (loaded.ok()) skills = std::move(loaded.value());
    }
    // Members are built in this order: the store opens before ShippedTalents runs in the
    // initializer list, and skills, which point into talents, are destroyed first.
    testing_support::TempStore store;
    std::unique_ptr<TalentAssets> talents;
    std::unique_ptr<SkillAssets> skills;
};

TEST_F(ShippedSkillsTest, AFreshProfileStartsWithTheAssaultRifle) {
    ASSERT_TRUE(skills);
    SkillBaseData* equipped = skills->skillDataHolder.EquippedSkill();
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(equipped->SkillName(), "Assault Rifle");
    EXPECT_TRUE(equipped->IsUnlocked());
    EXPECT_EQ(skills->HolderOf(*equipped), "AssaultRifle");
    // Every car weapon stays offerable whichever one is equipped (the loader's append of the
    // equipped one is then a harmless duplicate that the offers drop).
    const auto& pool = skills->skillDataHolder.mainSkillsData;
    for (SkillBaseData* base : skills->skillDataHolder.skillsBaseData) {
        EXPECT_NE(std::find(pool.begin(), pool.end(), base->skillData), pool.end()) << base->SkillName();
    }
    // skillsData is the list a run works on, and it begins equal to the main list. A run may
    // append to it, and ResetSkills makes the two equal again.
    EXPECT_EQ(skills->skillDataHolder.skillsData, pool);
    EXPECT_EQ(skills->baseSkillDataHolder.skillsBaseData, skills->skillDataHolder.skillsBaseData);
}

TEST_F(ShippedSkillsTest, EveryHolderFindsItsBaseAndItsWeaponCanBeMounted) {
    ASSERT_TRUE(skills);
    // Walks the holder table of the code rather than the entries of the file, so a holder with no
    // base in skills.json fails here.
    for (const DataHolderKeys& keys : AllDataHolderKeys()) {
        SkillBaseData* base = skills->FindBaseForHolder(keys.holder);
        ASSERT_NE(base, nullptr) << keys.holder;
        ASSERT_NE(base->skillData, nullptr) << keys.holder;
        // Lookup by name must lead to the same objects as lookup by holder. Pointers are compared,
        // so an equal copy would fail.
        EXPECT_EQ(skills->FindSkill(base->SkillName()), base->skillData);
        EXPECT_EQ(skills->FindBase(base->SkillName()), base);
        EXPECT_FALSE(base->skillData->skillObject) << "prefabs are assigned by the app, not by content";
        // The car's skill is of type Upgrades and not a weapon, so the Unlock rules below do not
        // apply to it.
        if (keys.holder == "Runner") continue;
        const UpgradePackSlot* unlock = base->skillData->FindSlot("Unlock");
        ASSERT_NE(unlock, nullptr) << keys.holder << ": the weapon loader raises the Unlock slot";
        EXPECT_EQ(unlock->unlockLevel, 0)
            << keys.holder << ": a new weapon must be offerable before it is learned";
        for (const UpgradePackSlot& slot : base->skillData->upgradePackSlots) {
            // Compares addresses, which works because the loop variable refers to the slot inside
            // the vector that FindSlot searched. An unlock level of 0 on one of these slots would
            // put an upgrade level with its weapon's own unlock.
            if (&slot != unlock) {
                EXPECT_GE(slot.unlockLevel, 1)
                    << keys.holder << " " << slot.prefsKey << ": upgrades of a weapon follow its unlock";
            }
        }
    }
    ASSERT_NE(skills->RunnerBase(), nullptr);
    EXPECT_EQ(skills->RunnerBase()->skillData->type, SkillType::Upgrades);
    EXPECT_EQ(skills->FindSkill("Nothing"), nullptr);
}

TEST_F(ShippedSkillsTest, AChapterOneRunCanLearnSeveralWeapons) {
    ASSERT_TRUE(skills);
    SkillDataHolder& holder = skills->skillDataHolder;
    SkillBaseData* equipped = holder.EquippedSkill();
    ASSERT_NE(equipped, nullptr);
    // Run start as the weapon loader does it.
    holder.skillsData.push_back(equipped->skillData);
    UpgradePackSlot& unlock = *equipped->skillData->FindSlot("Unlock");
    // A slot starts at -1, so adding one gives 0, the first step. Raising the slot is the caller's
    // part; LearnSkill is then told which skill and slot were taken.
    unlock.SetLevel(unlock.Level() + 1);
    holder.LearnSkill(*equipped->skillData, unlock, {});

    const auto offered = holder.GetAvailableSkills(3, SkillType::Weapon, 100);
    // Names go into a set, so the checks below ask which weapons are offered and not how often;
    // the order is checked separately through front().
    std::set<std::string> names;
    for (const SkillData* s : offered) names.insert(s->skillName);
    for (const char* weapon : {"Sniper", "Missile Launcher", "Molotov"}) {
        EXPECT_TRUE(names.count(weapon))
            << weapon << " should be offerable by in-run level 3 on a fresh profile";
    }
    // These wait for their talent node.
    for (const char* weapon : {"Blades", "Bullet Drones"}) EXPECT_FALSE(names.count(weapon)) << weapon;
    EXPECT_TRUE(names.count("Assault Rifle")) << "the learned weapon is listed first";
    EXPECT_EQ(offered.front(), equipped->skillData);
    EXPECT_FALSE(holder.GetAvailableSkills(0, SkillType::Upgrades, 100).empty())
        << "an upgrade to pick from level 0";

    // The reset has to undo both changes made above: the skill's level and the entry appended to
    // skillsData.
    holder.ResetSkills();
    EXPECT_EQ(equipped->skillData->level, 0);
    EXPECT_EQ(holder.skillsData, holder.mainSkillsData);
}

TEST_F(ShippedSkillsTest, ExperienceGivesSeveralLevelUpsInAFirstChapter) {
    ASSERT_TRUE(skills);
    const LevelDataHolder& levels = skills->levelDataHolder;
    for (size_t i = 1; i < levels.values.size(); ++i) {
        EXPECT_GE(levels.values[i], levels.values[i - 1]) << "thresholds never fall";
    }
    // Walkers give 2 experience; the surplus is dropped at each level-up.
    auto levelUps = [&](int kills) {
        int level = 0;
        float xp = 0;
        for (int k = 0; k < kills; ++k) {
            xp += 2;
            // With thresholds 30 and 40 the first level takes 15 kills and the second 20 more; a
            // threshold of 31 would take 16 and lose 1 point. GetValue clamps, so levels past the
            // list keep using its last threshold.
            if (xp >= levels.GetValue(level)) {
                xp = 0;
                ++level;
            }
        }
        return level;
    };
    // 150 kills bring 300 experience and 300 kills bring 600: the first three thresholds must fit
    // into the former, and the latter must not yield more than twelve level-ups.
    EXPECT_GE(levelUps(150), 3);
    EXPECT_LE(levelUps(300), 12);
}

TEST_F(ShippedSkillsTest, WeaponAndUpgradeCardsLookDifferentBeyondColour) {
    ASSERT_TRUE(skills);
    const SkillRarityData* weapon = nullptr;
    const SkillRarityData* upgrade = nullptr;
    for (const SkillRarityData& r : skills->rarities) {
        // Takes the first entry of each type. A missing type leaves its pointer null and stops the
        // test before the comparisons.
        if (r.type == SkillType::Weapon && !weapon) weapon = &r;
        if (r.type == SkillType::Upgrades && !upgrade) upgrade = &r;
    }
    ASSERT_TRUE(weapon && upgrade);
    EXPECT_NE(weapon->rarityName, upgrade->rarityName);
    EXPECT_NE(weapon->rarityBadge, upgrade->rarityBadge);
    EXPECT_NE(weapon->rarityColor, upgrade->rarityColor);
}

// A content folder with the shipped schema and a skills.json written by the test.
class SkillContent {
  public:
    explicit SkillContent(const nlohmann::json& document) {
        std::filesystem::create_directories(_dir.path() / "schemas");
        // The document names its schema by the relative path schemas/skills.schema.json, so the
        // file has to sit at that place under the temporary folder.
        std::filesystem::copy_file(std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas/skills.schema.json",
                                   _dir.path() / "schemas/skills.schema.json");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // written out before Load opens it.
        std::ofstream(_dir.path() / "skills.json") << document.dump(2);
    }
    // Opens the folder anew and passes the loader's Result through unchanged, so a test can look
    // at either the assets or the error text.
    engine::Result<std::unique_ptr<SkillAssets>> Load(const TalentAssets& talents) {
        engine::content::ContentRoot content(_dir.path());
        return LoadSkills(content, talents);
    }

  private:
    testing_support::TempDir _dir;
};

nlohmann::json Step(const char* info, float value) {
    return {{"upgradeInfo", info}, {"upgradeValue", value}};
}

// The smallest good file: the rifle and the car.
nlohmann::json MinimalSkills() {
    using nlohmann::json;
    // The order of entries matters to the broken cases, which address them by index: skill 0 and
    // base 0 are the rifle, skill 1 and base 1 the car, and the rifle's slot 1 is Damage. Lists
    // are spelled json::array, because a bare brace list made up of pairs that start with a string
    // would become an object.
    return {
        {"$schema", "schemas/skills.schema.json"},
        {"skills",
         json::array({
             {{"skillName", "Rifle"},
              {"type", "Weapon"},
              {"icon", "rifle"},
              {"isUnlocked", true},
              {"upgradePackSlots",
               json::array({{{"prefsKey", "Unlock"}, {"upgrades", json::array({Step("Unlock", 1)})}},
                            {{"prefsKey", "Damage"},
                             {"unlockLevel", 1},
                             {"defaultValue", 1},
                             {"upgrades", json::array({Step("+50%", 1.5f)})}}})}},
             {{"skillName", "Armor"},
              {"type", "Upgrades"},
              {"icon", "armor"},
              {"upgradePackSlots",
               json::array({{{"prefsKey", "Health"}, {"upgrades", json::array({Step("+20", 20)})}}})}},
         })},
        {"bases",
         json::array({
             {{"holder", "AssaultRifle"},
              {"skill", "Rifle"},
              {"prefsKey", "Rifle"},
              {"isEquipped", true},
              {"baseUpgradeCost", 100},
              {"costPerLevel", 50},
              {"upgradesPacks",
               json::array({{{"refrenceKey", "Damage"}, {"upgradeName", "Damage"}, {"baseValue", 10}}})}},
             {{"holder", "Runner"},
              {"skill", "Armor"},
              {"prefsKey", "Car"},
              {"baseUpgradeCost", 100},
              {"costPerLevel", 50},
              {"upgradesPacks",
               json::array({{{"refrenceKey", "Health"}, {"upgradeName", "Health"}, {"baseValue", 100}},
                            {{"refrenceKey", "HealthRegen"}, {"upgradeName", "Regen"}, {"baseValue", 5}}})}},
         })},
        {"weapons", json::array({"Rifle"})},
        {"mainSkills", json::array({"Armor"})},
        {"levels", {{"experience", json::array({30, 40})}}},
        {"rarities", json::array({{{"type", "Weapon"},
                                   {"rarityName", "WEAPON"},
                                   {"rarityColor", "#F2A33A"},
                                   {"weaponBackground", "roundedRect"},
                                   {"rarityBadge", "star"}},
                                  {{"type", "Upgrades"},
                                   {"rarityName", "UPGRADE"},
                                   {"rarityColor", "#3FA7E8"},
                                   {"weaponBackground", "roundedRect"},
                                   {"rarityBadge", "triangle"}}})},
    };
}

TEST(SkillLoader, TheMinimalFileLoadsAndWiresEveryReference) {
    testing_support::TempStore store;
    auto talents = ShippedTalents();
    SkillContent content(MinimalSkills());
    auto loaded = content.Load(*talents);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const SkillAssets& assets = *loaded.value();
    // Names in the file have become pointers, and both lookups must end at the same object.
    EXPECT_EQ(assets.FindBase("Rifle")->skillData, assets.FindSkill("Rifle"));
    EXPECT_EQ(assets.skillDataHolder.mainSkillsData, std::vector<SkillData*>{assets.FindSkill("Armor")});
    // Only the bases named under weapons are gathered here; the car's base is loaded but kept out
    // of the list.
    EXPECT_EQ(assets.skillDataHolder.skillsBaseData, std::vector<SkillBaseData*>{assets.FindBase("Rifle")});
    EXPECT_EQ(assets.levelDataHolder.values, (std::vector<float>{30, 40}));
    EXPECT_EQ(assets.talentTreeData, &talents->holder);
    EXPECT_EQ(assets.FindSkill("Rifle")->upgradePackSlots[0].level, -1) << "slots start untaken";
    EXPECT_EQ(assets.rarities[1].rarityColor, *engine::ui::Color::FromHex("#3FA7E8"));
    EXPECT_FALSE(assets.FindBase("Rifle")->upgradesPacks[0].haveMax) << "no maxLevel, no cap";
}

// One fault to plant: breakIt edits a good document in place, and the error text must contain
// every fragment. The wording around the fragments is free to change.
struct BrokenCase {
    const char* name;
    std::function<void(nlohmann::json&)> breakIt;
    std::vector<std::string> expectedFragments;
};

TEST(SkillLoader, BrokenFilesAreRejectedNamingFilePointerAndFault) {
    testing_support::TempStore store;
    auto talents = ShippedTalents();
    // Pointers go as deep as the fault allows. Something missing is reported at the list that
    // lacks it, as /skills/0/upgradePackSlots when Damage is erased. A bad or repeated value is
    // reported at its own place, and a repeat at the second entry, as /bases/1/prefsKey.
    const BrokenCase cases[] = {
        {"a stat line the holder reads is missing",
         [](auto& j) { j["bases"][0]["upgradesPacks"][0]["refrenceKey"] = "Dmg"; },
         {"skills.json", "/bases/0/upgradesPacks", "'Damage'", "AssaultRifle"}},
        {"a slot the holder reads is missing",
         [](auto& j) { j["skills"][0]["upgradePackSlots"].erase(1); },
         {"/skills/0/upgradePackSlots", "'Damage'", "'Rifle'"}},
        {"the car lacks its health slot",
         [](auto& j) { j["skills"][1]["upgradePackSlots"][0]["prefsKey"] = "Armour"; },
         {"/skills/1/upgradePackSlots", "'Health'", "Runner"}},
        {"a slot without steps",
         [](auto& j) { j["skills"][0]["upgradePackSlots"][1]["upgrades"] = nlohmann::json::array(); },
         {"/skills/0/upgradePackSlots/1/upgrades"}},
        {"a slot key twice",
         [](auto& j) { j["skills"][0]["upgradePackSlots"][1]["prefsKey"] = "Unlock"; },
         {"/skills/0/upgradePackSlots/1/prefsKey", "'Unlock'"}},
        {"a base names an unknown skill",
         [](auto& j) { j["bases"][0]["skill"] = "Ghost"; },
         {"/bases/0/skill", "'Ghost'"}},
        {"an unknown data holder",
         [](auto& j) { j["bases"][0]["holder"] = "Flamethrower"; },
         {"/bases/0/holder"}},
        {"two bases on one holder",
         [](auto& j) { j["bases"][1]["holder"] = "AssaultRifle"; },
         {"/bases/1/holder", "'AssaultRifle'"}},
        {"two bases share a saved prefix",
         [](auto& j) { j["bases"][1]["prefsKey"] = "Rifle"; },
         {"/bases/1/prefsKey", "'Rifle'"}},
        {"two skills share a name",
         [](auto& j) { j["skills"][1]["skillName"] = "Rifle"; },
         {"/skills/1/skillName", "'Rifle'"}},
        {"the car's skill typed as a weapon",
         [](auto& j) { j["skills"][1]["type"] = "Weapon"; },
         {"/skills/1/type", "Upgrades"}},
        {"a weapon list entry names no base",
         [](auto& j) { j["weapons"][0] = "Cannon"; },
         {"/weapons/0", "'Cannon'"}},
        {"the car listed as a weapon",
         [](auto& j) { j["weapons"].push_back("Armor"); },
         {"/weapons/1", "'Armor'"}},
        {"no weapon equipped on a fresh profile",
         [](auto& j) { j["bases"][0]["isEquipped"] = false; },
         {"/weapons", "isEquipped", "found 0"}},
        {"the pool names an unknown skill",
         [](auto& j) { j["mainSkills"].push_back("Ghost"); },
         {"/mainSkills/1", "'Ghost'"}},
        {"a skill twice in the pool",
         [](auto& j) { j["mainSkills"].push_back("Armor"); },
         {"/mainSkills/1", "'Armor'"}},
        {"no look for upgrade cards",
         [](auto& j) { j["rarities"][1]["type"] = "Weapon"; },
         {"/rarities", "\"Upgrades\""}},
        {"a bad colour",
         [](auto& j) { j["rarities"][0]["rarityColor"] = "orange"; },
         {"/rarities/0/rarityColor"}},
        {"a level needing no experience",
         [](auto& j) { j["levels"]["experience"][0] = 0; },
         {"/levels/experience/0"}},
    };
    for (const BrokenCase& c : cases) {
        // A fresh document for each case, so that each load sees one fault and not those of the
        // cases before it.
        nlohmann::json document = MinimalSkills();
        c.breakIt(document);
        SkillContent content(document);
        auto loaded = content.Load(*talents);
        // Fatal, since the loop below reads error(), which belongs to a failed result.
        ASSERT_FALSE(loaded.ok()) << c.name;
        for (const std::string& fragment : c.expectedFragments) {
            EXPECT_NE(loaded.error().find(fragment), std::string::npos)
                << c.name << ": expected '" << fragment << "' in:\n"
                << loaded.error();
        }
    }
}

TEST(SkillLoader, ATalentKeyAHolderReadsMustExist) {
    testing_support::TempStore store;
    auto talents = ShippedTalents();
    // The skills document stays good and only the talents in memory lose a key. The loader still
    // has to refuse, and it points at the holder of base 1, the car, because that holder is what
    // makes the key necessary.
    std::erase_if(talents->holder.talentTreeUpgradePacks,
                  [](const TalentTreeUpgradePack& p) { return p.referenceKey == "HealthRegen"; });
    SkillContent content(MinimalSkills());
    auto loaded = content.Load(*talents);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("/bases/1/holder"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find("'HealthRegen'"), std::string::npos) << loaded.error();
}

}  // namespace
