// The hitscan bullet: the first damageable on its ray takes the full pack, ricochets take half and never
// return to a target already hit, the tracer is a polyline of muzzle, hit and ricochet points that fades
// and removes the bullet; a miss marks the ground without damage.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "game/Weapons/Projectiles/BulletPrefab.h"
#include "game/Weapons/Projectiles/RaycastProjectile.h"

#include "tests/unit/game/weapons/core_fixtures.h"

namespace {

using weapons_test::Target;

// Fires single bullets into small scenes and checks the damage, the tracer's points and what
// remains afterwards. Load does the whole shot at once: it traces the ray, deals damage, bounces
// and lays the tracer, so results can be read without running a frame. Frames after that only move
// the tracer's start with the muzzle, fade it and remove the bullet. The turret and the ricochet
// count must therefore be set before Load.
class RaycastProjectileTest : public ::testing::Test {
  protected:
    /// A bullet at the muzzle (origin + 1 up) aimed at `at`, fired with `damage` and `ricochets`.
    RaycastProjectile& Fire(engine::Vec3 at, float damage, int ricochets = 0) {
        const engine::Vec3 from{0.0f, 1.0f, 0.0f};
        muzzle = &world.scene().CreateObject("Muzzle");
        muzzle->transform().SetPosition(from);
        engine::GameObject& copy =
            engine::Instantiate(bullet, from, engine::LookRotation(glm::normalize(at - from)));
        // The returned reference is good only while the bullet lives, so tests that outlast the
        // fade hold an engine::Ref to its object.
        auto& shot = *copy.GetComponent<RaycastProjectile>();
        shot.turret = engine::Ref<engine::GameObject>(*muzzle);
        shot.RicochetCount = ricochets;
        DamagePack pack;
        pack.Damage = damage;
        shot.Load(pack);
        return shot;
    }
    size_t Count(const std::string& name) {
        size_t n = 0;
        for (const auto& object : world.scene().objects()) n += object->name() == name ? 1 : 0;
        return n;
    }

    weapons_test::World world;
    std::unique_ptr<WeaponLooks> looks = weapons_test::ShippedLooks();
    // Built from looks, so it must stay declared after it: members are initialised in declaration
    // order.
    engine::Prefab bullet = MakeRaycastBulletPrefab(looks->bullet);
    engine::GameObject* muzzle = nullptr;
};

TEST(RaycastProjectileRicochetTest, RicochetsTakeHalfTheDamageAndNeverReturnToATargetAlreadyHit) {
    const std::unique_ptr<WeaponLooks> looks = weapons_test::ShippedLooks();
    const engine::Prefab bullet = MakeRaycastBulletPrefab(looks->bullet);
    struct Case {
        const char* what;
        int ricochets;
        std::vector<engine::Vec3> others;  // besides the first target at (0, 1, 10)
        std::vector<float> damageTaken;    // first target, then the others
        size_t tracerPoints;
    };
    // Tracer points are the muzzle, the ray's hit and one for each ricochet taken, so three
    // allowed ricochets with two targets in reach give 4, not 5. The cases also bracket the reach:
    // a bounce from x = 2 to x = -3 covers 5 units and is taken, while one from x = 0 to x = 6 is
    // not.
    const std::vector<Case> cases = {
        {"no ricochet", 0, {{2, 1, 10}}, {40, 0}, 2},
        {"three ricochets, two targets in reach", 3, {{2, 1, 10}, {-3, 1, 10}}, {40, 20, 20}, 4},
        // From the second target the first is nearest, but it was hit: the bounce goes on to the third.
        {"nearest already hit", 2, {{3, 1, 10}, {7, 1, 10}}, {40, 20, 20}, 4},
        {"nearest of two", 1, {{4, 1, 10}, {0, 1, 12}}, {40, 0, 20}, 3},
        {"out of reach", 2, {{6, 1, 10}}, {40, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so no target left from an earlier one can catch a bounce.
        weapons_test::World local;
        std::vector<Target*> targets = {&local.MakeTarget("first", {0, 1, 10})};
        for (size_t i = 0; i < c.others.size(); ++i) {
            targets.push_back(&local.MakeTarget("other" + std::to_string(i), c.others[i]));
        }
        local.Frames(1);
        engine::GameObject& gun = local.scene().CreateObject("Muzzle");
        gun.transform().SetPosition({0, 1, 0});
        auto& shot =
            *engine::Instantiate(bullet, {0, 1, 0}, engine::IdentityQuat()).GetComponent<RaycastProjectile>();
        shot.turret = engine::Ref<engine::GameObject>(gun);
        shot.RicochetCount = c.ricochets;
        DamagePack pack;
        pack.Damage = 40.0f;
        shot.Load(pack);

        for (size_t i = 0; i < targets.size(); ++i) {
            EXPECT_FLOAT_EQ(targets[i]->Total(), c.damageTaken[i]) << targets[i]->gameObject().name();
            EXPECT_LE(targets[i]->hits.size(), 1u) << "hit twice: " << targets[i]->gameObject().name();
        }
        const auto& line = *shot.trail.Get();
        ASSERT_EQ(line.positionCount(), c.tracerPoints);
        EXPECT_EQ(line.positions[0], engine::Vec3(0, 1, 0));
        // The sphere at z = 10 has radius 0.5, so the ray meets its surface at 9.5. Ricochet
        // points lie on the targets' hit points instead, which is why the loop below starts at 2.
        EXPECT_NEAR(line.positions[1].z, 9.5f, 1e-3f) << "the first point is where the ray met the target";
        for (size_t i = 2; i < c.tracerPoints; ++i) {
            const engine::Vec3 p = line.positions[i];
            bool atTarget = false;
            for (Target* t : targets) atTarget |= glm::distance(p, t->HitPoint().position()) < 1e-4f;
            EXPECT_TRUE(atTarget) << "point " << i << " is a ricochet target's hit point";
        }
        // Holds in the case without ricochets too: the pack ends at half after the first hit
        // whether or not a bounce follows.
        EXPECT_FLOAT_EQ(shot.damagePack().Damage, 20.0f) << "halved once, not per ricochet";
    }
}

TEST_F(RaycastProjectileTest, AHeadAndItsBodyAreOneTargetAndABodyPartsBoostStaysOnItsHit) {
    Target& body = world.MakeTarget("body", {0, 1, 10});
    // The head lies about 0.85 from the body's centre, far nearer than the other target at 3, so
    // only the shared zombie keeps the bounce from choosing it. The straight shot misses it as
    // well, passing 0.6 below its centre.
    Target& head = world.MakeTarget("head", {0.0f, 1.6f, 10.6f}, &body.transform());
    head.transform().SetPosition({0.0f, 1.6f, 10.6f});
    Target& other = world.MakeTarget("other", {3, 1, 10});
    // The body's TakeDamage doubles the pack it is handed, 40 to 80. Halving that changed pack
    // would give the other target 40 instead of 20.
    body.boost = 2.0f;
    world.Frames(1);
    RaycastProjectile& shot = Fire({0, 1, 10}, 40.0f, 2);
    EXPECT_FLOAT_EQ(body.Total(), 40.0f);
    EXPECT_TRUE(head.hits.empty()) << "the bounce skipped the head of the zombie it came from";
    EXPECT_FLOAT_EQ(other.Total(), 20.0f) << "half of the pack as fired, not of the boosted one";
    EXPECT_EQ(shot.hittedTargets().size(), 2u);
}

TEST_F(RaycastProjectileTest, TheTracerFollowsTheMuzzleFadesAndTheBulletGoes) {
    Target& target = world.MakeTarget("target", {0, 1, 10});
    world.Frames(1);
    RaycastProjectile& shot = Fire({0, 1, 10}, 5.0f);
    // Becomes empty once the bullet is destroyed, so removal can be checked without touching the
    // dead component.
    engine::Ref<engine::GameObject> bulletObject(shot.gameObject());
    auto* line = shot.trail.Get();
    EXPECT_FLOAT_EQ(target.Total(), 5.0f);
    EXPECT_FLOAT_EQ(line->endColor.w, looks->bullet.tracer.color.w);

    muzzle->transform().SetPosition({1, 1, 0});
    world.Frames(10);
    ASSERT_TRUE(bulletObject.Get());
    EXPECT_EQ(line->positions[0], engine::Vec3(1, 1, 0)) << "the line stays on the moving muzzle";
    EXPECT_LT(line->endColor.w, looks->bullet.tracer.color.w);
    EXPECT_GT(line->endColor.w, 0.0f);

    world.Seconds(looks->bullet.tracer.fadeSeconds);
    EXPECT_FALSE(bulletObject.Get()) << "removed once the fade is over";
    // Damage comes from Load alone; the frames spent fading must not hit again.
    EXPECT_EQ(target.hits.size(), 1u);
}

TEST_F(RaycastProjectileTest, AMissMarksTheGroundWithoutDamageAndAShotAtNothingLeavesNoBullet) {
    Target& aside = world.MakeTarget("aside", {5, 1, 10});
    engine::GameObject& ground = world.scene().CreateObject("Ground");
    ground.SetTag("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    // The box is 1 thick and centred at y = -0.5, which puts its top at y = 0, so a shot aimed at
    // (0, 0, 6) strikes exactly there.
    ground.AddComponent<engine::BoxCollider>(engine::Vec3(100, 1, 100));
    world.Frames(1);

    // Sparks are only made where a renderer draws the scene; the tracer is there either way.
    RaycastProjectile& unseen = Fire({0, 0, 6}, 30.0f, 3);
    EXPECT_EQ(unseen.trail.Get()->positionCount(), 2u);
    EXPECT_EQ(Count("Impact(Clone)") + Count("GroundImpact(Clone)"), 0u) << "nothing draws the scene yet";
    world.scene().Service<engine::RenderRegistry>().StartDrawing();

    RaycastProjectile& miss = Fire({0, 0, 6}, 30.0f, 3);
    EXPECT_TRUE(aside.hits.empty());
    const auto& line = *miss.trail.Get();
    ASSERT_EQ(line.positionCount(), 2u);
    EXPECT_NEAR(line.positions[1].y, 0.0f, 1e-3f);
    EXPECT_NEAR(line.positions[1].z, 6.0f, 1e-2f);
    // A ground hit makes both effects, and one of each means the earlier undrawn shot added none
    // late.
    EXPECT_EQ(Count("Impact(Clone)"), 1u);
    EXPECT_EQ(Count("GroundImpact(Clone)"), 1u);
    EXPECT_EQ(Count("RicochetSpark(Clone)"), 0u);

    RaycastProjectile& sky = Fire({0, 10, 1}, 30.0f);
    // Taken before the frame runs, because a shot that meets nothing is already gone after it.
    engine::Ref<engine::GameObject> skyObject(sky.gameObject());
    world.Frames(1);
    EXPECT_FALSE(skyObject.Get());
    world.Seconds(4.1f);
    EXPECT_EQ(Count("Impact(Clone)"), 0u) << "effects are removed after their lifetime";
}

}  // namespace
