// The assault rifle on a car: one bullet every 0.25 s while an active damageable is in its area, none
// while there is none, damage from its holder (re-read on upgrades), and silence after the run ends.
// The in-range list it shares with the sniper: one entry per entering, one removed per exit or death.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/Utilities/EnumerableExtension.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/Weapons/AssaultRifle/AssaultRifle.h"
#include "game/Weapons/AssaultRifle/AssaultRiflePrefab.h"
#include "game/Weapons/WeaponParts.h"

#include "tests/unit/game/weapons/core_fixtures.h"

namespace {

using weapons_test::Target;

// Each test gets a fresh world with the rifle already mounted. The test then places targets and
// runs the world forward, and reads the results from the hits each target recorded.
class AssaultRifleTest : public ::testing::Test {
  protected:
    // The members are ready before this body runs, so the prefab can take its skill refs from
    // `gun` and its looks from `looks`. The rifle is instantiated under a mount 1.6 above the
    // car's origin, and `rifle` only points at the component on that instance.
    AssaultRifleTest() {
        engine::GameObject& car = world.MakeCar();
        engine::GameObject& mount = world.scene().CreateObject("Mount", &car.transform());
        mount.transform().SetLocalPosition({0, 1.6f, 0});
        rifle = engine::Instantiate(MakeAssaultRiflePrefab(gun.refs(), *looks), &mount.transform())
                    .GetComponent<AssaultRifle>();
    }
    /// Intervals between consecutive hits on `target`.
    static std::vector<double> Intervals(const Target& target) {
        std::vector<double> out;
        // Starting at 1 pairs each hit with the one before it, so n hits give n - 1 gaps, and none
        // or one give an empty list. Hits at 0.1, 0.35 and 0.6 yield 0.25 and 0.25.
        for (size_t i = 1; i < target.hits.size(); ++i)
            out.push_back(target.hits[i].time - target.hits[i - 1].time);
        return out;
    }

    std::unique_ptr<WeaponLooks> looks = weapons_test::ShippedLooks();
    weapons_test::GunSkill gun{"Assault Rifle"};
    SkillDataHolder registry;
    // Last, so the scene goes before the assets its components point at.
    weapons_test::World world;
    AssaultRifle* rifle = nullptr;
};

TEST_F(AssaultRifleTest, OneActiveZombieInRangeIsShotEveryQuarterSecondForTheHoldersDamage) {
    Target& zombie = world.MakeTarget("zombie", {0, 1, 8});
    world.Seconds(2.0f);
    // Two seconds hold eight intervals of 0.25 s. Asking for seven hits leaves slack for the first
    // contact, and stopping here on failure keeps `front()` off an empty list.
    ASSERT_GE(zombie.hits.size(), 7u);
    for (double gap : Intervals(zombie)) EXPECT_NEAR(gap, AssaultRifle::kShotInterval, 1e-3);
    EXPECT_FLOAT_EQ(zombie.hits.front().damage, 25.0f) << "(10 × 0.5 + 20) × 1";
    EXPECT_EQ(rifle->targets().entries().size(), 1u);
    EXPECT_NE(world.scene().objects().size(), 0u);
}

TEST_F(AssaultRifleTest, ItWaitsForAnActiveTargetAndNeverShootsIntoEmptySpace) {
    world.Seconds(1.0f);
    Target& zombie = world.MakeTarget("zombie", {1, 1, 6});
    // Switched off before any frame runs, so the rifle has no moment in which it could see this
    // zombie active.
    zombie.active = false;
    // Active but 40 ahead, which is beyond the attack area. It covers range on its own, as the
    // zombie covers activity.
    Target& outside = world.MakeTarget("far away", {0, 1, 40});
    world.Seconds(1.0f);
    EXPECT_TRUE(zombie.hits.empty()) << "listed but not active: the rifle waits";
    EXPECT_TRUE(outside.hits.empty());
    const double activated = engine::Time::time();
    zombie.active = true;
    // Two frames last about 0.033 s, far less than the 0.25 s interval, so exactly one bullet
    // fits. The 1.5-frame limit below is 0.025 s, so a rifle that slept through whole intervals
    // while idle would normally miss it.
    world.Frames(2);
    ASSERT_EQ(zombie.hits.size(), 1u);
    EXPECT_LE(zombie.hits[0].time - activated, 1.5 / 60.0) << "the first shot follows at once";
}

TEST_F(AssaultRifleTest, ADamageUpgradeChangesTheNextBullet) {
    Target& zombie = world.MakeTarget("zombie", {0, 1, 8});
    world.Seconds(0.6f);
    // The count doubles as an index: `hits[before - 1]` is the last bullet fired with the old
    // damage and `hits[before]` is the first one fired after the upgrade.
    const size_t before = zombie.hits.size();
    // Only the skill holder is changed and the rifle is not told, so the new damage can reach it
    // only if it reads the holder again.
    gun.Learn(registry, "Damage");
    world.Seconds(0.6f);
    ASSERT_GT(zombie.hits.size(), before);
    EXPECT_FLOAT_EQ(zombie.hits[before - 1].damage, 25.0f);
    EXPECT_FLOAT_EQ(zombie.hits[before].damage, 37.5f) << "(10 × 0.5 + 20) × 1.5";
    EXPECT_FLOAT_EQ(rifle->damage(), 37.5f);
}

TEST_F(AssaultRifleTest, ADeadZombieLeavesTheListAndTheRunsEndSilencesTheRifleForGood) {
    Target& first = world.MakeTarget("first", {0, 1, 8});
    world.Seconds(0.5f);
    // No frame runs between this call and the two checks on the list and the registration, so both
    // must be undone during the death announcement itself, not on a later update.
    first.DestroyDamageable();
    const size_t firstHits = first.hits.size();
    EXPECT_TRUE(rifle->targets().entries().empty());
    EXPECT_EQ(first.DamageableDestroyedEvent.Count(), 0u) << "its registration went with it";
    // Half a second covers two shot intervals, enough for a rifle that still held the dead target
    // to hit it again.
    world.Seconds(0.5f);
    EXPECT_EQ(first.hits.size(), firstHits);

    Target& second = world.MakeTarget("second", {-1, 1, 5});
    world.Seconds(0.5f);
    // Proves that the rifle was really shooting this target. Without it, the silence checked below
    // could pass simply because the target was out of reach.
    ASSERT_FALSE(second.hits.empty());
    Fernwick::GameFinishedEvent::Invoke(1);
    // Checked before another frame runs: the event handler must stop the firing at once. The two
    // seconds that follow would otherwise bring about eight more hits.
    EXPECT_FALSE(rifle->IsFiring());
    const size_t secondHits = second.hits.size();
    world.Seconds(2.0f);
    EXPECT_EQ(second.hits.size(), secondHits);
}

TEST_F(AssaultRifleTest, TheAttackAreaRidesWithTheCarAndTheGunTurnsToItsTarget) {
    Target& zombie = world.MakeTarget("zombie", {-4, 1, 8});
    world.Frames(1);
    SimpleTrigger* area = rifle->trigger.Get();
    ASSERT_NE(area, nullptr);
    // The area's parent is the runner's own transform, not the mount that the rifle was
    // instantiated under.
    EXPECT_EQ(area->transform().parent(), &Runner::Instance()->transform());
    world.Seconds(0.3f);
    ASSERT_FALSE(zombie.hits.empty());
    const engine::Vec3 facing = rifle->graphic.Get()->transform().forward();
    // Seen from x 0, z 0, the level direction to (-4, 8) has x = -4 / √80, about -0.45. The -0.3
    // limit allows for an unfinished turn or a small offset, while a gun still facing straight
    // ahead has x = 0 and fails.
    EXPECT_LT(facing.x, -0.3f) << "turned toward the zombie on the left";
}

using weapons_test::World;

// Drives the list by hand with colliders and runs no frames, so each entry comes from a call made
// here and not from physics contacts.
TEST(WeaponTargetsTest, OneEntryPerEnteringOneRemovedPerExitOrDeath) {
    World world;
    Target& zombie = world.MakeTarget("zombie", {0, 0, 0});
    Target& other = world.MakeTarget("other", {3, 0, 0});
    engine::GameObject& plain = world.scene().CreateObject("plain");
    auto& plainCollider = plain.AddComponent<engine::SphereCollider>(0.5f);
    auto& zombieCollider = *zombie.GetComponent<engine::Collider>();
    auto& otherCollider = *other.GetComponent<engine::Collider>();

    WeaponTargets targets;
    targets.OnEnter(zombieCollider);
    // A second enter of the same collider is not merged with the first. The list holds zombie,
    // zombie and other, which makes three entries.
    targets.OnEnter(zombieCollider);
    targets.OnEnter(otherCollider);
    targets.OnEnter(plainCollider);  // not tagged: ignored
    EXPECT_EQ(targets.entries().size(), 3u);

    std::map<std::string, int> picks;
    // Each pick is dereferenced, which needs at least one active entry; both targets are active
    // here. Over 3000 picks the standard deviation of the zombie's share is about 0.009, so a
    // tolerance of 0.05 does not fail by bad luck.
    for (int i = 0; i < 3000; ++i) ++picks[targets.PickActive()->SceneObject().name()];
    EXPECT_NEAR(picks["zombie"] / 3000.0, 2.0 / 3.0, 0.05) << "listed twice, chosen twice as often";

    // One exit takes away just one of the zombie's two entries. The listener count of 1 afterwards
    // shows that death registrations are held per entry, not per target.
    targets.OnExit(zombieCollider);
    EXPECT_EQ(targets.entries().size(), 2u);
    EXPECT_EQ(zombie.DamageableDestroyedEvent.Count(), 1u);
    other.active = false;
    // Repeated because a single random pick could land on the zombie by chance even if inactive
    // entries were not skipped.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(targets.PickActive(), &zombie) << "inactive ones are skipped";
    // The zombie's last entry goes with its death. `other` never left but is inactive, so a list
    // can have entries and still offer nothing to pick.
    zombie.DestroyDamageable();
    EXPECT_FALSE(targets.AnyActive());
    EXPECT_EQ(targets.PickActive(), nullptr);
    // Clearing must also drop the death registrations, otherwise a target that outlives the list
    // would still call back into it.
    targets.Clear();
    EXPECT_EQ(other.DamageableDestroyedEvent.Count(), 0u);
    EXPECT_TRUE(targets.entries().empty());
}

// A target removed with no death announced (a scene object destroyed outright) keeps its entry: the
// pick must see it gone, not reach into the freed zombie, and a zombie made later must not take its place.
TEST(WeaponTargetsTest, AnEntryWhoseTargetWasRemovedIsNeverPicked) {
    World world;
    Target& kept = world.MakeTarget("kept", {0, 0, 0});
    Target& removed = world.MakeTarget("removed", {3, 0, 0});
    WeaponTargets targets;
    targets.OnEnter(*removed.GetComponent<engine::Collider>());
    targets.OnEnter(*kept.GetComponent<engine::Collider>());
    world.scene().Destroy(removed.gameObject());
    // The frame lets the destruction finish before `later` is created in the same place.
    world.Frames(1);
    // `later` never enters the list, so a pick that returned it could only come from the stale
    // entry.
    Target& later = world.MakeTarget("later", {3, 0, 0});
    EXPECT_EQ(targets.entries().size(), 2u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(targets.PickActive(), &kept);
    // With `kept` inactive, the stale entry is the only other one left, so a true answer here
    // could come from nothing else.
    kept.active = false;
    EXPECT_FALSE(targets.AnyActive()) << "the removed entry does not stand for " << later.name();
    EXPECT_EQ(targets.PickActive(), nullptr);
    targets.Clear();
}

}  // namespace

// A weapon's random target is part of the seeded run: the pick, and what it takes from the simulation
// stream, must be those of shuffling the active entries and taking the first.
TEST(WeaponTargetsTest, ARandomPickIsTheFirstOfAShuffleOfTheActiveEntries) {
    struct Case {
        uint64_t seed;
        std::vector<bool> active;  // one target per entry, in entering order
    };
    const Case cases[] = {
        {1, {true}},
        {7, {true, true, true, true, true}},
        {7, {false, true, false, true, true, false}},
        {42, {true, false, false, false}},
        {99, {false, false, true}},
        {123456789, {true, true, true, true, true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        World world;
        WeaponTargets targets;
        std::vector<IDamageable*> active;
        for (size_t i = 0; i < c.active.size(); ++i) {
            Target& target = world.MakeTarget("t" + std::to_string(i), {static_cast<float>(i) * 2.0f, 0, 0});
            target.active = c.active[i];
            targets.OnEnter(*target.GetComponent<engine::Collider>());
            // Filled in entering order, because the outcome of a shuffle depends on the order of
            // its input. The pattern {false, true, false, true, true, false} gives t1, t3, t4.
            if (target.active) active.push_back(&target);
        }
        for (int draw = 0; draw < 5; ++draw) {
            engine::Random::SeedAll(c.seed + static_cast<uint64_t>(draw));
            IDamageable* const expected = Fernwick::EnumerableExtension::PickRandom(active);
            // The next key serves as a fingerprint of the stream's position. Had the pick used
            // more or fewer draws than the shuffle, the key read after it would differ, and so
            // would later random results in a seeded run.
            const uint32_t expectedNext = engine::Random::Sim().Key();
            // Seeded again with the same value so that the pick starts from the same stream state
            // as the reference shuffle.
            engine::Random::SeedAll(c.seed + static_cast<uint64_t>(draw));
            EXPECT_EQ(targets.PickActive(), expected) << "seed " << c.seed << ", draw " << draw;
            EXPECT_EQ(engine::Random::Sim().Key(), expectedNext)
                << "seed " << c.seed << ": the pick took as many draws as the shuffle";
        }
        targets.Clear();
    }
}
