// Rays, sweeps and overlap queries: what they hit, filtered by layer mask and trigger flag.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Stands three colliders in a row along +Z and questions the physics world about them with rays,
// sweeps and overlap queries, comparing the names and distances that come back. SetUp builds the
// row through Place before each test, and Names reduces a result list to collider names in the
// order given, so one comparison checks both content and order. A moved collider is expected at
// its new place only after an engine tick or a SyncTransforms, so tests that move things put one
// of these before the query that should see it.
constexpr int kEnemyLayer = 9;
constexpr int kWallLayer = 10;
constexpr float kTolerance = 2e-2f;  // Bullet's sweeps converge to about this

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders) out.push_back(c->name());
    return out;
}
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->name());
    return out;
}

// Along +Z from the origin: an enemy capsule at z 4, a trigger sphere at z 6, a wall box at z 8.
class QueryTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        Layers::Define(kEnemyLayer, "Enemy");
        Layers::Define(kWallLayer, "Wall");
        // The near surfaces on the axis follow from these sizes: the enemy starts at 4 - 0.5 =
        // 3.5, the zone at 6 - 0.5 = 5.5 and the wall, 1 thick, at 8 - 0.5 = 7.5. The distances
        // expected throughout the tests rest on these three numbers.
        Place<CapsuleCollider>("enemy", {0, 0, 4}, kEnemyLayer, false, 0.5f, 2.0f);
        Place<SphereCollider>("zone", {0, 0, 6}, Layers::kDefault, true, 0.5f);
        Place<BoxCollider>("wall", {0, 0, 8}, kWallLayer, false, Vec3(4, 4, 1));
    }
    // The trailing arguments go to the collider's constructor through AddComponent. Layer and
    // position are set before the collider is attached, and several tests query straight after
    // SetUp without ticking the engine first.
    template <class T, class... A>
    T& Place(const std::string& name, Vec3 at, int layer, bool trigger, A... args) {
        GameObject& go = scene().CreateObject(name);
        go.SetLayer(layer);
        go.transform().SetPosition(at);
        T& c = go.AddComponent<T>(args...);
        c.SetTrigger(trigger);
        return c;
    }
    PhysicsWorld& world() { return scene().Service<PhysicsWorld>(); }
};

TEST_F(QueryTest, RaycastByMaskAndTriggerFlag) {
    struct Case {
        std::string name;
        uint32_t mask;
        TriggerQuery triggers;
        std::string first;  // "" = no hit
        // Read only when a hit is expected. It doubles as the z of the hit point, because the ray
        // starts at the origin and runs along +Z.
        float distance;
        std::vector<std::string> all;
    };
    const uint32_t all = Layers::kAllMask;
    // The zone is both the only trigger and the only collider on the default layer, so the default
    // mask together with Ignore leaves nothing to hit. The UseGlobal row counts on
    // queriesHitTriggers being on until a test turns it off.
    const std::vector<Case> cases = {
        {"everything", all, TriggerQuery::Collide, "enemy", 3.5f, {"enemy", "zone", "wall"}},
        {"no triggers", all, TriggerQuery::Ignore, "enemy", 3.5f, {"enemy", "wall"}},
        {"global default hits triggers",
         all,
         TriggerQuery::UseGlobal,
         "enemy",
         3.5f,
         {"enemy", "zone", "wall"}},
        {"walls only", Layers::GetMask({"Wall"}), TriggerQuery::Collide, "wall", 7.5f, {"wall"}},
        {"default layer", Layers::kDefaultMask, TriggerQuery::Collide, "zone", 5.5f, {"zone"}},
        {"default layer, no triggers", Layers::kDefaultMask, TriggerQuery::Ignore, "", 0, {}},
        {"all but enemies", ~Layers::MaskOf(kEnemyLayer), TriggerQuery::Ignore, "wall", 7.5f, {"wall"}},
        {"empty mask", 0u, TriggerQuery::Collide, "", 0, {}},
    };
    constexpr float kReach = 10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = world().Raycast({0, 0, 0}, kForward, hit, kReach, c.mask, c.triggers);
        ASSERT_EQ(found, !c.first.empty());
        if (found) {
            EXPECT_EQ(hit.collider->name(), c.first);
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
            // The ray runs through the middle of each shape, so the normal points straight back
            // along it even on the round ones.
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
        }
        // The list form gets the same mask and trigger flag, and its entries must run from nearest
        // to farthest.
        EXPECT_EQ(Names(world().RaycastAll({0, 0, 0}, kForward, kReach, c.mask, c.triggers)), c.all);
    }
}

TEST_F(QueryTest, RaycastRespectsReachAndStartsInsideIgnoreTheCollider) {
    RaycastHit hit;
    EXPECT_FALSE(world().Raycast({0, 0, 0}, kForward, hit, 3.0f)) << "enemy surface is 3.5 away";
    // The ray starts at the capsule's centre. Ignore is needed here, or the zone's surface at z
    // 5.5 would be met before the wall.
    ASSERT_TRUE(world().Raycast({0, 0, 4}, kForward, hit, 10.0f, Layers::kAllMask, TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider->name(), "wall") << "the ray starts inside the enemy";
}

// A shot keeps only the nearest hit it can use: the filtered ray must pick what the first usable entry of
// the full list would be, ties included, without the list.
TEST_F(QueryTest, RaycastFirstTakesWhatTheFullListWouldOfferFirst) {
    // At x 30 the stack stands well clear of the row: the wall, 4 wide, ends at x 2. Three spheres
    // in one place give equal distances, so only their age can decide between them.
    const Vec3 at{30, 0, 5};
    for (int i = 0; i < 3; ++i) {
        GameObject& go = scene().CreateObject("s" + std::to_string(i));
        go.transform().SetPosition(at);
        go.AddComponent<SphereCollider>(0.5f);
    }
    engine.Tick(0.02f);
    struct Case {
        std::string name;
        Vec3 from;
        // A null function means that no collider is refused; the comparison loop below has to test
        // for it before calling.
        std::function<bool(const Collider&)> accept;
        std::string expected;  // "" = no hit
    };
    auto named = [](std::vector<std::string> names) {
        // The list is captured by copy because the parameter is gone once the outer lambda
        // returns, while the filter lives on in a case.
        return [names](const Collider& c) {
            return std::find(names.begin(), names.end(), c.name()) != names.end();
        };
    };
    const std::vector<Case> cases = {
        {"no filter", {0, 0, 0}, nullptr, "enemy"},
        {"nearest refused", {0, 0, 0}, named({"zone", "wall"}), "zone"},
        {"only the farthest", {0, 0, 0}, named({"wall"}), "wall"},
        {"nothing taken", {0, 0, 0}, named({}), ""},
        {"equally near: oldest taken", {30, 0, 0}, named({"s1", "s2"}), "s1"},
        {"equally near: the one taken", {30, 0, 0}, named({"s2"}), "s2"},
    };
    constexpr float kReach = 10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = world().RaycastFirst(c.from, kForward, hit, c.accept, kReach);
        ASSERT_EQ(found, !c.expected.empty());
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        // The first listed hit that passes the filter is the reference, and the break ends the
        // comparison there. When only "s2" is accepted, s0 and s1 are skipped and the third entry
        // is the one compared. Mask and trigger flag are left at their defaults in both calls, so
        // both choose from the same colliders.
        for (const RaycastHit& listed : world().RaycastAll(c.from, kForward, kReach)) {
            if (c.accept && !c.accept(*listed.collider)) continue;
            EXPECT_EQ(listed.collider, hit.collider);
            EXPECT_FLOAT_EQ(listed.distance, hit.distance);
            break;
        }
    }
}

TEST_F(QueryTest, GlobalTriggerSettingAndStaticHelpers) {
    // Calls that name no trigger flag follow this setting, so the ray from z 5 passes through the
    // zone to the wall. The last query asks for Collide explicitly and sees the zone in spite of
    // it.
    world().queriesHitTriggers = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, kForward, hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "wall");
    // Radius 1.2 around z 5 spans 3.8 to 6.2. That reaches the enemy, which ends at 4.5, and the
    // zone, which starts at 5.5, but not the wall at 7.5.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 1.2f)), (std::vector<std::string>{"enemy"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 1.2f, Layers::kAllMask, TriggerQuery::Collide)),
              (std::vector<std::string>{"enemy", "zone"}));
}

TEST_F(QueryTest, OverlapsByMaskInCreationOrder) {
    struct Case {
        std::string name;
        uint32_t mask;
        std::vector<std::string> sphere;  // radius 3 around (0, 0, 6)
        std::vector<std::string> box;     // half size (0.25, 0.25, 1.5) around (0, 0, 6.5)
    };
    // The sphere spans z 3 to 9 and takes in the whole row. The box spans z 5 to 8, so it begins
    // behind the enemy's back at 4.5 yet reaches the zone and the wall. Naming "Wall" before
    // "Default" in the mask must not change the order of the results.
    const std::vector<Case> cases = {
        {"all", Layers::kAllMask, {"enemy", "zone", "wall"}, {"zone", "wall"}},
        {"enemies", Layers::MaskOf(kEnemyLayer), {"enemy"}, {}},
        {"walls and default", Layers::GetMask({"Wall", "Default"}), {"zone", "wall"}, {"zone", "wall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(world().OverlapSphere({0, 0, 6}, 3.0f, c.mask, TriggerQuery::Collide)), c.sphere);
        EXPECT_EQ(Names(world().OverlapBox({0, 0, 6.5f}, {0.25f, 0.25f, 1.5f}, IdentityQuat(), c.mask,
                                           TriggerQuery::Collide)),
                  c.box);
    }
    // Rotated a quarter turn, the long box points along X and misses the wall.
    EXPECT_EQ(Names(world().OverlapBox({0, 0, 6.5f}, {0.25f, 0.25f, 1.5f}, Euler(0, 90, 0))),
              (std::vector<std::string>{"zone"}));
}

TEST_F(QueryTest, SphereSweepFindsWhatARayMisses) {
    // A ray 0.9 to the side passes the enemy capsule (radius 0.5); a sphere of radius 0.5 touches it.
    const Vec3 origin{0.9f, 0, 0};
    RaycastHit hit;
    // At x 0.9 the ray is still inside the wall's half width of 2, so it ends there instead of
    // missing everything.
    ASSERT_TRUE(world().Raycast(origin, kForward, hit, 10.0f, Layers::kAllMask, TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider->name(), "wall");

    ASSERT_TRUE(
        world().SphereCast(origin, 0.5f, kForward, hit, 10.0f, Layers::kAllMask, TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider->name(), "enemy");
    // Centres 1.0 apart when touching: 0.9 across, so sqrt(1 - 0.81) ahead of the capsule's axis.
    EXPECT_NEAR(hit.distance, 4.0f - std::sqrt(1.0f - 0.81f), kTolerance);
    // The contact point lies on the capsule's surface, 0.5 from its axis in the direction of the
    // sphere's centre. The centres are 1.0 apart and 0.9 of that is sideways, which gives x =
    // 0.45.
    EXPECT_NEAR(hit.point.x, 0.5f * 0.9f / 1.0f, kTolerance);

    // Contact comes only after about 4 - 0.436 = 3.56 of travel, beyond the length of 2.
    EXPECT_FALSE(world().SphereCast(origin, 0.5f, kForward, hit, 2.0f))
        << "short sweep stops before the enemy";
}

TEST_F(QueryTest, SphereSweepAllReportsStartingOverlapsFirst) {
    // From inside the enemy, a sweep ignores it; the "all" form lists it at distance 0.
    RaycastHit hit;
    ASSERT_TRUE(
        world().SphereCast({0, 0, 4}, 0.25f, kForward, hit, 10.0f, Layers::kAllMask, TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider->name(), "wall");
    // The distance is how far the sphere's centre travels until its front touches the wall: 7.5 -
    // 0.25 - 4 = 3.25.
    EXPECT_NEAR(hit.distance, 3.25f, kTolerance);

    const auto hits =
        world().SphereCastAll({0, 0, 4}, 0.25f, kForward, 10.0f, Layers::kAllMask, TriggerQuery::Collide);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"enemy", "zone", "wall"}));
    // Compared exactly, without the sweep tolerance, because an overlap at the start is reported
    // as 0 and not as a converged value.
    EXPECT_EQ(hits[0].distance, 0.0f);
    // A sweep of length 0 is an overlap test.
    EXPECT_EQ(Names(world().SphereCastAll({0, 0, 7}, 1.5f, kForward, 0.0f)),
              (std::vector<std::string>{"zone", "wall"}));
}

TEST_F(QueryTest, QueriesSeeMovesAfterAStepOrASync) {
    // A tiny overlap at the enemy's centre fetches its collider. at(0) throws if nothing was
    // found, where an index would read past the end.
    GameObject& enemy = world().OverlapSphere({0, 0, 4}, 0.1f).at(0)->attachedObject();
    enemy.transform().SetPosition({0, 0, -4});
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 0, 0}, kForward, hit, 10.0f, Layers::MaskOf(kEnemyLayer)))
        << "until the next step or a sync, queries see the enemy where it was";
    world().SyncTransforms();
    // At z -4 the enemy is behind the ray, and the mask shuts out the zone and the wall, so
    // nothing can stand in for it.
    EXPECT_FALSE(world().Raycast({0, 0, 0}, kForward, hit, 10.0f, Layers::MaskOf(kEnemyLayer)));
    enemy.transform().SetPosition({0, 0, 2});
    // A tick carries the move over without an explicit sync. The surface is then at 2 - 0.5 = 1.5.
    engine.Tick(0.02f);
    ASSERT_TRUE(world().Raycast({0, 0, 0}, kForward, hit, 10.0f, Layers::MaskOf(kEnemyLayer)));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
}

// Sweeps see colliders where the last step (or a sync) left them, at their size then, however many
// steps went by without a sweep.
TEST_F(QueryTest, SweepsSeeCollidersWhereTheyNowAre) {
    // The cast is needed for SetRadius further down; as a reference cast it throws if the collider
    // is of another type.
    auto& enemy = dynamic_cast<CapsuleCollider&>(*world().OverlapSphere({0, 0, 4}, 0.1f).at(0));
    const uint32_t mask = Layers::MaskOf(kEnemyLayer);
    RaycastHit hit;
    // Four steps take the enemy from z 5 to z 8 with no sweep between them. The sweep that follows
    // must find the last place, not one it passed on the way.
    for (int i = 1; i <= 4; ++i) {
        enemy.transform().SetPosition({0, 0, 4.0f + static_cast<float>(i)});
        engine.Tick(0.02f);
    }
    ASSERT_TRUE(world().SphereCast({0, 0, 0}, 0.25f, kForward, hit, 20.0f, mask));
    EXPECT_NEAR(hit.distance, 8.0f - 0.5f - 0.25f, kTolerance);

    // Only the size changes here. With the enemy still at z 8, contact moves from 7.25 to 8 - 1 -
    // 0.25 = 6.75.
    enemy.SetRadius(1.0f);
    engine.Tick(0.02f);
    ASSERT_TRUE(world().SphereCast({0, 0, 0}, 0.25f, kForward, hit, 20.0f, mask));
    EXPECT_NEAR(hit.distance, 8.0f - 1.0f - 0.25f, kTolerance);

    enemy.transform().SetPosition({0, 0, 3});
    world().SyncTransforms();
    // The list form also shows whether anything stayed behind: exactly one hit means the enemy is
    // no longer found at z 8 as well. Contact is now at 3 - 1 - 0.25 = 1.75.
    const auto hits = world().SphereCastAll({0, 0, 0}, 0.25f, kForward, 20.0f, mask);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 3.0f - 1.0f - 0.25f, kTolerance);
}

// Colliders standing in one place are hit at one distance: the oldest is the nearest hit and comes
// first among all hits, whatever slot a collider took (a new one reuses the slot an old one left).
TEST_F(QueryTest, EquallyNearSweepHitsGoOldestFirst) {
    const Vec3 at{30, 0, 5};
    std::vector<GameObject*> stack;
    for (int i = 0; i < 6; ++i) {
        GameObject& go = scene().CreateObject("s" + std::to_string(i));
        go.transform().SetPosition(at);
        go.AddComponent<SphereCollider>(0.5f);
        stack.push_back(&go);
    }
    engine.Tick(0.02f);
    const Vec3 from{30, 0, 0};
    // Sweeps afresh on each call, so the same question can be put before and after the stack
    // changes. A miss gives an empty name.
    auto nearest = [&] {
        RaycastHit hit;
        return world().SphereCast(from, 0.25f, kForward, hit, 10.0f) ? hit.collider->name() : "";
    };
    EXPECT_EQ(nearest(), "s0");
    EXPECT_EQ(Names(world().SphereCastAll(from, 0.25f, kForward, 10.0f)),
              (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4", "s5"}));

    scene().Destroy(*stack[0]);
    scene().Destroy(*stack[3]);
    // The removals get a tick of their own before "late" is created, so that a freed slot can be
    // there for it to take. It must still come last, since order goes by age.
    engine.Tick(0.02f);
    GameObject& late = scene().CreateObject("late");
    late.transform().SetPosition(at);
    late.AddComponent<SphereCollider>(0.5f);
    engine.Tick(0.02f);
    EXPECT_EQ(nearest(), "s1");
    EXPECT_EQ(Names(world().SphereCastAll(from, 0.25f, kForward, 10.0f)),
              (std::vector<std::string>{"s1", "s2", "s4", "s5", "late"}));
}

TEST_F(QueryTest, DisabledCollidersAreNotFound) {
    Collider* enemy = world().OverlapSphere({0, 0, 4}, 0.1f).at(0);
    // No tick or sync stands between the switch and the query: unlike a move, switching a collider
    // off or on shows at once.
    enemy->SetEnabled(false);
    EXPECT_TRUE(world().OverlapSphere({0, 0, 4}, 0.1f).empty());
    enemy->SetEnabled(true);
    EXPECT_EQ(world().OverlapSphere({0, 0, 4}, 0.1f).size(), 1u);
}

// Colliders are rebuilt only when their placement changed; every way a change can reach one counts.
TEST_F(QueryTest, CollidersFollowEveryChangeThatReachesThem) {
    struct Case {
        const char* name;
        // Whatever it changes, each move has to bring the child from start to end, because the
        // checks after it are the same for every case.
        std::function<void(Transform& grand, Transform& parent, Transform& child, Transform& elsewhere)> move;
    };
    // The two places are 10 apart and away from the row, so a probe of radius 0.1 at one cannot
    // touch the child's sphere of radius 0.25 at the other.
    const Vec3 start{20, 0, 0};
    const Vec3 end{20, 0, 10};
    const std::vector<Case> cases = {
        {"parent moved",
         [](Transform&, Transform& p, Transform&, Transform&) {
             // The parent sits at the grandparent's place, (20, 0, 0), so a local z of 10 puts the
             // child at (20, 0, 10), which is end.
             p.SetLocalPosition({0, 0, 10});
         }},
        {"grandparent moved", [&](Transform& g, Transform&, Transform&, Transform&) { g.SetPosition(end); }},
        {"moved twice before the step",
         [](Transform&, Transform&, Transform& c, Transform&) {
             c.SetLocalPosition({0, 0, 5});
             c.SetLocalPosition({0, 0, 10});
         }},
        {"read, then its parent moved",
         [](Transform&, Transform& p, Transform& c, Transform&) {
             (void)c.position();
             // The child's world position was read just before, so a value remembered from that
             // read must not hide this move.
             p.SetLocalPosition({0, 0, 10});
         }},
        {"reparented keeping its local place",
         [](Transform&, Transform&, Transform& c, Transform& e) { c.SetParent(&e, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& grand = scene().CreateObject("grand");
        grand.transform().SetPosition(start);
        GameObject& parent = scene().CreateObject("parent", &grand.transform());
        GameObject& child = scene().CreateObject("child", &parent.transform());
        child.AddComponent<SphereCollider>(0.25f);
        GameObject& elsewhere = scene().CreateObject("elsewhere");
        elsewhere.transform().SetPosition(end);
        engine.Tick(0.02f);
        ASSERT_EQ(Names(world().OverlapSphere(start, 0.1f)), (std::vector<std::string>{"child"}));
        engine.Tick(0.02f);  // a step with nothing changed keeps it where it is
        ASSERT_EQ(Names(world().OverlapSphere(start, 0.1f)), (std::vector<std::string>{"child"}));
        c.move(grand.transform(), parent.transform(), child.transform(), elsewhere.transform());
        engine.Tick(0.02f);
        EXPECT_EQ(Names(world().OverlapSphere(end, 0.1f)), (std::vector<std::string>{"child"}));
        EXPECT_TRUE(world().OverlapSphere(start, 0.1f).empty());
        // The child hangs under elsewhere in the reparenting case and under grand's branch in the
        // others. All of them must be gone before the next case, which expects exactly one child
        // at start; the short tick lets the removals take effect.
        Destroy(grand);
        Destroy(elsewhere);
        Destroy(child);
        engine.Tick(0.001f);
    }
}

}  // namespace
