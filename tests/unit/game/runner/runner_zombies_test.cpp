// The car among zombies: real bites through EnemyAttacker against the invincibility and down to the
// defeat, zombies clinging to the flanks, the knock-back of everything around, and the floating
// damage numbers over the zombies.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextMesh.h"
#include "game/Damageable/Car/RunnerTakeDamage.h"
#include "game/Damageable/Car/RunnerZombieDogger.h"
#include "game/Damageable/Enemies/EnemyAttacker.h"
#include "game/Damageable/Enemies/EnemyHealth.h"
#include "game/_UI/Transitions/MiniToast.h"

#include "tests/unit/game/runner/RunnerFixtures.h"

namespace {

using runner_test::CarStats;
using runner_test::RunnerWorld;

// A zombie that stands where it is put and bites whatever is within 3 units once a second.
EnemyKind& StandingKind(RunnerWorld& world, float headBoost = 0.0f) {
    // A positive boost gives the kind another name, so a test that adds both sorts has two
    // distinct kinds.
    auto kind = enemy_test::WalkerKind(headBoost > 0.0f ? "headed" : "standing");
    kind->movement = EnemyKind::Movement::Straight;
    // Zero speed keeps each zombie at its spawn point, so the distances chosen in the tests hold
    // for as long as they run.
    kind->speed = 0.0f;
    kind->attackRange = 3.0f;
    kind->headDamageBoost = headBoost;
    return world.run.AddKind(std::move(kind));
}

TEST(RunnerBiteTest, RealBitesCountOncePerInvincibilityUntilTheDefeat) {
    RunnerWorld world;
    // Longer than one bite interval and shorter than two, so every second round falls inside the
    // shield: a bite at 1 s protects until 2.5 s and swallows the round at 2 s, and the one at 3 s
    // counts again.
    world.settings.invincibilityDuration = 1.5f;
    RunnerHealth& health = world.MakeCar();
    EnemyKind& kind = StandingKind(world);
    std::vector<Enemy*> zombies;
    // Even the outer two are about 2.65 units from the origin, inside the 3-unit bite range, so
    // all three bite in the same round.
    for (float x : {-0.5f, 0.0f, 0.5f})
        zombies.push_back(&world.run.Spawn(kind, engine::Vec3(x, 0.0f, 2.6f), world.runner, 10.0f, 1.0f));
    // TakeDamageEvent also fires for bites the shield swallows, which is why this count reaches 13
    // while the health changes only three times.
    int bites = 0;
    world.runner->TakeDamageEvent.Add([&bites](DamagePack&) { ++bites; });
    world.Frames(1);
    std::vector<float> healthAt;
    // Added after the first frame, so anything reported while the objects start up stays out of
    // the list.
    health.OnHealthChanged.Add([&healthAt](float current, float) { healthAt.push_back(current); });

    float elapsed = 0.0f;
    // The 10 s cap ends the loop if the defeat never comes; the checks below then fail instead of
    // the test hanging.
    while (world.finishes.empty() && elapsed < 10.0f) {
        world.Frames(1);
        elapsed += testing_support::EngineFixture::kFrame;
    }
    // Three zombies bite together every second; a counted bite shields the car for 1.5 s, so the
    // bites of seconds 1, 3 and 5 count.
    EXPECT_EQ(healthAt, (std::vector<float>{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(world.finishes, std::vector<int>{0});
    EXPECT_NEAR(elapsed, 5.0f, 0.1f);
    // Four rounds of three; in the fifth the first bite ends the car and the other two stop at once.
    EXPECT_EQ(bites, 13);
    // Two seconds span more than one bite interval, so an attacker that had not stopped would
    // raise the count.
    world.Seconds(2.0f);
    EXPECT_EQ(bites, 13) << "nothing bites a car that is gone";
    for (Enemy* zombie : zombies) EXPECT_FALSE(zombie->GetComponent<EnemyAttacker>()->IsAttacking());
}

class RunnerDoggerTest : public ::testing::Test {
  protected:
    RunnerDoggerTest() {
        world.settings.reactChance = 100;
        // The size of a single push sideways and in angle; Expect multiplies both by the net
        // number of pushes.
        world.settings.positionChange = 0.1f;
        world.settings.rotationChanged = 2.0f;
        world.MakeCar();
        dogger = world.car->GetComponent<RunnerZombieDogger>();
        world.Frames(1);
    }

    // Flank volumes centre 1.7 units either side of the car (width 2.2, volume 1.2 wide).
    Enemy& At(EnemyKind& kind, float x, float z) {
        // Half the car (1.1) plus half a volume (0.6) gives the 1.7, so x = 1.7 or -1.7 puts a
        // zombie in the middle of a flank.
        return world.run.Spawn(kind, engine::Vec3(x, 0.0f, z), world.runner, 10.0f, 0.0f);
    }
    // `pushes` is the net effect, right clingers minus left ones: one left and two right give 1,
    // so DeltaX is 0.1 and the angle 2. A clinger that lets go must take back exactly its own
    // push, or these sums drift.
    void Expect(int pushes, size_t left, size_t right) {
        EXPECT_NEAR(world.follower->DeltaX, 0.1f * static_cast<float>(pushes), 1e-5f);
        EXPECT_NEAR(world.follower->CurrentAngle, 2.0f * static_cast<float>(pushes), 1e-4f);
        EXPECT_EQ(dogger->leftCount(), left);
        EXPECT_EQ(dogger->rightCount(), right);
    }

    RunnerWorld world;
    RunnerZombieDogger* dogger = nullptr;
};

// Follows the balance through both ways of letting go: 2 right - 1 left = 1, then 1 - 1 = 0 after
// a death on the right, then 1 - 0 = 1 once the left one has moved off.
TEST_F(RunnerDoggerTest, ClingersOnEachSideAddUpAndLetGoWhenTheyDieOrLeave) {
    EnemyKind& kind = StandingKind(world);
    Enemy& right1 = At(kind, 1.7f, -1.0f);
    At(kind, 1.7f, 1.0f);
    Enemy& left = At(kind, -1.7f, 0.0f);
    At(kind, 0.0f, 8.0f);  // nowhere near a flank
    world.Frames(3);
    Expect(1, 1, 2);

    // Far above the 10 health the zombie spawned with, so one hit kills it.
    DamagePack kill{nullptr, 100.0f};
    right1.TakeDamage(kill);
    world.Frames(2);
    Expect(0, 1, 1);

    // Moved while still alive, so only leaving the volume can release it, not a death.
    left.transform().SetPosition(engine::Vec3(-10.0f, 0.0f, 0.0f));
    world.Frames(3);
    Expect(1, 0, 1);
}

TEST_F(RunnerDoggerTest, OnlyLivingZombiesClingAndEachOnlyOnce) {
    EnemyKind& headed = StandingKind(world, 2.0f);
    At(headed, 1.7f, 0.0f);
    // A damageable that is no zombie (a barrel, say) brushing the flank.
    engine::GameObject& barrel = world.scene().CreateObject("Barrel");
    // Tag, trigger collider and damageable component are all present, so being no Enemy is what
    // keeps the barrel out of the left count.
    barrel.SetTag(RunnerZombieDogger::kDamageableTag);
    barrel.transform().SetPosition(engine::Vec3(-1.7f, 0.0f, 1.0f));
    barrel.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
    barrel.AddComponent<enemy_test::FakeTarget>("Explosive");
    EnemyKind& kind = StandingKind(world);
    // Starts alive and well outside the left flank, so it has not clung before it is marked dead.
    Enemy& dead = At(kind, -8.0f, 0.0f);
    world.Frames(3);
    Expect(1, 0, 1);

    // Setting the flag directly leaves the body in the scene, where it can still be moved onto the
    // flank.
    dead.IsAlive = false;
    dead.transform().SetPosition(engine::Vec3(-1.7f, 0.0f, 0.0f));
    world.Frames(3);
    Expect(1, 0, 1);
}

TEST_F(RunnerDoggerTest, AZombieRemovedWithoutADeathStillLetsGo) {
    EnemyKind& kind = StandingKind(world);
    Enemy& zombie = At(kind, 1.7f, 0.0f);
    world.Frames(3);
    Expect(1, 0, 1);
    // Destroyed without any damage, so the dogger cannot rely on a death to drop its clinger and
    // undo the push.
    engine::Destroy(zombie.gameObject());
    world.Frames(3);
    Expect(0, 0, 0);
}

TEST(RunnerDoggerWaveTest, EachWaveLoadRecentresTheCar) {
    RunnerWorld world;
    world.AddWaveLoop();
    world.MakeCar();
    world.Frames(30);
    // No frame runs between these values and the checks, so the reset has to happen inside the
    // LoadWaveEvent call itself.
    world.follower->DeltaX = 0.4f;
    world.follower->CurrentAngle = 8.0f;
    WaveManager::Instance()->LoadWaveEvent.Invoke();
    EXPECT_EQ(world.follower->DeltaX, 0.0f);
    EXPECT_EQ(world.follower->CurrentAngle, 0.0f);
}

TEST(RunnerKnockBackTest, PushesEveryLivingDamageableInReachHarmlessly) {
    RunnerWorld world;
    world.MakeCar();
    EnemyKind& kind = StandingKind(world);
    struct Placed {
        Enemy* zombie;
        int pushes = 0;
    };
    std::vector<Placed> placed;
    for (float z : {3.0f, 5.5f, 9.0f})
        placed.push_back({&world.run.Spawn(kind, {0.0f, 0.0f, z}, nullptr, 10.0f, 1.0f)});
    // Only 3 units away, well within reach, so being dead is the one reason it is not pushed.
    Enemy& deadOne = world.run.Spawn(kind, {0.0f, 0.0f, -3.0f}, nullptr, 10.0f, 1.0f);
    // The listeners keep references to elements of `placed`, so the vector must be complete before
    // this loop; a later push_back could move the elements and leave those references dangling.
    for (Placed& p : placed) {
        p.zombie->TakeDamageEvent.Add([&p](DamagePack& pack) {
            EXPECT_EQ(pack.Damage, 0.0f);
            EXPECT_EQ(pack.KnockbackDistance, RunnerTakeDamage::kKnockbackDistance);
            ++p.pushes;
        });
    }
    int deadPushes = 0;
    deadOne.TakeDamageEvent.Add([&deadPushes](DamagePack&) { ++deadPushes; });
    int carHits = 0;
    world.runner->TakeDamageEvent.Add([&carHits](DamagePack&) { ++carHits; });
    world.Frames(2);
    deadOne.IsAlive = false;

    // The pushes arrive during this call, so the counts are read without running another frame.
    world.car->GetComponent<RunnerTakeDamage>()->KnockBackAllEnemies();  // reach 6
    EXPECT_EQ(placed[0].pushes, 1);
    EXPECT_EQ(placed[1].pushes, 1);
    EXPECT_EQ(placed[2].pushes, 0) << "out of reach";
    EXPECT_EQ(deadPushes, 0) << "only active damageables";
    EXPECT_EQ(carHits, 0) << "the car reports itself inactive";
    // The hit was delivered, yet it carried zero damage and the health is still the spawn value.
    EXPECT_EQ(placed[0].zombie->GetComponent<EnemyHealth>()->CurrentHealth, 10.0f);
}

TEST(ZombieDamageNumbersTest, EachHitShowsAWhiteNumberAndCriticalOnesStandOut) {
    RunnerWorld world;
    world.MakeCar();
    EnemyKind& kind = StandingKind(world);
    InstallZombieDamageNumbers(world.run.assets, world.panels);
    Enemy& zombie = world.run.Spawn(kind, {4.0f, 0.0f, 4.0f}, nullptr, 100.0f, 1.0f);
    world.Frames(1);

    // The two amounts also fix the text format: 12.0 reads "12" and 30.4 reads "30", with no
    // decimals.
    DamagePack plain{nullptr, 12.0f};
    zombie.TakeDamage(plain);
    DamagePack critical{nullptr, 30.4f, true};
    zombie.TakeDamage(critical);
    // No frame has run since the hits, so the numbers are seen as they were created. The checks
    // rely on the search returning them in order of creation, plain hit first.
    std::vector<MiniToast*> toasts = engine::FindObjectsByType<MiniToast>();
    ASSERT_EQ(toasts.size(), 2u) << "one new number per hit";
    MiniToast& first = *toasts[0];
    MiniToast& second = *toasts[1];
    EXPECT_EQ(first.txtValue->text, "12");
    EXPECT_EQ(first.txtValue->color, engine::Vec4(1.0f));
    EXPECT_FALSE(first.criticalObject->activeSelf());
    // Over the head: the hit's own scatter (half a unit) plus the sideways spread (0.6) that keeps a
    // burst's numbers apart.
    EXPECT_LT(glm::distance(first.transform().position(),
                            zombie.transform().position() + engine::Vec3(0, 1.25f, 0)),
              0.5f + 0.6f + 0.01f);
    EXPECT_EQ(second.txtValue->text, "30");
    EXPECT_TRUE(second.criticalObject->activeSelf());
    EXPECT_EQ(second.txtValue->color, engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(second.transform().localScale(), engine::Vec3(MiniToast::kCriticalScale));
}

}  // namespace
