// A zombie's numbers and life: health and damage scaling by chapter progress and wave, the late-load
// rule, hits, the kill (counted once, decorations never), body-part boosts, the health bar and the
// bite blend of the attack layer.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/Damageable/Enemies/EnemyAnimationManager.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"
#include "game/Damageable/Enemies/EnemyAttacker.h"
#include "game/Damageable/Enemies/EnemyData.h"
#include "game/Damageable/Enemies/EnemyDataRandomizer.h"
#include "game/Damageable/Enemies/EnemyHealth.h"
#include "game/Damageable/Enemies/EnemyHealthUI.h"
#include "game/Damageable/Enemies/EnemyPart.h"
#include "game/Damageable/Enemies/ZombieDeath.h"
#include "game/Fernwick/GameResources/Cash.h"

#include "tests/unit/game/enemies/EnemyFixtures.h"

namespace {

using enemy_test::FakeTarget;
using enemy_test::ZombieWorld;

// One row of the scaling table: chapter, round and multiplier go in, health and damage are the
// results expected. Rows are filled by position, so a field put in the middle would shift the
// numbers of every row.
struct ScalingCase {
    int chapter;
    int round;
    float multiplier;
    float health;
    float damage;
};

// Growth by chapter is added to the base first, then the sum is multiplied by the growth per wave.
// For the row {2, 3, 1.5} health is (100 + 2 * 20) * (1 + 3 * 0.5) * 1.5 = 525, and damage is (10
// + 2 * 5) * (1 + 3 * 0.1) = 26. The rows with a zero chapter or wave check each kind of growth by
// itself.
TEST(EnemyDataTest, HealthAndDamageScaleByChapterProgressAndWave) {
    EnemyData data;
    data.baseHealth = 100.0f;
    data.healthPerWorld = 20.0f;
    data.healthPerRound = 0.5f;
    data.baseDamage = 10.0f;
    data.damagePerWorld = 5.0f;
    data.damagePerRound = 0.1f;
    const std::vector<ScalingCase> cases = {
        {0, 0, 1.0f, 100.0f, 10.0f}, {2, 3, 1.0f, 350.0f, 26.0f},  // (100 + 40) * 2.5; (10 + 10) * 1.3
        {2, 3, 1.5f, 525.0f, 26.0f},                               // the multiplier scales health only
        {0, 4, 1.0f, 300.0f, 14.0f},                               // waves alone
        {5, 0, 0.5f, 100.0f, 35.0f},                               // chapters alone, halved health
    };
    for (const ScalingCase& c : cases) {
        // The wave goes first and the chapter last, the reverse of the row's order. Both are ints,
        // so a swap would compile and show only as wrong numbers.
        EXPECT_FLOAT_EQ(data.CalculateHealth(c.round, c.multiplier, c.chapter), c.health)
            << "chapter " << c.chapter << " wave " << c.round;
        EXPECT_FLOAT_EQ(data.CalculateDamage(c.round, c.chapter), c.damage)
            << "chapter " << c.chapter << " wave " << c.round;
    }
}

// With the chapter argument left out, both calculations take it from Cash. At 2 the health is (100
// + 40) * 2.5 = 350 and the damage 1 + 2 = 3. Wave 0 is passed for damage, so its growth per round
// plays no part.
TEST(EnemyDataTest, ChapterProgressIsReadFromCashAtTheCall) {
    ZombieWorld run;
    EnemyData data;
    data.baseHealth = 100.0f;
    data.healthPerWorld = 20.0f;
    data.healthPerRound = 0.5f;
    data.baseDamage = 1.0f;
    data.damagePerWorld = 1.0f;
    Fernwick::Cash::SetValue(2);
    EXPECT_FLOAT_EQ(data.CalculateHealth(3, 1.0f), 350.0f);
    EXPECT_FLOAT_EQ(data.CalculateDamage(0), 3.0f);
    // The same data object is asked again after the value changes. It must now give 100 * 2.5 =
    // 250, which fails if the first chapter was remembered.
    Fernwick::Cash::SetValue(0);
    EXPECT_FLOAT_EQ(data.CalculateHealth(3, 1.0f), 250.0f);
}

class EnemyLifeTest : public ::testing::Test {
  protected:
    // Spawns a zombie at the origin with no target, the given health and a head boost of 2. Each
    // call adds a kind of its own, so a test can mix decorations and normal zombies. The reference
    // is good only until the zombie is destroyed, so tests that outlive the body hold a Ref.
    Enemy& Zombie(float health, bool decor = false) {
        auto kind = enemy_test::WalkerKind();
        kind->isDecor = decor;
        kind->headDamageBoost = 2.0f;
        EnemyKind& added = run.AddKind(std::move(kind));
        Enemy& enemy = run.Spawn(added, engine::Vec3(0.0f), nullptr, health, 1.0f);
        // Swaps the damage display for a recorder, so a test can compare the exact list of shown
        // amounts, including that a hit showed nothing at all.
        enemy.GetComponent<EnemyHealth>()->miniToast = std::make_shared<const EnemyHealth::ShowDamage>(
            [this](const DamagePack& pack, engine::Vec3) { toasts.push_back(pack.Damage); });
        // Gives the new components their first run before a test touches the zombie.
        run.Frames(1);
        return enemy;
    }
    float Kills() const { return run.killCounter.LocalValue(); }

    ZombieWorld run;
    std::vector<float> toasts;
};

// Health goes 50, 20, -10, and the third hit changes nothing. Every effect of death is then
// checked to have happened exactly once: the event, the kill count, the toast and the removal from
// the list.
TEST_F(EnemyLifeTest, AKillingHitEndsTheZombieOnceAndCountsIt) {
    Enemy& enemy = Zombie(50.0f);
    auto* health = enemy.GetComponent<EnemyHealth>();
    // The Ref turns false once the object is destroyed. That lets the end of the test ask whether
    // the body is gone without touching a dead reference.
    engine::Ref<engine::GameObject> object(enemy.gameObject());
    int announced = 0;
    // The handler also pins the order inside the kill: the event is raised first and IsAlive is
    // cleared after it, so listeners may still treat the zombie as living.
    enemy.DamageableDestroyedEvent.Add([&](IDamageable* d) {
        ++announced;
        EXPECT_TRUE(static_cast<Enemy*>(d)->IsAlive) << "destroyed handlers still see the zombie alive";
    });
    // Shows that the zombie was listed in the first place. Without this, the empty list after the
    // kill would prove nothing.
    ASSERT_EQ(DamageablesManager::Instance()->GetDamageable("Zombie").size(), 1u);

    DamagePack first{nullptr, 30.0f};
    enemy.TakeDamage(first);
    EXPECT_FLOAT_EQ(health->CurrentHealth, 20.0f);
    EXPECT_TRUE(enemy.IsAlive);

    DamagePack killing{nullptr, 30.0f};
    // TakeDamage gets the pack by reference and a receiver may change it, as the head does, so
    // each hit has a pack of its own.
    DamagePack after{nullptr, 30.0f};
    enemy.TakeDamage(killing);
    enemy.TakeDamage(after);  // same frame, already dead
    EXPECT_FLOAT_EQ(health->CurrentHealth, -10.0f) << "no lower clamp, and the dead take nothing more";
    EXPECT_FALSE(enemy.IsAlive);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Kills(), 1.0f);
    EXPECT_EQ(run.killCounter.Value(), 1.0f);
    // Two entries for three hits: the one on the dead zombie must not even be shown.
    EXPECT_EQ(toasts, (std::vector<float>{30.0f, 30.0f}));
    EXPECT_TRUE(DamageablesManager::Instance()->GetDamageable("Zombie").empty());

    // Stops half a second short of the delay, then runs one second more, so the two checks sit
    // half a second on either side of the moment of removal.
    run.Seconds(Enemy::kDestroyDelay - 0.5f);
    EXPECT_TRUE(object) << "the body stays for the fall";
    EXPECT_TRUE(object->GetComponent<ZombieDeath>()->HasFallen());
    run.Seconds(1.0f);
    EXPECT_FALSE(object);
}

// A decoration can be hurt and killed like any zombie, here 10 health against 15 damage. Only the
// outside effects are missing: no entry in the list, no destroyed event and no kill counted.
TEST_F(EnemyLifeTest, ADecorationIsNeverListedAnnouncedOrCounted) {
    Enemy& enemy = Zombie(10.0f, /*decor=*/true);
    engine::Ref<engine::GameObject> object(enemy.gameObject());
    int announced = 0;
    enemy.DamageableDestroyedEvent.Add([&](IDamageable*) { ++announced; });
    EXPECT_TRUE(DamageablesManager::Instance()->GetDamageable("Zombie").empty());
    DamagePack hit{nullptr, 15.0f};
    enemy.TakeDamage(hit);
    EXPECT_FALSE(enemy.IsAlive);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(Kills(), 0.0f);
    run.Seconds(Enemy::kDestroyDelay + 0.1f);
    EXPECT_FALSE(object) << "a decoration still goes after the delay";
}

// A pack with no damage still goes through the whole hit. The toast list gets a single 0 rather
// than staying empty, and health stays at 40.
TEST_F(EnemyLifeTest, KnockBackPackShowsZeroAndLeavesHealth) {
    Enemy& enemy = Zombie(40.0f);
    DamagePack push{nullptr, 0.0f, false, 2.5f};
    enemy.TakeDamage(push);
    EXPECT_FLOAT_EQ(enemy.GetComponent<EnemyHealth>()->CurrentHealth, 40.0f);
    EXPECT_EQ(toasts, (std::vector<float>{0.0f}));
}

// The part multiplies the damage inside the pack it was handed and passes that same pack on to the
// zombie: 12 * 2 = 24, so 100 falls to 76. Whoever sent the pack can read the boosted amount from
// it afterwards.
TEST_F(EnemyLifeTest, HeadBoostsTheSendersPackInPlace) {
    Enemy& enemy = Zombie(100.0f);
    auto* head = enemy.gameObject().GetComponentInChildren<EnemyPart>();
    ASSERT_NE(head, nullptr);
    bool relayed = false;
    DamagePack pack{[&] { relayed = true; }, 12.0f};
    head->TakeDamage(pack);
    EXPECT_FLOAT_EQ(pack.Damage, 24.0f) << "the sender's pack holds the boosted value";
    EXPECT_FLOAT_EQ(enemy.GetComponent<EnemyHealth>()->CurrentHealth, 76.0f);
    EXPECT_TRUE(relayed) << "the zombie calls the pack's HitEvent";
    EXPECT_EQ(head->DamageableType(), "Zombie");
    EXPECT_TRUE(head->IsActive());

    // The capture has to exist before the call below, or the message it looks for would already
    // have gone by.
    engine::Log::Capture log;
    head->DestroyDamageable();
    EXPECT_TRUE(enemy.IsAlive) << "a part never ends its zombie";
    EXPECT_TRUE(log.Contains("should not get called"));
}

// Weapons aim at a point 0.6 of the body's height up; the node marking it is made the first time one
// asks, where it would have been made with the zombie, and only once.
TEST_F(EnemyLifeTest, TheHitPointIsMadeWhereWeaponsAimOnTheFirstAsk) {
    // The root is moved and scaled, so a point placed with world offsets or without the scale
    // would miss. At scale 1.5 the expected point lies 0.6 * 1.5 = 0.9 of the body height from the
    // root.
    Enemy& enemy = Zombie(40.0f);
    engine::Transform& root = enemy.transform();
    root.SetPosition({3.0f, 0.0f, -2.0f});
    root.SetLocalScale(engine::Vec3(1.5f));
    // Counts the direct children by name. Find would return one node and hide a second one, which
    // is the very mistake the last count is there to catch.
    auto hitPoints = [&] {
        int n = 0;
        for (const engine::Transform* child : root.children()) n += child->gameObject().name() == "HitPoint";
        return n;
    };
    EXPECT_EQ(hitPoints(), 0) << "nothing has aimed yet";
    // Read from a fresh kind of the same factory that Zombie() uses, so both have the same height.
    const float height = enemy_test::WalkerKind()->bodyHeight;
    engine::Transform& point = enemy.HitPoint();
    EXPECT_NE(&point, &root);
    EXPECT_EQ(point.parent(), &root);
    const engine::Vec3 expected = root.TransformPoint({0.0f, height * 0.6f, 0.0f});
    EXPECT_NEAR(glm::distance(point.position(), expected), 0.0f, 1e-5f);
    // Compares addresses, not positions: the second ask must return the same node, not another one
    // at the same place.
    EXPECT_EQ(&enemy.HitPoint(), &point);
    EXPECT_EQ(hitPoints(), 1);

    // A zombie no longer live in the scene grows no parts: it is aimed at where it stands.
    Enemy& other = Zombie(40.0f);
    // An inactive zombie answers with its own root. The Find below makes sure that asking did not
    // add a node on the way.
    other.gameObject().SetActive(false);
    EXPECT_EQ(&other.HitPoint(), &other.transform());
    EXPECT_EQ(other.transform().Find("HitPoint"), nullptr);
}

// The hits add up on one zombie, so the order of the steps matters: 40 falls to 30, 10 and -10,
// which gives fills of 0.75, 0.25 and -0.25. The fill follows health below zero without a clamp,
// and the bar is hidden at that point.
TEST_F(EnemyLifeTest, HealthBarFollowsHealthAndHidesAtDeath) {
    Enemy& enemy = Zombie(40.0f);
    auto* ui = enemy.GetComponent<EnemyHealthUI>();
    EXPECT_EQ(enemy.transform().Find("HealthBar"), nullptr) << "an unhurt zombie carries a bar";
    struct Step {
        float damage;
        float fill;
        bool shown;
    };
    for (const Step& step :
         {Step{10.0f, 0.75f, true}, Step{20.0f, 0.25f, true}, Step{20.0f, -0.25f, false}}) {
        DamagePack pack{nullptr, step.damage};
        enemy.TakeDamage(pack);
        EXPECT_FLOAT_EQ(ui->progressBar, step.fill);
        // Must be an ASSERT, since the lines below reach through content.
        ASSERT_TRUE(ui->content) << "no bar after a hit";
        EXPECT_EQ(ui->content.Get(), &enemy.transform().Find("HealthBar")->gameObject());
        // At death the bar is switched off but still exists under the zombie, which is why Find
        // works on the last step too.
        EXPECT_EQ(ui->content->activeSelf(), step.shown);
    }
}

struct LoadOrderCase {
    const char* name;
    bool loadBeforeFirstRun;
};

class HealthLoadOrderTest : public ::testing::TestWithParam<LoadOrderCase> {};

// Health may be loaded before or after the zombie's first frame. Both orders must end at 80 of 80
// with a single change event, so listeners never see a passing value from the kind's defaults.
TEST_P(HealthLoadOrderTest, EitherOrderGivesTheLoadedHealthOnce) {
    ZombieWorld run;
    EnemyKind& kind = run.AddKind(enemy_test::WalkerKind());
    // Copied straight from the template, without run.Spawn and its health argument, so that the
    // test itself decides when the health is loaded.
    engine::GameObject& copy = engine::Instantiate(kind.data.enemy);
    Enemy& enemy = *copy.GetComponent<Enemy>();
    auto* health = copy.GetComponent<EnemyHealth>();
    std::vector<std::pair<float, float>> raised;
    // Added ahead of both possible loads, so any event they raise is recorded.
    health->HealthChangedEvent.Add([&](float c, float m) { raised.emplace_back(c, m); });
    if (GetParam().loadBeforeFirstRun) enemy.LoadHealth(80.0f);
    run.Frames(1);
    if (!GetParam().loadBeforeFirstRun) enemy.LoadHealth(80.0f);
    enemy.LoadHealth(10.0f);  // later loads are not listened to
    EXPECT_FLOAT_EQ(health->MaxHealth, 80.0f);
    EXPECT_FLOAT_EQ(health->CurrentHealth, 80.0f);
    EXPECT_EQ(raised, (std::vector<std::pair<float, float>>{{80.0f, 80.0f}}));
}

// The case names become part of the test names, so they must be unique and hold only characters
// googletest accepts there.
INSTANTIATE_TEST_SUITE_P(Orders, HealthLoadOrderTest,
                         ::testing::Values(LoadOrderCase{"Before", true}, LoadOrderCase{"After", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the first bite the attack layer weighs 0. The bite takes it to 1, and it then comes to
// rest at 0.5, not back at 0.
TEST_F(EnemyLifeTest, ABiteRaisesTheAttackLayerThenRestsItAtHalf) {
    ZombieWorld& w = run;
    FakeTarget& car = w.MakeCar(engine::Vec3(0.0f, 0.0f, 1.0f));
    auto kind = enemy_test::WalkerKind("biter");
    kind->movement = EnemyKind::Movement::Straight;
    // Slow enough that it barely moves: the car is one unit off, and two seconds at 0.1 cover only
    // 0.2.
    kind->speed = 0.1f;
    EnemyKind& added = w.AddKind(std::move(kind));
    Enemy& enemy = w.Spawn(added, engine::Vec3(0.0f), &car, 10.0f, 1.0f);
    auto* animator = enemy.GetComponent<EnemyAnimator>();
    w.Frames(1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(EnemyAnimationManager::kAttackLayer), 0.0f);
    // Leaves the loop on the frame of the first hit, so the blend is watched from its start. The
    // limit of 120 turns a zombie that never bites into a failure instead of an endless loop.
    for (int frame = 0; frame < 120 && car.hits == 0; ++frame) w.Frames(1);
    ASSERT_EQ(car.hits, 1) << "the first bite";
    // Up over kBlendDuration, then down over the same: about 18 frames in all, the peak in between.
    float peak = 0.0f;
    // The weight is sampled on every frame because the peak is passed on the way. A look at the
    // end alone would see only the resting value.
    for (int frame = 0; frame < 30; ++frame) {
        w.Frames(1);
        peak = std::max(peak, animator->GetLayerWeight(EnemyAnimationManager::kAttackLayer));
    }
    EXPECT_FLOAT_EQ(peak, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(EnemyAnimationManager::kAttackLayer), 0.5f);
}

// Every copy takes its own size from the kind's range, and the part that drew it goes once it has.
TEST_F(EnemyLifeTest, EachCopyDrawsItsSizeAndTheDrawerGoes) {
    auto kind = enemy_test::WalkerKind("sized");
    kind->movement = EnemyKind::Movement::Straight;
    kind->scaleRandomizeRange = {0.8f, 1.2f};
    EnemyKind& added = run.AddKind(std::move(kind));
    // Refs, so a zombie lost during the frames shows up as a failed ASSERT and not as a dangling
    // reference.
    std::vector<engine::Ref<Enemy>> zombies;
    for (int i = 0; i < 8; ++i)
        zombies.emplace_back(
            run.Spawn(added, engine::Vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f), nullptr, 10.0f, 1.0f));
    run.Frames(2);
    std::vector<float> sizes;
    for (const engine::Ref<Enemy>& zombie : zombies) {
        ASSERT_TRUE(zombie);
        EXPECT_EQ(zombie->GetComponent<EnemyDataRandomizer>(), nullptr);
        // The size is applied to the model node, so the root's scale is not what has to be
        // checked.
        engine::Transform* graphics = zombie->transform().Find("Graphics");
        ASSERT_NE(graphics, nullptr);
        const engine::Vec3 scale = graphics->localScale();
        EXPECT_GE(scale.x, 0.8f);
        EXPECT_LE(scale.x, 1.2f);
        EXPECT_FLOAT_EQ(scale.y, scale.x) << "sized evenly";
        sizes.push_back(scale.x);
    }
    // Once sorted, the ends are the smallest and largest size. They differ as soon as two of the
    // eight copies do.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_LT(sizes.front(), sizes.back()) << "the copies differ";
}

// Animation values are found again by name or layer however many are set, and a layer no model has is
// not kept.
TEST(EnemyAnimatorTest, ValuesAreKeptByNameAndLayer) {
    testing_support::EngineFixture world;
    // No model is attached, so the values read back below can only come from what the component
    // itself keeps.
    auto& animator = world.scene().CreateObject("zombie").AddComponent<EnemyAnimator>();
    const std::vector<std::string> names = {"Speed", "Walk", "Style", "Crawl", "Lean", "Turn"};
    // Each name gets its own value, and none is 0. A lookup that mixes up names, or falls back to
    // the 0 of an unknown name, therefore fails.
    for (size_t i = 0; i < names.size(); ++i) animator.SetFloat(names[i], static_cast<float>(i) + 0.5f);
    animator.SetBool("Dead", true);
    animator.SetBool("Walk", false);  // a bool of the same name as a float is a value of its own
    animator.SetLayerWeight(2, 0.25f);
    // Layer 256 is dropped and reads back as 0. Cut down to eight bits it would become layer 0, so
    // the check that the base layer still weighs 1 also catches that slip.
    animator.SetLayerWeight(256, 0.75f);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_FLOAT_EQ(animator.GetFloat(names[i]), i + 0.5f) << names[i];
    EXPECT_TRUE(animator.GetBool("Dead"));
    EXPECT_FALSE(animator.GetBool("Walk"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Missing"), 0.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(2), 0.25f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f) << "the base layer is whole until set";
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(256), 0.0f);
}

}  // namespace
