// The car's health: hits through its damageable face, the invincibility after a counted hit, armour,
// the defeat at zero health, the regeneration periods, a maximum raised mid-run, the path's speed-up
// and the running damage number.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/TextMesh.h"
#include "game/Damageable/Car/RunnerShield.h"
#include "game/Damageable/Car/RunnerTakeDamage.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/WaveManager/PathData.h"
#include "game/_UI/Transitions/MiniToast.h"

#include "tests/unit/game/runner/RunnerFixtures.h"

namespace {

using runner_test::CarStats;
using runner_test::RunnerWorld;

// Exercises RunnerHealth through the car's damageable face: a test builds a RunnerWorld, makes the
// car, runs a frame and then mixes hits with passing time. A counted hit spends armour first, then
// health, and starts an invincibility during which further hits are ignored, so tests that need
// several hits must wait between them or lift the flag. The remaining tests cover defeat,
// regeneration, a changed maximum, the path's boost and the floating numbers, which the helper
// here collects from the scene.
std::vector<MiniToast*> Toasts() {
    std::vector<MiniToast*> live;
    for (MiniToast* toast : engine::FindObjectsByType<MiniToast>())
        if (!toast->IsDestroyRequested()) live.push_back(toast);
    return live;
}

TEST(RunnerHealthTest, StartsFullAndHitsCountOncePerInvincibility) {
    RunnerWorld world;
    std::vector<std::pair<float, float>> changes;
    RunnerHealth& health = world.MakeCar();
    health.OnHealthChanged.Add([&changes](float current, float max) { changes.emplace_back(current, max); });
    world.Frames(1);
    EXPECT_FLOAT_EQ(health.MaxHealth(), 3.0f);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 3.0f);

    world.Hit(1.5f);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 1.5f);
    EXPECT_FALSE(health.CanTakeDamage) << "the counted hit starts the invincibility";
    world.Seconds(0.5f);
    world.Hit(1.5f);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 1.5f) << "ignored while invincible";
    // Calling back() on an empty vector is undefined, so the test has to stop here if no change
    // was reported.
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), std::make_pair(1.5f, 3.0f));
    EXPECT_TRUE(world.finishes.empty());
}

TEST(RunnerHealthTest, InvincibilityLastsItsDurationOnGameTime) {
    struct Case {
        float duration;
        float gap;  // game seconds between the first hit and the second
        bool secondCounts;
    };
    // Each gap misses the duration by only 0.1 s, on either side, so a timer that ignored the
    // setting would fail at least one case.
    const Case cases[] = {{1.0f, 0.9f, false}, {1.0f, 1.1f, true}, {0.25f, 0.35f, true}, {2.0f, 1.9f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", gap " << c.gap);
        // Ten health leaves room for both hits: 8 is left when both count and 9 when the second is
        // ignored.
        RunnerWorld world(CarStats{10.0f});
        // Set before MakeCar, which hands these settings to the installer.
        world.settings.invincibilityDuration = c.duration;
        RunnerHealth& health = world.MakeCar();
        world.Frames(1);
        world.Hit(1.0f);
        world.Seconds(c.gap);
        world.Hit(1.0f);
        EXPECT_FLOAT_EQ(health.CurrentHealth(), c.secondCounts ? 8.0f : 9.0f);
    }
}

TEST(RunnerHealthTest, FrozenTimeHoldsTheInvincibilityAndAHarmlessHitStartsItToo) {
    RunnerWorld world;
    RunnerHealth& health = world.MakeCar();
    world.Frames(1);
    world.Hit(0.0f);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 3.0f);
    EXPECT_FALSE(health.CanTakeDamage) << "a hit of 0 still makes the car invincible";
    engine::Time::SetTimeScale(0.0f);
    // The frames still run but game time stands still. Three seconds would be long enough to wear
    // the invincibility off if it were counted in real time.
    world.Seconds(3.0f);
    EXPECT_FALSE(health.CanTakeDamage) << "a paused game does not wear the invincibility off";
    // The scale belongs to the engine and not to the car, so it is put back before the wait that
    // has to run on game time.
    engine::Time::SetTimeScale(1.0f);
    world.Seconds(1.1f);
    EXPECT_TRUE(health.CanTakeDamage);
}

TEST(RunnerHealthTest, ArmourAbsorbsFirstAndTheShieldShowsWhileThereIsSome) {
    struct Case {
        float armour, damage, armourAfter, healthAfter;
    };
    // In the second case 1 armour takes 1 of the 1.5 damage and 0.5 reaches the health, leaving
    // 2.5. In the last, armour and damage are equal, so the shield goes out and the health stays
    // whole.
    const Case cases[] = {{2.0f, 1.5f, 0.5f, 3.0f},
                          {1.0f, 1.5f, 0.0f, 2.5f},
                          {0.0f, 1.0f, 0.0f, 2.0f},
                          {0.5f, 0.5f, 0.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "armour " << c.armour << ", damage " << c.damage);
        RunnerWorld world;
        RunnerHealth& health = world.MakeCar();
        std::vector<float> shieldChanges;
        health.ShieldChangedEvent.Add([&shieldChanges](float v) { shieldChanges.push_back(v); });
        world.Frames(1);
        engine::Transform* shield = world.car->transform().Find(kShieldName);
        ASSERT_NE(shield, nullptr);
        EXPECT_FALSE(shield->gameObject().activeSelf());
        // This raises the shield event even when the value set is 0. The third case therefore
        // counts one raise, since its hit has no armour to take, and the others count two.
        health.SetCurrentArmor(c.armour);
        EXPECT_EQ(shield->gameObject().activeSelf(), c.armour > 0.0f);

        world.Hit(c.damage);
        EXPECT_FLOAT_EQ(health.CurrentArmor(), c.armourAfter);
        EXPECT_FLOAT_EQ(health.CurrentHealth(), c.healthAfter);
        EXPECT_EQ(shield->gameObject().activeSelf(), c.armourAfter > 0.0f);
        // One raise for setting it, one for the hit that took some.
        EXPECT_EQ(shieldChanges.size(), c.armour > 0.0f ? 2u : 1u);
        ASSERT_NE(health.loadedToast(), nullptr);
        // Damage less the armour spent: 1.5 - (1 - 0) = 0.5 in the second case. In the first it is
        // 1.5 - (2 - 0.5) = 0, and a number must exist even then.
        EXPECT_FLOAT_EQ(health.loadedToast()->loadedDamage(), c.damage - (c.armour - c.armourAfter))
            << "the number shows what reached the health";
    }
    RunnerWorld world;
    RunnerHealth& health = world.MakeCar();
    health.SetCurrentArmor(-2.0f);
    EXPECT_EQ(health.CurrentArmor(), 0.0f) << "armour never goes below 0";
}

TEST(RunnerHealthTest, ZeroHealthDestroysTheCarAndEndsTheRunInDefeatOnce) {
    RunnerWorld world;
    RunnerHealth& health = world.MakeCar();
    int destroyed = 0;
    world.runner->DamageableDestroyedEvent.Add([&destroyed](IDamageable*) { ++destroyed; });
    bool carReadableAtFinish = false;
    // Joins the listener added by MakeCar, and looks at the car while the event is being raised,
    // before the frame can remove it.
    Fernwick::GameFinishedEvent::Register(
        [&](int) { carReadableAtFinish = static_cast<bool>(world.carRef); });
    world.Frames(1);
    // Shows that the car was registered in the first place, so that the empty list after its
    // defeat means something.
    ASSERT_EQ(DamageablesManager::Instance()->GetDamageable("Car").size(), 1u);

    world.Hit(1.5f);
    // Outlasts the invincibility of the first hit, so that the next one counts: 1.5 - 2 would be
    // below zero and is held at 0.
    world.Seconds(1.2f);
    world.Hit(2.0f);
    // Further bites in the same frame, before the car is gone.
    world.Hit(2.0f);
    // Lifts the invincibility by hand, so the last hit can be turned away only because the car is
    // already defeated. Without that rule the run would end twice.
    health.CanTakeDamage = true;
    world.Hit(2.0f);
    EXPECT_EQ(health.CurrentHealth(), 0.0f) << "never below 0";
    // One entry means that the run ended once, and its code 0 stands for defeat.
    EXPECT_EQ(world.finishes, std::vector<int>{0});
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(carReadableAtFinish) << "listeners may still read the car while the run ends";
    // The car leaves the manager at the moment of defeat, while its object lives on to the end of
    // the frame.
    EXPECT_TRUE(DamageablesManager::Instance()->GetDamageable("Car").empty());
    world.Frames(1);
    EXPECT_FALSE(world.carRef) << "the whole car is gone at the end of the frame";
}

TEST(RunnerHealthTest, RegeneratesOnlyAfterALostRunEveryPeriodLessTheTalent) {
    struct Case {
        float losses, regen, cooldown;
        std::vector<float> tickTimes;  // when health rises, in game seconds after the scene starts
    };
    // The first tick comes at 60 s whatever the talent. After that the period is 60 s less the
    // talent: with 20 it is 40, giving 100 and 140. With 75 it would be -15 and is held at 1 s,
    // giving 61 and 62. Three lost runs do the same as one.
    const Case cases[] = {
        {0.0f, 0.5f, 0.0f, {}},
        {1.0f, 0.5f, 0.0f, {60.0f, 120.0f}},
        {3.0f, 0.5f, 20.0f, {60.0f, 100.0f, 140.0f}},
        // A talent beyond the period itself must not make it tick every frame.
        {1.0f, 0.25f, 75.0f, {60.0f, 61.0f, 62.0f}},
    };
    constexpr float kDt = 0.05f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "losses " << c.losses << ", cooldown " << c.cooldown);
        RunnerWorld world(CarStats{3.0f, c.regen, c.cooldown});
        // The defeat count is set before the car is built, so that it is there when the health
        // starts up.
        world.loseCounter.SetValue(c.losses);
        RunnerHealth& health = world.MakeCar();
        world.Frames(1);
        // Leaves 2 below the maximum, more than the largest total of three ticks of 0.5, so no
        // tick is hidden by the cap.
        health.SetCurrentHealth(1.0f);
        EXPECT_FLOAT_EQ(health.reducedCooldown(), c.cooldown);
        std::vector<float> ticks;
        float last = health.CurrentHealth();
        // Where no tick is expected, 130 s covers two full periods. Otherwise the loop stops half
        // a second after the last expected tick, before another is due: 62.5 comes before 63.
        const float end = c.tickTimes.empty() ? 130.0f : c.tickTimes.back() + 0.5f;
        for (float t = kDt; t < end; t += kDt) {
            world.run.world.Frames(1, kDt);
            // The time comes from the engine's clock; t only bounds the loop, so its rounding does
            // not matter. A tick is accepted within two steps, 0.1 s.
            if (health.CurrentHealth() > last) ticks.push_back(engine::Time::time());
            last = health.CurrentHealth();
        }
        ASSERT_EQ(ticks.size(), c.tickTimes.size());
        for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.tickTimes[i], 2.0f * kDt) << i;
        EXPECT_FLOAT_EQ(health.CurrentHealth(), 1.0f + c.regen * static_cast<float>(ticks.size()));
    }
}

TEST(RunnerHealthTest, RegenerationStopsAtTheMaximumAndShowsANumberOnlyWhenLarge) {
    struct Case {
        float regen;
        bool shown;
    };
    for (const Case& c : {Case{0.05f, false}, Case{0.1f, false}, Case{0.75f, true}}) {
        SCOPED_TRACE(testing::Message() << "regen " << c.regen);
        RunnerWorld world(CarStats{3.0f, c.regen});
        world.loseCounter.SetValue(1.0f);
        RunnerHealth& health = world.MakeCar();
        world.Frames(1);
        // Just 0.1 below the maximum, so that a regeneration of 0.75 has to be cut off at 3. The
        // wait below allows 61 s, enough for the first tick at 60.
        health.SetCurrentHealth(2.9f);
        // Up to the first tick, then look at once: a regeneration number lives only half a second.
        for (int i = 0; i < 61 * 20 && health.CurrentHealth() == 2.9f; ++i) world.run.world.Frames(1, 0.05f);
        EXPECT_FLOAT_EQ(health.CurrentHealth(), std::min(3.0f, 2.9f + c.regen));
        const auto toasts = Toasts();
        if (c.shown) {
            ASSERT_EQ(toasts.size(), 1u);
            // The number shows the full regeneration, although only 0.1 of it fitted under the
            // maximum. A regeneration of exactly 0.1 shows nothing.
            EXPECT_EQ(toasts[0]->txtValue->text, "+0.75");
            EXPECT_EQ(toasts[0]->transform().parent(), &world.car->transform());
            const auto heal = world.panels.palette.heal;
            EXPECT_EQ(toasts[0]->txtValue->color, engine::Vec4(heal.r, heal.g, heal.b, heal.a));
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        // Another 61 s holds one more tick. At 0.05 it brings 2.95 up to 3, and the larger amounts
        // are already at the cap.
        for (int i = 0; i < 61 * 20; ++i) world.run.world.Frames(1, 0.05f);
        EXPECT_FLOAT_EQ(health.CurrentHealth(), std::min(3.0f, 2.9f + 2.0f * c.regen)) << "never above max";
    }
}

TEST(RunnerHealthTest, AMaximumRaisedMidRunAddsTheSameHealthAndALowerOneTakesIt) {
    RunnerWorld world;
    RunnerHealth& health = world.MakeCar();
    std::vector<int> raises;
    health.MaxHealthChangedEvent.Add([&raises](int n) { raises.push_back(n); });
    world.Frames(1);
    // Leaves 1.5 of 3, so that a raise which refilled the health would show as 4 and not as 2.5.
    world.Hit(1.5f);

    UpgradePackSlot& slot = *world.skill.FindSlot("Health");
    slot.SetLevel(0);  // the first step: +1
    world.skill.SkillDataChangeEvent.Invoke(engine::Vec3(0.0f), world.skill, slot);
    EXPECT_FLOAT_EQ(health.MaxHealth(), 4.0f);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 2.5f);
    // The event carries the size of the rise in whole hearts, not the new maximum.
    EXPECT_EQ(raises, std::vector<int>{1});

    slot.SetLevel(-1);  // back to nothing learned: the maximum falls by 1 and takes 1 with it
    world.skill.SkillDataChangeEvent.Invoke(engine::Vec3(0.0f), world.skill, slot);
    EXPECT_FLOAT_EQ(health.MaxHealth(), 3.0f);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 1.5f);
    EXPECT_EQ(raises.size(), 1u) << "only rises are announced";
}

TEST(RunnerHealthTest, EachCountedHitSpeedsThePathUpForTwoSeconds) {
    RunnerWorld world;
    world.AddWaveLoop();
    world.MakeCar();
    // The wave loop needs some frames before it has a path; the limit of 60 keeps a broken loop
    // from hanging the test.
    for (int i = 0; i < 60 && !WaveManager::Instance()->CurrentPath(); ++i) world.Frames(1);
    PathData* path = WaveManager::Instance()->CurrentPath();
    ASSERT_NE(path, nullptr);
    // A factor of 1 is the path's normal speed, and the last check expects it back.
    EXPECT_EQ(path->ExtraSpeed, 1.0f);
    world.Hit(0.5f);
    // The boost is read after a frame, not directly after the hit.
    world.Frames(1);
    EXPECT_EQ(path->ExtraSpeed, PathData::kBoostFactor);
    // 1.9 s stays just inside the boost, and the 0.2 s after it pass the two seconds.
    world.Seconds(1.9f);
    EXPECT_EQ(path->ExtraSpeed, PathData::kBoostFactor);
    world.Seconds(0.2f);
    EXPECT_EQ(path->ExtraSpeed, 1.0f);
}

TEST(RunnerHealthTest, HitsWhileTheNumberShowsAddUpOnIt) {
    RunnerWorld world(CarStats{10.0f});
    // Shorter than the 0.5 s between the hits, so all three count. That pause is in turn shorter
    // than the life of the number, so each hit finds it still there.
    world.settings.invincibilityDuration = 0.2f;
    RunnerHealth& health = world.MakeCar();
    world.Frames(1);
    for (float damage : {1.0f, 2.0f, 0.5f}) {
        world.Hit(damage);
        world.Seconds(0.5f);
    }
    ASSERT_EQ(Toasts().size(), 1u) << "one number on the car, updated";
    MiniToast* number = health.loadedToast();
    ASSERT_NE(number, nullptr);
    // 1 + 2 + 0.5 = 3.5 is kept as the exact total, while the text rounds it to a whole 4.
    EXPECT_FLOAT_EQ(number->loadedDamage(), 3.5f);
    EXPECT_EQ(number->txtValue->text, "4");
    EXPECT_EQ(number->DestroyDelay, RunnerHealth::kDamageToastSeconds);
    EXPECT_EQ(number->transform().parent(), &world.car->transform());
    const auto c = world.panels.palette.damage;
    EXPECT_EQ(number->txtValue->color, engine::Vec4(c.r, c.g, c.b, c.a));

    // Half a second has already passed since the last hit, so this ends well beyond the number's
    // life.
    world.Seconds(3.0f);
    EXPECT_EQ(health.loadedToast(), nullptr) << "gone 2 s after the last hit";
    // The old total of 3.5 must not come back: once the number is gone, the health lets go of it
    // and starts again from this hit.
    world.Hit(1.0f);
    ASSERT_NE(health.loadedToast(), nullptr);
    EXPECT_FLOAT_EQ(health.loadedToast()->loadedDamage(), 1.0f) << "a fresh number starts a fresh total";
}

}  // namespace
