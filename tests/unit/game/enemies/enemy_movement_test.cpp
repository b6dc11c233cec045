// Chasing and biting: the navigation mover closing in on a target on a baked floor, knock-backs, the
// straight chaser's speed cap, and the attacker's period, range and stop at its target's end.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"
#include "game/Damageable/Enemies/EnemyAttacker.h"
#include "game/Damageable/Enemies/EnemyMover.h"
#include "game/Damageable/Enemies/EnemyMoverSimple.h"
#include "game/Damageable/Enemies/EnemyMovers.h"
#include "game/Damageable/Enemies/EnemySpawnMovement.h"
#include "game/Damageable/Enemies/EnemyTargetWatch.h"
#include "game/Damageable/Enemies/ZombieDeath.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

#include "tests/unit/game/enemies/EnemyFixtures.h"
#include "tests/unit/game/world/WorldFixtures.h"

namespace {

using enemy_test::FakeTarget;
using enemy_test::ZombieWorld;

// Leaves height out, so a difference in y between a zombie on the baked floor and the car does not
// count as a gap.
float Horizontal(engine::Vec3 a, engine::Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

TEST(EnemyChaseTest, ClosesInOnTheTargetAndBitesAtItsRate) {
    ZombieWorld run;
    run.BakeFloor();
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 10.0f));
    EnemyKind& kind = run.AddKind(enemy_test::WalkerKind());
    // The last two arguments are health and damage a bite; the 4 comes back in the check of the
    // car's total. The zombie starts 20 units away from the car.
    Enemy& enemy = run.Spawn(kind, engine::Vec3(0.0f, 0.0f, -10.0f), &car, 50.0f, 4.0f);
    run.Frames(1);
    // No path segment is driving away, so nothing holds the zombie back from biting.
    EXPECT_TRUE(enemy.CanAttack);
    const float startGap = Horizontal(enemy.transform().position(), car.transform().position());

    // At speed 3 it covers about 6 units in 2 s; asking for more than 4 leaves room for getting
    // started.
    run.Seconds(2.0f);
    const float midGap = Horizontal(enemy.transform().position(), car.transform().position());
    EXPECT_LT(midGap, startGap - 4.0f) << "walks at about its speed of 3";
    EXPECT_EQ(car.hits, 0) << "out of range so far";

    // 8 s in all at speed 3 is enough for 24 units, more than the 20 at the start, so it must be
    // in range by now.
    run.Seconds(6.0f);
    ASSERT_LT(Horizontal(enemy.transform().position(), car.transform().position()), kind.attackRange);
    // Bites may have landed during the approach, so only the difference over the next 3 s is
    // compared with the rate.
    const int bitesBefore = car.hits;
    run.Seconds(3.0f);
    EXPECT_EQ(car.hits - bitesBefore, 3) << "one bite per attackSpeed second in range";
    EXPECT_FLOAT_EQ(car.total, static_cast<float>(car.hits) * 4.0f);

    car.DestroyDamageable();
    const int bitesAtEnd = car.hits;
    // Time for three more bites at the old rate, so an attacker that missed the target's end would
    // show.
    run.Seconds(3.0f);
    EXPECT_EQ(car.hits, bitesAtEnd) << "a target that ended is not bitten again";
    EXPECT_FALSE(enemy.GetComponent<EnemyAttacker>()->IsAttacking());
}

// A straight mover so slow that it bites from where it is placed, beside a target in its reach.
EnemyKind& StandingBiter(ZombieWorld& run) {
    auto kind = enemy_test::WalkerKind();
    kind->movement = EnemyKind::Movement::Straight;
    // At this speed it moves only a hundredth of a unit a second, so the distance to the target
    // hardly changes while a test runs.
    kind->speed = 0.01f;
    return run.AddKind(std::move(kind));
}

TEST(EnemyChaseTest, FirstBiteComesOnePeriodAfterTheTargetIsLoaded) {
    ZombieWorld run;
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 0.5f));
    EnemyKind& added = StandingBiter(run);
    run.Spawn(added, engine::Vec3(0.0f), &car, 10.0f, 2.0f);
    // The attack period is 1 s. Looking at 0.95 s and again at 1.05 s pins the first bite to the
    // end of that period, neither at once nor after two.
    run.Seconds(0.95f);
    EXPECT_EQ(car.hits, 0);
    run.Seconds(0.1f);
    EXPECT_EQ(car.hits, 1);
}

// A horde on one car hangs one handler on it, however many bite; zombies that go leave the others
// listening (the one moved into a leaver's place included), and at the car's end every one lets go.
TEST(EnemyChaseTest, AHordeOnOneTargetHangsOneHandlerOnItAndAllLetGoAtItsEnd) {
    ZombieWorld run;
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 0.5f));
    EnemyKind& added = StandingBiter(run);
    std::vector<Enemy*> horde;
    // Placed at x = 0, 0.2, 0.4 and 0.6 beside a car 0.5 ahead, so all four have it in reach.
    for (int i = 0; i < 4; ++i)
        horde.push_back(
            &run.Spawn(added, engine::Vec3(0.2f * static_cast<float>(i), 0.0f, 0.0f), &car, 10.0f, 1.0f));
    run.Frames(2);
    const EnemyTargetWatch& watch = EnemyTargetWatch::Instance();
    // The car's event has one entry, the watch's own, while the watch keeps count of the four
    // attackers behind it.
    EXPECT_EQ(car.DamageableDestroyedEvent.Count(), 1u);
    EXPECT_EQ(watch.WatcherCount(car), 4u);

    // The first leaves (the last takes its place), then the one that moved, then one more.
    for (size_t leaver : {0u, 3u, 1u}) {
        engine::Destroy(horde[leaver]->gameObject());
        // Cleared because the object is gone after the next frame and the pointer must not be used
        // again.
        horde[leaver] = nullptr;
        run.Frames(1);
    }
    EXPECT_EQ(watch.WatcherCount(car), 1u);
    EXPECT_EQ(car.DamageableDestroyedEvent.Count(), 1u);
    EnemyAttacker& left = *horde[2]->GetComponent<EnemyAttacker>();
    EXPECT_TRUE(left.IsAttacking());

    // The checks follow with no frame between, so letting go has to happen while the event is
    // being raised, including the watch taking its own handler off.
    car.DestroyDamageable();
    EXPECT_FALSE(left.IsAttacking()) << "the last zombie bites on at a target that ended";
    EXPECT_EQ(watch.WatcherCount(car), 0u);
    EXPECT_EQ(car.DamageableDestroyedEvent.Count(), 0u) << "the watch still hangs on the ended target";
}

// The cases cover decoration or not, crossed with both kinds of movement. GoogleTest builds the
// test's name from the name field, so it must be unique and hold only letters, digits and
// underscores.
struct DeathCase {
    const char* name;
    bool decor;
    EnemyKind::Movement movement;
};

class ZombieDeathTest : public ::testing::TestWithParam<DeathCase> {};

// A decoration is never announced, yet its own parts must hear its death like anyone's.
TEST_P(ZombieDeathTest, ADeadZombieStopsFallsAndStopsBeingHit) {
    const DeathCase& c = GetParam();
    ZombieWorld run;
    run.BakeFloor();
    // Only 1 unit away and in reach, so a zombie that went on attacking after its death would bite
    // within the 2 s below.
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 1.0f));
    auto kind = enemy_test::WalkerKind();
    kind->isDecor = c.decor;
    kind->movement = c.movement;
    EnemyKind& added = run.AddKind(std::move(kind));
    Enemy& enemy = run.Spawn(added, engine::Vec3(0.0f), &car, 5.0f, 1.0f);
    // One frame lets the zombie start up, yet it is far short of the attack period, so no bite can
    // land before the kill.
    run.Frames(1);
    DamagePack kill{nullptr, 10.0f};
    enemy.TakeDamage(kill);
    const engine::Vec3 at = enemy.transform().position();
    // The enemy is still read after this wait, so Enemy::kDestroyDelay has to be longer than 2 s.
    run.Seconds(2.0f);
    EXPECT_EQ(car.hits, 0);
    // Straight kinds have no EnemyMover, so for them the lookup gives null and this check is
    // passed over.
    if (auto* mover = enemy.GetComponent<EnemyMover>()) EXPECT_FALSE(mover->IsFollowing());
    EXPECT_LT(glm::distance(enemy.transform().position(), at), 1e-3f) << "stays where it fell";
    EXPECT_TRUE(enemy.GetComponent<ZombieDeath>()->HasFallen());
    for (engine::Collider* collider : enemy.gameObject().GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(collider->enabled()) << collider->gameObject().name() << " still takes shots";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZombieDeathTest,
                         ::testing::Values(DeathCase{"Walker", false, EnemyKind::Movement::NavMesh},
                                           DeathCase{"StraightChaser", false, EnemyKind::Movement::Straight},
                                           DeathCase{"Decoration", true, EnemyKind::Movement::NavMesh},
                                           DeathCase{"StraightDecoration", true,
                                                     EnemyKind::Movement::Straight}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected push is measured backwards along the zombie's facing; it equals the distance only
// where the kind takes knock-backs.
struct KnockBackCase {
    const char* name;
    bool applyKnockBack;
    float distance;
    float expectedPush;
};

class KnockBackTest : public ::testing::TestWithParam<KnockBackCase> {};

TEST_P(KnockBackTest, PushesBackAlongItsFacing) {
    const KnockBackCase& c = GetParam();
    ZombieWorld run;
    run.BakeFloor();
    auto kind = enemy_test::WalkerKind();
    kind->applyKnockBack = c.applyKnockBack;
    EnemyKind& added = run.AddKind(std::move(kind));
    // No target: it strolls at speed 1, slow enough to tell a push from a stroll.
    Enemy& enemy = run.Spawn(added, engine::Vec3(0.0f), nullptr, 50.0f, 1.0f);
    run.Frames(2);
    auto* agent = enemy.GetComponent<engine::NavMeshAgent>();
    // Stopped so that strolling adds nothing to the measured distance. The agent stays enabled,
    // which lets the last check see that the push put it back on.
    agent->SetIsStopped(true);
    run.Frames(1);
    const engine::Vec3 start = enemy.transform().position();
    // Read before the hit, so the push is measured against the facing the zombie had when it was
    // struck.
    const engine::Vec3 back = -enemy.transform().forward();

    // No damage, only a distance in the last field, so the zombie lives and any movement comes
    // from the push.
    DamagePack push{nullptr, 0.0f, false, c.distance};
    enemy.TakeDamage(push);
    run.Seconds(EnemyMover::kKnockBackDuration + 0.05f);
    const engine::Vec3 moved = enemy.transform().position() - start;
    // The dot product keeps only the part of the movement along the backward direction: about 2.5
    // when pushed, 0 for an immune kind or a push without distance.
    EXPECT_NEAR(glm::dot(moved, back), c.expectedPush, 0.05f);
    EXPECT_TRUE(agent->enabled()) << "the agent is back on after the push";
}

INSTANTIATE_TEST_SUITE_P(Cases, KnockBackTest,
                         ::testing::Values(KnockBackCase{"Pushed", true, 2.5f, 2.5f},
                                           KnockBackCase{"Immune", false, 2.5f, 0.0f},
                                           KnockBackCase{"NoDistance", true, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyChaseTest, ASecondKnockBackRestartsFromWhereTheZombieStands) {
    ZombieWorld run;
    run.BakeFloor();
    EnemyKind& kind = run.AddKind(enemy_test::WalkerKind());
    Enemy& enemy = run.Spawn(kind, engine::Vec3(0.0f), nullptr, 50.0f, 1.0f);
    run.Frames(2);
    enemy.GetComponent<engine::NavMeshAgent>()->SetIsStopped(true);
    run.Frames(1);
    const engine::Vec3 start = enemy.transform().position();
    const engine::Vec3 back = -enemy.transform().forward();
    DamagePack push{nullptr, 0.0f, false, 2.0f};
    enemy.TakeDamage(push);
    // Short enough to catch the first push under way, which the two ASSERTs below confirm before
    // the second one is given.
    run.Frames(4);
    const float partway = glm::dot(enemy.transform().position() - start, back);
    ASSERT_GT(partway, 0.0f);
    ASSERT_LT(partway, 2.0f);
    enemy.TakeDamage(push);
    // Has to outlast EnemyMover::kKnockBackDuration, since the second push must be finished when
    // it is measured.
    run.Seconds(0.3f);
    // The second push runs its full 2 units from where it began. With 0.8 covered, for example,
    // the end is at 2.8, not at 2 and not at the 4 of two whole pushes.
    EXPECT_NEAR(glm::dot(enemy.transform().position() - start, back), partway + 2.0f, 0.05f);
}

TEST(EnemyChaseTest, StraightChaserAcceleratesUpToTheCap) {
    struct Case {
        float baseSpeed;
        float speedOverTime;
        float expectedAfterTwoSeconds;
    };
    // The speed is base + gain * time, held to a cap of 5: 7 is cut to 5 at once, 2 + 1 * 2 gives
    // 4, and 4 + 2 * 2 = 8 is cut to 5.
    for (const Case& c : {Case{7.0f, 0.0f, 5.0f}, Case{2.0f, 1.0f, 4.0f}, Case{4.0f, 2.0f, 5.0f}}) {
        ZombieWorld run;
        // Even at the cap a chaser covers only about 15 units in the 3 s of this test, so arriving
        // at the car cannot slow it.
        FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 100.0f));
        auto kind = enemy_test::WalkerKind();
        kind->movement = EnemyKind::Movement::Straight;
        kind->speed = c.baseSpeed;
        kind->speedOverTime = c.speedOverTime;
        EnemyKind& added = run.AddKind(std::move(kind));
        Enemy& enemy = run.Spawn(added, engine::Vec3(0.0f), &car, 10.0f, 1.0f);
        run.Seconds(2.0f);
        auto* mover = enemy.GetComponent<EnemyMoverSimple>();
        EXPECT_NEAR(mover->currentSpeed(), c.expectedAfterTwoSeconds, 0.05f) << "base " << c.baseSpeed;
        EXPECT_TRUE(enemy.CanAttack) << "a straight chaser bites from the start";
        const float z = enemy.transform().position().z;
        // Sixty frames make one second, so the distance covered may not exceed the top speed
        // itself.
        run.Frames(60);
        EXPECT_LE(enemy.transform().position().z - z, EnemyMoverSimple::kMaxSpeed + 1e-3f);
    }
}

TEST(EnemyChaseTest, StraightChaserDoesNotOvershootItsTarget) {
    ZombieWorld run;
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 1.0f));
    auto kind = enemy_test::WalkerKind();
    kind->movement = EnemyKind::Movement::Straight;
    kind->speed = 5.0f;
    EnemyKind& added = run.AddKind(std::move(kind));
    Enemy& enemy = run.Spawn(added, engine::Vec3(0.0f), &car, 10.0f, 1.0f);
    // At speed 5 the car is reached after about 0.2 s. The rest of the second gives a mover that
    // steps past its target time to show it.
    run.Seconds(1.0f);
    EXPECT_LT(glm::distance(enemy.transform().position(), car.transform().position()), 1e-4f);
}

// A wave manager with one long straight segment loaded and driving.
class TrailingTest : public ::testing::Test {
  protected:
    TrailingTest() {
        // Kept by the fixture because current holds only a raw pointer to it.
        chapter = world_test::StraightChapter(1, 200.0f, 5.0f);
        current.chapterData = chapter.get();
        auto& waves = run.scene().CreateObject("WaveManager").AddComponent<WaveManager>();
        // Set before the first frame runs, so the manager has its chapter when it starts.
        waves.currentChapterData = &current;
        run.BakeFloor();
        // Gives the manager time to load the segment and set off, so a test begins with a path
        // already driving.
        run.Seconds(0.2f);
    }
    // Dereferences the current path without a check, so it may only be used while one is loaded.
    PathData& Path() { return *WaveManager::Instance()->CurrentPath(); }

    ZombieWorld run;
    std::unique_ptr<LoadedChapterData> chapter;
    CurrentChapterData current;
};

TEST_F(TrailingTest, TrailsHarmlesslyUntilThePathHalts) {
    ASSERT_NE(WaveManager::Instance()->CurrentPath(), nullptr);
    // A seed whose draws give a full trailing phase (the skip comes 2 times in 101).
    engine::Random::SeedAll(7);
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 2.0f));
    EnemyKind& kind = run.AddKind(enemy_test::WalkerKind());
    Enemy& enemy = run.Spawn(kind, engine::Vec3(0.0f, 0.0f, 1.0f), &car, 50.0f, 4.0f);
    int biteAnimations = 0;
    // Counts the attack event apart from the car's hits, because a trailing zombie plays its bite
    // without doing damage.
    enemy.GetComponent<EnemyAttacker>()->EnemyAttackEvent.Add([&biteAnimations] { ++biteAnimations; });
    auto* mover = enemy.GetComponent<EnemyMover>();

    // Still within the trailing time for this seed; the run's end test below finds a zombie closed
    // in after 15 s.
    run.Seconds(9.0f);
    EXPECT_FALSE(enemy.CanAttack);
    EXPECT_EQ(car.hits, 0) << "no damage while trailing";
    EXPECT_GT(biteAnimations, 0) << "the bite still shows when in range";
    EXPECT_GE(mover->followDistance(), 1.0f) << "keeps a distance behind the target";

    FakeTarget& wall = run.scene().CreateObject("Wall").AddComponent<FakeTarget>("Building");
    // An obstacle on the path is what halts it, and the halt must release the zombie although its
    // trailing time is not up.
    Path().obstacles.push_back(DamageableRef(&wall));
    run.Frames(2);
    EXPECT_TRUE(enemy.CanAttack) << "a halted path ends the trailing at once";
    EXPECT_FLOAT_EQ(mover->followDistance(), 0.0f);
    EXPECT_EQ(mover->followOffset(), engine::Vec3(0.0f));
}

TEST_F(TrailingTest, SpawnMovementRidesTheProgressPoint) {
    auto& rider = run.scene().CreateObject("Rider").AddComponent<EnemySpawnMovement>();
    // Checked before any frame runs, so the rider has to find the current path while the component
    // is being added.
    EXPECT_EQ(rider.path(), &Path());
    const engine::Transform& pointer = Path().progressPointer->transform();
    run.Seconds(1.0f);
    ASSERT_GT(pointer.position().z, 2.0f) << "the segment is being driven";
    // The path moves its pointer at the end of the frame; the rider takes it up in the next frame's updates.
    for (int frame = 0; frame < 3; ++frame) {
        // Copied by value, since pointer refers to the live transform and will have moved on by
        // the time of the comparison. The rider is expected where the pointer was one frame
        // earlier.
        const engine::Vec3 position = pointer.position();
        const engine::Vec3 forward = pointer.forward();
        run.Frames(1);
        EXPECT_LT(glm::distance(rider.transform().position(), position), 1e-4f);
        EXPECT_LT(glm::distance(rider.transform().forward(), forward), 1e-4f);
    }
}

// The run's end halts every mover: one still trailing in its own update, one closed in and one dead
// among the scene's movers, where they wait with no update of their own, and a straight chaser.
TEST_F(TrailingTest, TheRunsEndHaltsTrailingClosedInAndDeadMoversAlike) {
    // The same seed as above and again before the first spawn, so that the phases below come out
    // the same in every run.
    engine::Random::SeedAll(7);
    FakeTarget& car = run.MakeCar(engine::Vec3(0.0f, 0.0f, 2.0f));
    EnemyKind& kind = run.AddKind(enemy_test::WalkerKind());
    Enemy& early = run.Spawn(kind, engine::Vec3(0.0f, 0.0f, 1.0f), &car, 50.0f, 4.0f);
    Enemy& doomed = run.Spawn(kind, engine::Vec3(2.0f, 0.0f, 1.0f), &car, 50.0f, 4.0f);
    // Long enough for the first zombies to finish trailing and close in, which brings their movers
    // into the scene's list.
    run.Seconds(15.0f);
    ASSERT_TRUE(early.CanAttack) << "closed in after its trailing time";
    // Ended but not yet removed, so its mover must still be in the list until the object itself
    // goes after Enemy::kDestroyDelay.
    doomed.DestroyDamageable();
    run.Frames(2);
    EnemyMovers& movers = run.scene().Service<EnemyMovers>();
    ASSERT_EQ(movers.size(), 2u) << "the closed-in one and the dead one wait among the scene's movers";
    run.Seconds(Enemy::kDestroyDelay + 0.1f);
    EXPECT_EQ(movers.size(), 1u) << "the dead one left the list when its object went";

    // Spawned only now, so that a second later it is still trailing while the first zombie has
    // long closed in.
    Enemy& late = run.Spawn(kind, engine::Vec3(-2.0f, 0.0f, 1.0f), &car, 50.0f, 4.0f);
    auto straightKind = enemy_test::WalkerKind("straight");
    straightKind->movement = EnemyKind::Movement::Straight;
    straightKind->speed = 0.5f;
    // More than 20 units from the car at a speed of 0.5, so it is still on its way when the run
    // ends and a failure to halt would show as movement.
    Enemy& straight =
        run.Spawn(run.AddKind(std::move(straightKind)), engine::Vec3(4.0f, 0.0f, -20.0f), &car, 50.0f, 4.0f);
    run.Seconds(1.0f);
    ASSERT_FALSE(late.CanAttack) << "still trailing";

    // These zombies come straight from run.Spawn and not from a crowd spawner, so the event halts
    // them without ending them and they can still be read below.
    Fernwick::GameFinishedEvent::Invoke(0);
    run.Frames(1);
    // A halted mover leaves the list even though its zombie lives on.
    EXPECT_EQ(movers.size(), 0u);
    for (Enemy* enemy : {&early, &late}) {
        auto* mover = enemy->GetComponent<EnemyMover>();
        EXPECT_TRUE(mover->IsHalted());
        EXPECT_FALSE(mover->IsFollowing());
        EXPECT_TRUE(mover->agent->isStopped());
        EXPECT_FALSE(mover->anim->GetBool("Moving"));
    }
    const engine::Vec3 earlyAt = early.transform().position(), lateAt = late.transform().position();
    const engine::Vec3 straightAt = straight.transform().position();
    // Moves the target away so that there is something to chase again; a zombie already at the car
    // would stand still even without being halted.
    car.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 20.0f));
    run.Seconds(1.0f);
    // Compared exactly, with no tolerance, as a halted mover may not drift at all.
    EXPECT_EQ(early.transform().position(), earlyAt) << "the crowd stands where it is";
    EXPECT_EQ(late.transform().position(), lateAt);
    EXPECT_EQ(straight.transform().position(), straightAt) << "and so does a straight chaser";
}

}  // namespace
