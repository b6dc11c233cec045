// The data holders: each getter combines talent, base level and in-run slot exactly by its formula,
// and a holder tells its weapon when its skill was learned.
#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Skills/DataHolders/AssaultRifleDataHolder.h"
#include "game/Skills/DataHolders/BladeDataHolder.h"
#include "game/Skills/DataHolders/DroneDataHolder.h"
#include "game/Skills/DataHolders/MiniGunDataHolder.h"
#include "game/Skills/DataHolders/MissileLauncherDataHolder.h"
#include "game/Skills/DataHolders/MolotovDataHolder.h"
#include "game/Skills/DataHolders/RunnerSkillDataLoader.h"
#include "game/Skills/DataHolders/SnipeDataHolder.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"
#include "tests/unit/game/skills/SkillTestSupport.h"

namespace {

using skills_test::MakeSlot;

// One skill carrying every slot key and one base carrying every stat key, at base level 2, with
// talents Damage 4, Health 3, HealthRegen 10, Reload 0.5.
class HolderTest : public ::testing::Test {
  protected:
    // Builds the three sources that the holders combine: in-run slots, base stats and talents.
    // Holders receive pointers to them, so a test can change a level or remove an entry afterwards
    // and the next getter call works from the changed data.
    HolderTest() {
        skill.skillName = "Everything";
        // Fractional steps such as 1.3 and 1.9 make truncation visible. MultiShot and Cooldown
        // have a default that differs from their first step, so the two cannot be confused.
        skill.upgradePackSlots = {
            MakeSlot("Unlock", {1}),         MakeSlot("Damage", {1.5f, 2}, 1),
            MakeSlot("ClipSize", {1.3f}, 1), MakeSlot("MultiShot", {1}, 0),
            MakeSlot("Ricochet", {1.9f}, 0), MakeSlot("Cooldown", {1.5f}, 2),
            MakeSlot("Count", {1.5f}, 0),    MakeSlot("Projectiles", {1.5f}, 0),
            MakeSlot("Health", {20}, 0),
        };
        // Level 0 means the first step is taken, which is not the same as untaken. MultiShot and
        // Cooldown are left out on purpose: their getters must answer with the defaults 0 and 2,
        // not with the steps 1 and 1.5.
        for (const char* taken :
             {"Unlock", "Damage", "ClipSize", "Ricochet", "Count", "Projectiles", "Health"}) {
            skill.FindSlot(taken)->SetLevel(0);
        }
        base.prefsKey = "Everything";
        base.skillData = &skill;
        // At level 2 these become 12, 32, 5, 4, 6, 3, 4.5, 102 and 7. No two are equal, so reading
        // the wrong stat line shows up in the result.
        const std::pair<const char*, float> stats[] = {
            {"Damage", 10},     {"ClipSize", 30},   {"Range", 3},    {"Count", 2},      {"Cooldown", 4},
            {"Projectiles", 1}, {"Duration", 2.5f}, {"Health", 100}, {"HealthRegen", 5}};
        for (const auto& [key, value] : stats)
            base.upgradesPacks.push_back({key, key, "", "", value, 1.0f, 1});
        // Adds 2 to every stat, as each one grows by 1 per level; level 5 would turn Damage 10
        // into 15.
        base.SetLevel(2);

        const std::pair<const char*, float> talentValues[] = {
            {"Damage", 2.0f}, {"Health", 1.5f}, {"HealthRegen", 5.0f}, {"Reload", 0.25f}};
        // The count must match both the table above and the `talents` array. At level 2 the values
        // double, for example Reload 0.25 to 0.5. Holders find a talent by the bare key in the
        // pack, such as "Damage", while the talent's own key carries the "Talent" prefix.
        for (size_t i = 0; i < 4; ++i) {
            talents[i].prefKey = std::string("Talent") + talentValues[i].first;
            talents[i].valuePerLevel = talentValues[i].second;
            talents[i].SetLevel(2);
            talentHolder.talentTreeUpgradePacks.push_back({talentValues[i].first, &talents[i]});
        }
    }

    template <class H>
    H& Add() {
        // Each call makes a separate object, so several holders can stand side by side on the same
        // sources within one test.
        auto& holder = fixture.scene().CreateObject("Weapon").template AddComponent<H>();
        holder.Configure(&skill, &base, &talentHolder);
        return holder;
    }

    // Declared first, so it exists before the constructor body sets any level and is destroyed
    // after all the other members.
    testing_support::TempStore store;
    testing_support::EngineFixture fixture;
    SkillData skill;
    SkillBaseData base;
    TalentTreeUpgradeData talents[4];
    TalentTreeUpgradeDataHolder talentHolder;
};

// All the holders share one set of sources, so a difference between two results comes from the
// formulas alone. Rifle damage is (2 + 12) x 1.5 = 21, while the minigun, counting the whole
// talent, reaches (4 + 12) x 1.5 = 24.
TEST_F(HolderTest, EveryGetterFollowsItsFormula) {
    struct Case {
        const char* name;
        std::function<float()> get;
        float expected;
    };
    auto& rifle = Add<AssaultRifleDataHolder>();
    auto& minigun = Add<MiniGunDataHolder>();
    auto& snipe = Add<SnipeDataHolder>();
    auto& missile = Add<MissileLauncherDataHolder>();
    auto& molotov = Add<MolotovDataHolder>();
    auto& blade = Add<BladeDataHolder>();
    auto& drone = Add<DroneDataHolder>();
    auto& runner = Add<RunnerSkillDataLoader>();
    // T(Damage) 4, B(k) = authored base + 2, S(Damage) 1.5.
    const Case cases[] = {
        {"rifle damage: half the talent", [&] { return rifle.GetDamage(); }, (4 * 0.5f + 12) * 1.5f},
        {"minigun damage: the whole talent", [&] { return minigun.GetDamage(); }, (4 + 12) * 1.5f},
        {"minigun clip 32 x 1.3 truncated", [&] { return float(minigun.GetClipSize()); }, 41},
        {"minigun multishot untaken: default", [&] { return minigun.GetMultiShot(); }, 0},
        {"minigun ricochet 1.9 truncated", [&] { return float(minigun.GetRicochet()); }, 1},
        {"minigun reload talent", [&] { return minigun.GetReloadTalent(); }, 0.5f},
        {"sniper damage: no slot factor", [&] { return snipe.GetDamage(); }, 4 * 0.5f + 12},
        {"sniper cooldown untaken: default", [&] { return snipe.GetCooldown(); }, 2},
        {"missile damage", [&] { return missile.GetDamage(); }, 21},
        {"missile range", [&] { return missile.GetRange(); }, 5},
        {"missile count stays fractional", [&] { return missile.GetCount(); }, 4 + 1.5f},
        {"missile cooldown from the base", [&] { return missile.GetCooldown(); }, 6},
        {"molotov damage", [&] { return molotov.GetDamage(); }, 21},
        {"molotov bottles 3 + 1.5 truncated", [&] { return float(molotov.GetProjectiles()); }, 4},
        {"molotov duration", [&] { return molotov.GetDuration(); }, 4.5f},
        {"molotov cooldown", [&] { return molotov.GetCooldown(); }, 6},
        {"blade damage", [&] { return blade.GetDamage(); }, 21},
        {"blade count 4 + 1.5 truncated", [&] { return float(blade.GetBladeCount()); }, 5},
        {"blade cooldown", [&] { return float(blade.GetCooldown()); }, 6},
        {"blade duration 4.5 truncated", [&] { return float(blade.GetDuration()); }, 4},
        {"drone damage", [&] { return drone.GetDamage(); }, 21},
        {"drone count 4 + 1.5 truncated", [&] { return float(drone.GetCount()); }, 5},
        {"car health: talent + base + slot", [&] { return runner.GetHealth(); }, 3 + 102 + 20},
        {"car regeneration from the base", [&] { return runner.GetHealthRegen(); }, 7},
        {"car regeneration period cut by the talent", [&] { return runner.HealthRegenCooldown(); }, 10},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.get(), c.expected) << c.name;
}

// Changes all three sources after the holder was configured, so a value cached at that point would
// be caught. Damage goes from 21 to (4 + 15) x 2 = 38.
TEST_F(HolderTest, GettersReadTheSourcesAtEveryCall) {
    auto& rifle = Add<AssaultRifleDataHolder>();
    const float before = rifle.GetDamage();
    talents[0].SetLevel(4);                 // talent 8
    base.SetLevel(5);                       // base 15
    skill.FindSlot("Damage")->SetLevel(1);  // slot 2
    EXPECT_NE(rifle.GetDamage(), before);
    EXPECT_FLOAT_EQ(rifle.GetDamage(), (8 * 0.5f + 15) * 2);
}

TEST_F(HolderTest, TheWeaponHearsOnceAtStartThenOnEveryLearningUntilTheHolderIsGone) {
    auto& holder = Add<MolotovDataHolder>();
    int heard = 0;
    holder.UpgradeSkillValueEvent.Add(engine::Action<>([&] { ++heard; }));
    EXPECT_EQ(heard, 0) << "nothing before the holder first runs";
    // The first frame is what sends the initial notification, so a weapon that subscribes before
    // then gets its starting values without a learning.
    fixture.Frames(1);
    EXPECT_EQ(heard, 1);
    skill.Learn({}, skill, *skill.FindSlot("Projectiles"));
    skill.Learn({}, skill, *skill.FindSlot("Damage"));
    EXPECT_EQ(heard, 3) << "whichever slot changed";

    engine::Destroy(holder.gameObject());
    // Lets a frame pass so the destruction has taken effect before the handlers are checked.
    fixture.Frames(1);
    EXPECT_FALSE(skill.SkillDataChangeEvent.HasHandlers())
        << "the asset outlives the scene; no dangling handler";
    // Learning on the surviving skill must leave the count at 3, since the holder that passed the
    // event on is gone.
    skill.Learn({}, skill, *skill.FindSlot("Damage"));
    EXPECT_EQ(heard, 3);
}

TEST_F(HolderTest, AKeyTheDataLacksFailsNamingIt) {
    auto& blade = Add<BladeDataHolder>();
    // Removed after the holder was configured, so the fault can only surface when the getter looks
    // the key up.
    std::erase_if(base.upgradesPacks, [](const SkillUpgradePack& p) { return p.refrenceKey == "Duration"; });
    engine::Log::Capture log;
    try {
        (void)blade.GetDuration();
        FAIL() << "a missing stat line must not read as 0";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'Duration'"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(log.Contains("'Duration'"));
}

// The loader checks content against each holder's declared keys; a getter reading an undeclared key
// would pass that check and fail mid-run. Data with exactly the declared keys must serve every getter.
class DeclaredKeysTest : public HolderTest {
  protected:
    // Trims the shared sources to the keys the loader lists for H, then adds the holder. The tests
    // below discard the values they read: a getter that needs an undeclared key throws, and that
    // alone fails the test.
    template <class H>
    H& AddWithOnlyDeclaredKeys() {
        const DataHolderKeys* keys = FindDataHolderKeys(H::kHolderName);
        EXPECT_NE(keys, nullptr) << H::kHolderName << " is missing from the loader's list";
        // Slots, stats and talents are trimmed separately because one key, such as "Damage", can
        // occur in all three and be declared for only some of them.
        std::erase_if(skill.upgradePackSlots,
                      [&](const UpgradePackSlot& s) { return !Declared(keys->slotKeys, s.prefsKey); });
        std::erase_if(base.upgradesPacks,
                      [&](const SkillUpgradePack& p) { return !Declared(keys->statKeys, p.refrenceKey); });
        std::erase_if(talentHolder.talentTreeUpgradePacks, [&](const TalentTreeUpgradePack& p) {
            return !Declared(keys->talentKeys, p.referenceKey);
        });
        return Add<H>();
    }
    static bool Declared(std::span<const std::string_view> keys, std::string_view key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
};

TEST_F(DeclaredKeysTest, AssaultRifle) {
    (void)AddWithOnlyDeclaredKeys<AssaultRifleDataHolder>().GetDamage();
}
TEST_F(DeclaredKeysTest, MiniGun) {
    // The sum has no meaning of its own; it only calls each getter once. A getter added to a
    // holder must be added to its test here, or its keys go unchecked.
    auto& h = AddWithOnlyDeclaredKeys<MiniGunDataHolder>();
    (void)(h.GetDamage() + h.GetClipSize() + h.GetMultiShot() + h.GetRicochet() + h.GetReloadTalent());
}
TEST_F(DeclaredKeysTest, Snipe) {
    auto& h = AddWithOnlyDeclaredKeys<SnipeDataHolder>();
    (void)(h.GetDamage() + h.GetCooldown());
}
TEST_F(DeclaredKeysTest, MissileLauncher) {
    auto& h = AddWithOnlyDeclaredKeys<MissileLauncherDataHolder>();
    (void)(h.GetDamage() + h.GetRange() + h.GetCount() + h.GetCooldown());
}
TEST_F(DeclaredKeysTest, Molotov) {
    auto& h = AddWithOnlyDeclaredKeys<MolotovDataHolder>();
    (void)(h.GetDamage() + h.GetProjectiles() + h.GetDuration() + h.GetCooldown());
}
TEST_F(DeclaredKeysTest, Blade) {
    auto& h = AddWithOnlyDeclaredKeys<BladeDataHolder>();
    (void)(h.GetDamage() + h.GetBladeCount() + h.GetCooldown() + h.GetDuration());
}
TEST_F(DeclaredKeysTest, Drone) {
    auto& h = AddWithOnlyDeclaredKeys<DroneDataHolder>();
    (void)(h.GetDamage() + h.GetCount());
}
TEST_F(DeclaredKeysTest, Runner) {
    // Covers the car's health as well as both regeneration getters, which draw on different
    // sources: the amount comes from the base stat and the period from the talent.
    auto& h = AddWithOnlyDeclaredKeys<RunnerSkillDataLoader>();
    (void)(h.GetHealth() + h.GetHealthRegen() + h.HealthRegenCooldown());
}

}  // namespace
