// Transforms: world/local conversions through a parent chain, reparenting, rotations, and the change
// count that lets readers skip what did not move.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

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

// The world matrix is built without full 4x4 products; it must be the very numbers those products give
// (runs are reproduced bit for bit), through any chain, after any order of writes and reads.
TEST_F(TransformTest, WorldMatrixAndRotationEqualTheFullProducts) {
    RandomStream random(5);
    std::vector<Transform*> chain;
    Transform* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
        GameObject& go = scene().CreateObject("T" + std::to_string(i), parent);
        chain.push_back(&go.transform());
        parent = &go.transform();
    }
    auto reference = [](const Transform& t) {
        Mat4 m(1.0f);
        Quat q = IdentityQuat();
        std::vector<const Transform*> up;
        for (const Transform* p = &t; p; p = p->parent()) up.insert(up.begin(), p);
        for (const Transform* p : up) {
            m = m * (glm::translate(Mat4(1.0f), p->localPosition()) * glm::mat4_cast(p->localRotation()) *
                     glm::scale(Mat4(1.0f), p->localScale()));
            q = p->parent() ? glm::normalize(q * p->localRotation()) : p->localRotation();
        }
        return std::make_pair(m, q);
    };
    for (int round = 0; round < 50; ++round) {
        // Write a random link, read a random one (sometimes only its position or rotation first).
        Transform& w = *chain[static_cast<size_t>(random.Range(0, 4))];
        w.SetLocalPosition(
            {random.Range(-50.0f, 50.0f), random.Range(-5.0f, 5.0f), random.Range(-50.0f, 50.0f)});
        w.SetLocalRotation(
            Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)));
        if (round % 3 == 0) w.SetLocalScale({random.Range(0.2f, 3.0f), random.Range(0.2f, 3.0f), 1.0f});
        const Transform& r = *chain[static_cast<size_t>(random.Range(0, 4))];
        const auto [matrix, rotation] = reference(r);
        if (round % 2 == 0) {
            EXPECT_EQ(r.rotation(), rotation) << "round " << round;
            EXPECT_EQ(r.localToWorldMatrix(), matrix) << "round " << round;
        } else {
            EXPECT_EQ(r.position(), Vec3(matrix[3])) << "round " << round;
            EXPECT_EQ(r.localToWorldMatrix(), matrix) << "round " << round;
            EXPECT_EQ(r.rotation(), rotation) << "round " << round;
        }
    }
}

// Two parents with the same history of changes, and a child (with one of its own below) read under the
// first: moved to the second, both must be placed from the second, and their counts must move.
TEST_F(TransformTest, AMoveToAnotherParentIsSeenBelowItWhateverTheParentsCounts) {
    Transform& a = scene().CreateObject("A").transform();
    Transform& b = scene().CreateObject("B").transform();
    a.SetLocalPosition({10, 0, 0});
    b.SetLocalPosition({0, 0, -10});
    Transform& child = scene().CreateObject("Child", &a).transform();
    Transform& below = scene().CreateObject("Below", &child).transform();
    child.SetLocalPosition({1, 0, 0});
    below.SetLocalPosition({0, 1, 0});
    ExpectNear(below.position(), Vec3(11, 1, 0));
    const uint32_t before = below.changeCount();
    child.SetParent(&b, false);
    EXPECT_NE(below.changeCount(), before);
    ExpectNear(child.position(), Vec3(1, 0, -10));
    ExpectNear(below.position(), Vec3(1, 1, -10));
    // Taken back out to the root with its world kept, it stands where it stood.
    child.SetParent(nullptr, true);
    ExpectNear(child.position(), Vec3(1, 0, -10));
    ExpectNear(below.position(), Vec3(1, 1, -10));
    b.SetLocalPosition({0, 0, 0});
    ExpectNear(below.position(), Vec3(1, 1, -10));  // no longer under B
}

// A reader that saw a placement and its count must see the count grow at the next change, whichever
// way it read (a root's position and rotation are read without building its matrix).
TEST_F(TransformTest, ChangeCountGrowsAfterEveryReadThenWrite) {
    GameObject& root = scene().CreateObject("Root");
    GameObject& child = scene().CreateObject("Child", &root.transform());
    Transform& r = root.transform();
    Transform& c = child.transform();
    c.SetLocalPosition({0, 0, 2});
    struct Case {
        const char* name;
        void (*read)(const Transform& root, const Transform& child);
        void (*write)(Transform& root, Transform& child);
        bool watchChild;
    };
    const Case cases[] = {
        {"root position, root moves", [](const Transform& t, const Transform&) { (void)t.position(); },
         [](Transform& t, Transform&) { t.SetPosition(t.localPosition() + Vec3(1.0f)); }, false},
        {"root rotation, root turns", [](const Transform& t, const Transform&) { (void)t.rotation(); },
         [](Transform& t, Transform&) { t.SetPositionAndRotation(t.localPosition(), Euler(0, 30, 0)); },
         false},
        {"child rotation, root moves", [](const Transform&, const Transform& k) { (void)k.rotation(); },
         [](Transform& t, Transform&) { t.SetLocalPosition(t.localPosition() + Vec3(1.0f)); }, true},
        {"child matrix, child moves",
         [](const Transform&, const Transform& k) { (void)k.localToWorldMatrix(); },
         [](Transform&, Transform& k) { k.SetLocalPosition(k.localPosition() + Vec3(1.0f)); }, true},
        {"child position then root position, root turns",
         [](const Transform& t, const Transform& k) {
             (void)k.position();
             (void)t.position();
         },
         [](Transform& t, Transform&) { t.SetPositionAndRotation(t.localPosition(), Euler(0, 75, 0)); },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.read(r, c);
        const Transform& watched = k.watchChild ? c : r;
        const uint32_t before = watched.changeCount();
        k.write(r, c);
        k.write(r, c);  // a second write before any read may or may not count again; the first must
        EXPECT_NE(watched.changeCount(), before);
        // And what is read next is the new placement.
        ExpectNear(c.position(), Vec3(r.localToWorldMatrix() * Vec4(c.localPosition(), 1.0f)));
        ExpectNear(c.forward(), r.rotation() * kForward);
    }
}

}  // namespace
