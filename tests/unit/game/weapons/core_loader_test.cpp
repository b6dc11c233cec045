// The weapon loader: the equipped weapon is mounted (and learned) when the loader first runs, each new
// skill's object the moment it is learned, in mount order, and never a second time for the same skill.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Meta/Talents/TalentLoader.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/Skills/SkillLoader.h"
#include "game/Weapons/AssaultRifle/AssaultRiflePrefab.h"
#include "game/Weapons/SkillWeaponLoader.h"
#include "game/Weapons/Sniper/SniperPrefab.h"
#include "game/Weapons/WeaponLoaderInstall.h"

#include "tests/unit/game/weapons/core_fixtures.h"

namespace {

using weapons_test::GunSkill;

/// A stand-in weapon template: an object named after the skill.
engine::Prefab Marker(const std::string& name) {
    return engine::Prefab{name, [](engine::GameObject&) {}};
}

// Puts a loader on a car with five skills that differ in one respect each: the rifle is equipped,
// the sniper and blades are plain weapons, the armor is of the Upgrades type, and bare has no
// template to mount. No frame runs in the constructor, so a test can still add listeners or change
// what is equipped before the loader's first run.
class WeaponLoaderTest : public ::testing::Test {
  protected:
    WeaponLoaderTest() {
        // The bare skill is left out on purpose: it stands for a skill that can be learned but has
        // no object to make.
        for (GunSkill* gun : {&rifle, &sniper, &blades})
            gun->skill.skillObject = Marker(gun->skill.skillName);
        armor.skill.skillObject = Marker("Armor");
        rifle.base.isEquipped = true;
        registry.skillsBaseData = {&rifle.base, &sniper.base};
        // The rifle is missing from both lists, so finding it at the end of skillsData later shows
        // that equipping it put it there.
        registry.mainSkillsData = {&sniper.skill, &blades.skill, &armor.skill, &bare.skill};
        registry.skillsData = registry.mainSkillsData;
        looks.loader.weaponHolder = {0, 1.6f, 0.5f};
        // Two spawn points only, so a third learned weapon already meets a full car.
        looks.loader.spawnPoints = {{-0.7f, 1.6f, -1}, {0.7f, 1.6f, -1}};
        car = &world.MakeCar();
        loader = &InstallWeaponLoader(*car, registry, looks);
    }
    /// Names of the objects directly under `mount`.
    std::vector<std::string> Under(const std::string& mount) {
        std::vector<std::string> out;
        engine::Transform* node = car->transform().Find(mount);
        // A missing mount gives a marker entry instead of an empty list; otherwise a check that
        // nothing is mounted would pass when the mount itself was never built.
        if (!node) return {"<no mount " + mount + ">"};
        for (engine::Transform* child : node->children()) {
            // Destruction is deferred, so an object already asked to go can still be a child here
            // and must not count as mounted.
            if (!child->gameObject().IsDestroyRequested()) out.push_back(child->gameObject().name());
        }
        return out;
    }
    // Counts parentless objects only, so a copy hung on the car by mistake would not be taken for
    // one at the scene root.
    size_t RootCount(const std::string& name) {
        size_t n = 0;
        for (const auto& object : world.scene().objects())
            n += (object->name() == name && !object->transform().parent()) ? 1 : 0;
        return n;
    }

    GunSkill rifle{"Assault Rifle"}, sniper{"Sniper"}, blades{"Blades"}, bare{"Bare"};
    GunSkill armor{"Armor Plating", SkillType::Upgrades};
    SkillDataHolder registry;
    WeaponLooks looks;
    // Last, so the scene goes before the assets its components point at.
    weapons_test::World world;
    engine::GameObject* car = nullptr;
    SkillWeaponLoader* loader = nullptr;
};

TEST_F(WeaponLoaderTest, TheEquippedWeaponIsLearnedAndMountedWhenTheRunStarts) {
    std::vector<std::string> announced;
    engine::Action<SkillData&> listen = [&announced](SkillData& s) { announced.push_back(s.skillName); };
    // Added before the first frame, because the equipped weapon is learned and announced during
    // that frame.
    registry.SkillLearnedEvent.Add(listen);
    world.Frames(1);
    EXPECT_EQ(Under("WeaponHolder"), std::vector<std::string>{"Assault Rifle(Clone)"});
    EXPECT_EQ(rifle.skill.FindSlot("Unlock")->Level(), 0);
    EXPECT_EQ(rifle.skill.level, 1);
    EXPECT_EQ(announced, std::vector<std::string>{"Assault Rifle"});
    EXPECT_EQ(registry.skillsData.back(), &rifle.skill) << "its upgrades can be offered during the run";
    EXPECT_EQ(registry.LearnedSkills(SkillType::Weapon), std::vector<SkillData*>{&rifle.skill});
    EXPECT_EQ(loader->loadedSkills(), std::vector<std::string>{"Assault Rifle"});
    // Further frames would expose a loader that mounts on every update rather than once.
    world.Frames(3);
    EXPECT_EQ(Under("WeaponHolder").size(), 1u) << "mounted once";
}

TEST_F(WeaponLoaderTest, LearnedSkillsAreMountedInOrderAndNeverTwice) {
    world.Frames(1);
    struct Step {
        // Each step learns one slot and then lists what all three mounts should hold, so a weapon
        // landing on the wrong mount fails as clearly as one that is missing.
        GunSkill* gun;
        const char* slot;
        std::vector<std::string> mount0, mount1, holder;
    };
    const std::vector<std::string> rifleOnly = {"Assault Rifle(Clone)"};
    const std::vector<Step> steps = {
        {&sniper, "Unlock", {"Sniper(Clone)"}, {}, rifleOnly},
        {&sniper, "Cooldown", {"Sniper(Clone)"}, {}, rifleOnly},  // a second learning only levels it
        {&rifle, "Damage", {"Sniper(Clone)"}, {}, rifleOnly},     // the equipped weapon is not mounted again
        {&bare, "Unlock", {"Sniper(Clone)"}, {}, rifleOnly},      // no template: listed, nothing made
        {&blades, "Unlock", {"Sniper(Clone)"}, {"Blades(Clone)"}, rifleOnly},
        {&blades, "Damage", {"Sniper(Clone)"}, {"Blades(Clone)"}, rifleOnly},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].gun->Learn(registry, steps[i].slot);
        world.Frames(1);
        EXPECT_EQ(Under("WeaponSpawnPoint 0"), steps[i].mount0) << "after step " << i;
        EXPECT_EQ(Under("WeaponSpawnPoint 1"), steps[i].mount1) << "after step " << i;
        EXPECT_EQ(Under("WeaponHolder"), steps[i].holder) << "after step " << i;
    }
    // Unlock and Cooldown each raised the skill by one, though only the first of them mounted
    // anything.
    EXPECT_EQ(sniper.skill.level, 2);
    // Bare is recorded as loaded although nothing was made for it. It used up no spawn point
    // either: point 1 stayed empty after its step and went to Blades.
    EXPECT_EQ(loader->loadedSkills(),
              (std::vector<std::string>{"Assault Rifle", "Sniper", "Bare", "Blades"}));
    EXPECT_TRUE(loader->spawnPoints[0].IsLoad && loader->spawnPoints[1].IsLoad);
}

TEST_F(WeaponLoaderTest, AnUpgradeSkillGoesToTheSceneRootAndAFullCarStillTakesItsWeapon) {
    world.Frames(1);
    armor.Learn(registry, "Unlock");
    // The second learning must not make a second copy, hence the count of exactly one below.
    armor.Learn(registry, "Damage");
    world.Frames(1);
    EXPECT_EQ(RootCount("Armor(Clone)"), 1u);

    GunSkill extra{"Extra"};
    extra.skill.skillObject = Marker("Extra");
    // Both points are still free for these two, since the armor went to the root; together they
    // fill the car.
    sniper.Learn(registry, "Unlock");
    blades.Learn(registry, "Unlock");
    {
        // Opened before the learning because the loader reacts inside that call, with no frame in
        // between; the message would otherwise be missed.
        engine::Log::Capture capture;
        extra.Learn(registry, "Unlock");
        EXPECT_TRUE(capture.Contains("every spawn point is taken"));
    }
    // With no point left, the weapon joins the equipped one on the holder instead of being
    // dropped.
    EXPECT_EQ(Under("WeaponHolder"), (std::vector<std::string>{"Assault Rifle(Clone)", "Extra(Clone)"}));
}

TEST_F(WeaponLoaderTest, NoEquippedWeaponIsReportedAndADestroyedLoaderStopsListening) {
    // Has to come before the first frame, when the loader looks for the equipped weapon.
    rifle.base.isEquipped = false;
    {
        engine::Log::Capture capture;
        world.Frames(1);
        EXPECT_TRUE(capture.Contains("no weapon is equipped"));
    }
    EXPECT_TRUE(Under("WeaponHolder").empty());
    // Destroys the component alone, leaving the car and its mounts. The frame after it lets the
    // deferred destruction take effect before anything is learned.
    engine::Destroy(*loader);
    world.Frames(1);
    sniper.Learn(registry, "Unlock");
    world.Frames(1);
    // An empty list, not the missing-mount marker, so the spawn point outlives its loader.
    EXPECT_TRUE(Under("WeaponSpawnPoint 0").empty());
}

}  // namespace

namespace {

// The shipped skills and looks, wired as the app does: the equipped rifle is on the car after the first
// frame, and learning the sniper mounts it on the first spawn point with its marker-less fallback.
TEST(WeaponLoaderContentTest, TheShippedRifleAndSniperMountOnTheCar) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto talents = LoadTalents(content);
    ASSERT_TRUE(talents) << talents.error();
    auto skills = LoadSkills(content, **talents);
    ASSERT_TRUE(skills) << skills.error();
    const auto looks = weapons_test::ShippedLooks();
    // After the assets, so the scene goes first.
    weapons_test::World world;
    SkillData* rifle = (*skills)->FindSkill("Assault Rifle");
    SkillData* sniper = (*skills)->FindSkill("Sniper");
    ASSERT_TRUE(rifle && sniper);
    // Templates are assigned before the loader's first frame, which mounts the rifle from its
    // skillObject.
    rifle->skillObject = MakeAssaultRiflePrefab(**skills, *looks);
    sniper->skillObject = MakeSniperPrefab(**skills, *looks);

    engine::GameObject& car = world.MakeCar();
    InstallWeaponLoader(car, (*skills)->skillDataHolder, *looks);
    world.Frames(2);
    // The clone takes the template's name, written without a space, not the skill's name "Assault
    // Rifle".
    ASSERT_NE(car.transform().Find("WeaponHolder")->Find("AssaultRifle(Clone)"), nullptr);

    // Same order as GunSkill::Learn: the slot's level goes up first, then the holder announces the
    // skill.
    UpgradePackSlot* unlock = sniper->FindSlot("Unlock");
    unlock->SetLevel(unlock->Level() + 1);
    (*skills)->skillDataHolder.LearnSkill(*sniper, *unlock, engine::Vec3(0.0f));
    world.Frames(2);
    ASSERT_NE(car.transform().Find("WeaponSpawnPoint 0")->Find("Sniper(Clone)"), nullptr);

    weapons_test::Target& zombie = world.MakeTarget("zombie", {0, 1, 9});
    world.Seconds(1.0f);
    EXPECT_GE(zombie.hits.size(), 3u) << "the rifle fires";
    (*skills)->skillDataHolder.ResetSkills();
}

}  // namespace
