// Transforms: world/local conversions through a parent chain, reparenting, rotations.
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test, public testing_support::EngineFixture {};

TEST_F(TransformTest, WorldPlacementThroughParentChain) {
    GameObject& parent = scene().CreateObject("P");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = scene().CreateObject("C", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+Z) into +X; scale 2 doubles the offset.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {0, 0, 1});

    parent.transform().SetPosition({0, 0, 0});
    ExpectNear(child.transform().position(), {2, 0, 0});  // moving the parent moves the child
    child.transform().SetPosition({0, 5, 0});
    ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    GameObject& a = scene().CreateObject("A");
    a.transform().SetPosition({5, 0, 0});
    GameObject& b = scene().CreateObject("B");
    b.transform().SetPosition({1, 1, 1});
    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), {1, 1, 1});
    ExpectNear(b.transform().localPosition(), {-4, 1, 1});
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().position(), {-4, 1, 1});
}

TEST_F(TransformTest, EulerRoundTripsAndLookRotationPointsForward) {
    const Vec3 angles[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {350, 100, 5}};
    for (Vec3 e : angles) {
        Quat q = Euler(e);
        Quat back = Euler(EulerAngles(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    const Vec3 dir = glm::normalize(Vec3(1, 2, 3));
    ExpectNear(LookRotation(dir) * kForward, dir);
    ExpectNear(LookRotation(kUp) * kForward, kUp);  // forward parallel to up still works
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDisables) {
    struct Flag : Component {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    GameObject& off = scene().CreateObject("Off");
    off.SetActive(false);
    GameObject& go = scene().CreateObject("Go");
    Flag& f = go.AddComponent<Flag>();
    go.transform().SetParent(&off.transform());
    EXPECT_FALSE(go.activeInHierarchy());
    EXPECT_EQ(f.disables, 1);
}

}  // namespace
