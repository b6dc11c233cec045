// The minimal body: falls under gravity, rests on the ground plane, obeys forces; kinematic stays put.
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Drives single bodies through fixed steps and checks where they end up and how fast they move.
// Each test builds its own object, sets the body's fields or pushes it, and then calls Steps,
// since forces and gravity show their effect only once the engine has ticked.
constexpr float kStep = 0.02f;

class RigidbodyTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kStep);
    }
};

TEST_F(RigidbodyTest, FallsAndRestsWithItsLowestColliderPointOnTheGround) {
    scene().Service<PhysicsWorld>().SetGroundPlane(1.0f);
    GameObject& drone = scene().CreateObject("drone");
    drone.transform().SetPosition({0, 10, 0});
    drone.AddComponent<SphereCollider>(0.5f).SetCenter({0, 0.5f, 0});  // bottom of the sphere at the pivot
    auto& body = drone.AddComponent<Rigidbody>();

    Steps(10);
    // Ten steps are only 0.2 seconds, so the body has begun to fall but is still well above the
    // ground.
    const float afterTen = drone.transform().position().y;
    EXPECT_LT(afterTen, 10.0f);
    EXPECT_FALSE(body.isGrounded());
    Steps(200);
    // The sphere's lowest point is at the pivot, so the pivot itself comes to rest at the plane's
    // height of 1.
    EXPECT_NEAR(drone.transform().position().y, 1.0f, 1e-4f);
    EXPECT_TRUE(body.isGrounded());
    EXPECT_EQ(body.velocity.y, 0.0f);
}

TEST_F(RigidbodyTest, ForcesByModeAndKinematicBodies) {
    struct Case {
        ForceMode mode;
        float expectedSpeedAfterOneStep;  // mass 2, push 10 along X, no gravity
    };
    // Mass divides only Force and Impulse, and step time scales only Force and Acceleration. The
    // speeds are therefore 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        GameObject& go = scene().CreateObject("body");
        auto& body = go.AddComponent<Rigidbody>();
        body.mass = 2.0f;
        body.useGravity = false;
        body.AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body.velocity.x, c.expectedSpeedAfterOneStep, 1e-5f) << static_cast<int>(c.mode);
        Destroy(go);
    }

    GameObject& go = scene().CreateObject("kinematic");
    auto& body = go.AddComponent<Rigidbody>();
    body.isKinematic = true;
    // Gravity is left on here, so neither it nor the push may move the body.
    body.AddForce({10, 0, 0}, ForceMode::Force);
    Steps(5);
    EXPECT_EQ(go.transform().position(), Vec3(0.0f));
}

}  // namespace
