// Camera conversions, the follow rig and the procedural meshes: all without a GL context.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Frustum.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Checks the scene-side half of the renderer on plain numbers: where points land on screen, what a
// frustum keeps, where the follow camera settles, what meshes and materials hold, and which
// components the registry lists. Camera tests share a fixture that builds one posed camera; the
// other tests that need a scene create their own engine fixture, and the mesh, material property
// and text tests need none. Many tests walk a table of cases and put the case's name in the
// failure text. Where a test needs time to pass it runs fixture frames explicitly, so the order of
// edits, frames and checks matters.
constexpr float kEps = 1e-3f;

// Compares each axis on its own, so eps bounds the error per component and not the distance. The
// checks are EXPECTs: all three axes are reported for a failing case and the caller's loop goes on
// to the next one.
void ExpectNear(Vec3 a, Vec3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Each test gets a fresh scene with this one untagged camera in it. Tests may add cameras or
// switch this one off without affecting each other.
class CameraMath : public ::testing::Test {
  protected:
    CameraMath() {
        GameObject& go = fx.scene().CreateObject("Camera");
        camera = &go.AddComponent<Camera>();
        camera->SetPixelSize(540, 960);
        // Behind and above the origin, pitched down at it: the chase camera's usual pose.
        go.transform().SetPosition(Vec3(2.0f, 10.0f, -10.0f));
        go.transform().LookAt(Vec3(0.0f));
    }
    testing_support::EngineFixture fx;
    Camera* camera = nullptr;
};

// A screen point keeps the depth in z, and that is what lets ScreenToWorldPoint recover a single
// world point and not just a line. The points differ in depth and height but all lie in front of
// the camera, as the check on the ray needs.
TEST_F(CameraMath, ScreenPointsAndRaysRoundTrip) {
    const Vec3 points[] = {{0, 0, 0}, {3, 0, 5}, {-4, 1, 12}, {1, 2, -2}, {0, 0.5f, 30}};
    for (const Vec3& world : points) {
        const std::string what = fmt::format("({}, {}, {})", world.x, world.y, world.z);
        const Vec3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world, kEps * 10, what + " screen -> world");
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, kEps) << what;
        const Vec3 toPoint = world - ray.origin;
        // Projecting onto the direction gives the distance along the ray only because the
        // direction has length one, checked just above. If the ray misses the point, the nearest
        // point on it differs from the world point and the next comparison fails.
        const float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f) << what << " lies in front of the camera";
        ExpectNear(ray.GetPoint(along), world, kEps * 10, what + " on the ray");
        const Vec3 viewport = camera->WorldToViewportPoint(world);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world, kEps * 10, what + " viewport -> world");
    }
}

// The left-handed world must come out the right way round on screen: +X right, +Y up (bottom-left
// origin), the z of a screen point the distance in front.
TEST_F(CameraMath, ScreenAxesFollowTheWorld) {
    // The fixture's camera is pitched and off centre, so world axes would mix on its screen. This
    // one keeps the default rotation and stands 10 behind the origin, so every case, having z = 0,
    // must come out at depth 10.
    GameObject& go = fx.scene().CreateObject("Straight");
    Camera& straight = go.AddComponent<Camera>();
    straight.SetPixelSize(540, 960);
    go.transform().SetPosition(Vec3(0, 0, -10));
    struct Case {
        Vec3 world;
        int sideX, sideY;  // -1 left/below the centre, 0 on it, +1 right/above
    } cases[] = {
        {{0, 0, 0}, 0, 0}, {{2, 0, 0}, 1, 0}, {{-2, 0, 0}, -1, 0}, {{0, 2, 0}, 0, 1}, {{0, -2, 0}, 0, -1}};
    for (const Case& c : cases) {
        const Vec3 s = straight.WorldToScreenPoint(c.world);
        const std::string what =
            fmt::format("({}, {}, {}) -> ({}, {})", c.world.x, c.world.y, c.world.z, s.x, s.y);
        EXPECT_NEAR(s.z, 10.0f, kEps) << what;
        // Half a pixel either way counts as on the centre, so rounding cannot turn a 0 into a
        // side. The centres passed in, 270 and 480, are half of the 540 by 960 pixel size.
        auto side = [](float v, float centre) {
            return std::abs(v - centre) < 0.5f ? 0 : v > centre ? 1 : -1;
        };
        EXPECT_EQ(side(s.x, 270.0f), c.sideX) << what;
        EXPECT_EQ(side(s.y, 480.0f), c.sideY) << what;
    }
    // The ray through the centre is the camera's forward.
    ExpectNear(straight.ScreenPointToRay(Vec3(270, 480, 0)).direction, kForward, kEps, "centre ray");
}

// The chase camera's view volume, cut from its own matrices: whatever the renderer drops must really
// be off the screen, and whatever reaches into the picture must stay.
TEST_F(CameraMath, FrustumKeepsWhatReachesTheScreenAndDropsTheRest) {
    // The order matters: the matrix on the right applies first, taking world points into camera
    // space before the projection. Swapped, the planes would not bound the picture.
    const Frustum frustum =
        Frustum::FromViewProjection(camera->projectionMatrix() * camera->worldToCameraMatrix());
    // Takes half the side: a half of 0.5 makes a cube one unit wide.
    auto box = [](Vec3 centre, float half) { return Bounds{centre - Vec3(half), centre + Vec3(half)}; };
    // The left edge of the picture at the origin's depth, found through the camera itself.
    const Vec3 leftEdge =
        camera->ViewportToWorldPoint(Vec3(0.0f, 0.5f, camera->WorldToViewportPoint(Vec3(0.0f)).z));
    struct Case {
        const char* what;
        Vec3 centre;
        float half;
        bool inside;
    };
    // The edge cases hang on a point found through the camera, so they hold whatever its field of
    // view is. The cube past the edge is moved 2 units out while its corners reach only about 0.87
    // from its centre, so no part comes back into view. The cube around the camera must be kept
    // although its centre is at the eye itself.
    const Case cases[] = {
        {"at the centre of the view", Vec3(0.0f), 0.5f, true},
        {"straddling the left edge", leftEdge, 0.5f, true},
        {"wholly past the left edge", leftEdge - camera->transform().right() * 2.0f, 0.5f, false},
        {"behind the camera", Vec3(2.0f, 10.0f, -14.0f), 1.0f, false},
        {"beyond the far plane", Vec3(0.0f, 0.0f, 2000.0f), 1.0f, false},
        {"large enough to hold the camera", Vec3(2.0f, 10.0f, -10.0f), 3.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.Intersects(box(c.centre, c.half)), c.inside) << c.what;
        // The sphere through the box's corners is the looser test: it may keep more, never less.
        if (c.inside) EXPECT_TRUE(frustum.IntersectsSphere(c.centre, c.half * std::sqrt(3.0f))) << c.what;
    }
    // Four units back in z is about 2.8 units back along the pitched view direction, more than the
    // radius of 1, so the whole sphere is behind the eye.
    EXPECT_FALSE(frustum.IntersectsSphere(Vec3(2.0f, 10.0f, -14.0f), 1.0f)) << "a sphere behind the camera";
    // The centre lies on the edge plane itself, so rounding may put it slightly outside; the
    // radius must make up for that.
    EXPECT_TRUE(frustum.IntersectsSphere(leftEdge, 0.1f)) << "a sphere on the left edge";
}

// The steps build on each other: an untagged camera serves as main until a tagged one exists,
// takes over again when the tagged one is disabled, and with its own object inactive as well
// nothing is left, so main is null.
TEST_F(CameraMath, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), camera) << "the only camera is main";
    GameObject& tagged = fx.scene().CreateObject("Main");
    tagged.SetTag("MainCamera");
    Camera& mainCam = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &mainCam);
    mainCam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera) << "a disabled camera is not main";
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(FollowCameraRig, SnapsSmoothsAndLooksAtTheTarget) {
    testing_support::EngineFixture fx;
    GameObject& car = fx.scene().CreateObject("Car");
    car.transform().SetPosition(Vec3(5, 0, 5));
    car.transform().SetRotation(Euler(0, 90, 0));  // facing +X
    GameObject& rig = fx.scene().CreateObject("Rig");
    FollowCamera& follow = rig.AddComponent<FollowCamera>();
    follow.target = &car;
    follow.offset = Vec3(0, 10, -8);
    // With no look offset the rig aims at the car's own position, which is the point the direction
    // check below uses.
    follow.lookOffset = Vec3(0);
    // Places the rig at once, with no frame run. The offset turns with the car: a yaw of 90 takes
    // (0, 10, -8) to (-8, 10, 0), and adding the car's (5, 0, 5) gives (-3, 10, 5).
    follow.ForcePosition();
    // Behind a car facing +X is towards -X.
    ExpectNear(rig.transform().position(), Vec3(-3, 10, 5), kEps, "snapped pose");
    const Vec3 toCar = glm::normalize(car.transform().position() - rig.transform().position());
    EXPECT_NEAR(glm::dot(rig.transform().forward(), toCar), 1.0f, kEps) << "looks at the target";

    car.transform().SetPosition(Vec3(15, 0, 5));
    fx.Frames(1);
    // The car moved 10 along X, so the rig's new resting place is (15 - 8, 10, 5) and it starts 10
    // away. After a single frame more than 1 unit must still remain.
    const float firstStep = glm::distance(rig.transform().position(), Vec3(7, 10, 5));
    EXPECT_GT(firstStep, 1.0f) << "smoothing does not jump in one frame";
    // Smoothing closes in on the goal gradually, so the check after these frames allows 0.01
    // instead of kEps.
    fx.Frames(120);
    ExpectNear(rig.transform().position(), Vec3(7, 10, 5), 0.01f, "settled behind the moved target");

    // A smooth time of zero must mean no easing at all: one frame takes the rig all the way to (0
    // - 8, 10, 0).
    follow.positionSmoothTime = 0.0f;
    car.transform().SetPosition(Vec3(0, 0, 0));
    fx.Frames(1);
    ExpectNear(rig.transform().position(), Vec3(-8, 10, 0), kEps, "rigid follow");

    Destroy(car);
    fx.Frames(1);
    // Read only after a frame has followed the destruction, so that both the direct ForcePosition
    // and the next frame's update run with the target gone. Neither may move the rig, for instance
    // by treating a missing target as one at the origin.
    const Vec3 before = rig.transform().position();
    follow.ForcePosition();
    fx.Frames(1);
    ExpectNear(rig.transform().position(), before, kEps, "a gone target leaves the rig where it is");
}

// The expected extents are half sizes, so Box(2, 3, 4) gives (1, 1.5, 2). The capsule's 3.0 is its
// whole height with both caps, hence 1.5 and not 1.5 plus the radius. The plane is flat, with a Y
// extent of 0.
TEST(ProceduralMesh, BuildersHaveTheirSizeAndOutwardNormals) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vec3 extents;
    } cases[] = {
        {"box", Mesh::Box(Vec3(2, 3, 4)), {1, 1.5f, 2}},
        {"sphere", Mesh::Sphere(0.5f), {0.5f, 0.5f, 0.5f}},
        {"cylinder", Mesh::Cylinder(0.5f, 2.0f), {0.5f, 1, 0.5f}},
        {"capsule", Mesh::Capsule(0.5f, 3.0f), {0.5f, 1.5f, 0.5f}},
        {"plane", Mesh::Plane(Vec2(10, 4)), {5, 0, 2}},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        ExpectNear(m.bounds().center(), Vec3(0), kEps, c.name);
        // The wider tolerance leaves room for round shapes built from flat facets, whose vertices
        // need not touch the exact extent on every axis.
        ExpectNear(m.bounds().extents(), c.extents, 0.02f, c.name);
        // The size and index checks here are ASSERTs because the loops below index normals by
        // position and positions by index; going on after a mismatch would read past the end of a
        // vector.
        ASSERT_EQ(m.normals.size(), m.positions.size()) << c.name;
        ASSERT_FALSE(m.indices.empty()) << c.name;
        EXPECT_EQ(m.indices.size() % 3, 0u) << c.name;
        for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << c.name;
        // The plane is the edge case for the outward test: its vertices lie at right angles to
        // their normals, so the dot product is 0, which the small negative limit lets through.
        for (size_t i = 0; i < m.positions.size(); ++i) {
            EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, kEps) << c.name << " vertex " << i;
            // Convex shapes centred on the origin: lighting needs every normal pointing away from it.
            EXPECT_GE(glm::dot(m.normals[i], m.positions[i]), -kEps) << c.name << " vertex " << i;
        }
        // The renderer culls by winding: every real triangle must turn its front outward.
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const uint32_t a = m.indices[t], b = m.indices[t + 1], cc = m.indices[t + 2];
            // The cross product points to the side the winding faces, and its length is twice the
            // triangle's area. Swapping two indices flips its sign.
            const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[cc] - m.positions[a]);
            // With almost no area the cross product is near zero and its direction is noise, so
            // the strict comparison below could fail for a triangle nobody can see.
            if (glm::length(face) < 1e-6f) continue;  // pole slivers have no area to show
            // The sum of the three corner normals stands for the triangle's outward side, which
            // also works on smooth shapes, where each corner's normal differs from the face's.
            EXPECT_GT(glm::dot(face, m.normals[a] + m.normals[b] + m.normals[cc]), 0.0f)
                << c.name << " triangle " << t / 3 << " is wound inward";
        }
    }
}

// The unit box reaches 0.5 from its centre. Moved to x = -2 and x = 2, the pair spans -2.5 to 2.5,
// and the second part's Y scale of 2 raises the height to -1 to 1.
TEST(ProceduralMesh, CombineBakesPlacementAndTint) {
    auto box = Mesh::Box(Vec3(1));
    const Vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    auto combined =
        Mesh::Combine({{box, glm::translate(Mat4(1), Vec3(-2, 0, 0)), red},
                       {box, glm::scale(glm::translate(Mat4(1), Vec3(2, 0, 0)), Vec3(1, 2, 1)), blue}});
    ASSERT_EQ(combined->positions.size(), box->positions.size() * 2);
    ASSERT_EQ(combined->indices.size(), box->indices.size() * 2);
    ExpectNear(combined->bounds().min, Vec3(-2.5f, -1, -0.5f), kEps, "min");
    ExpectNear(combined->bounds().max, Vec3(2.5f, 1, 0.5f), kEps, "max");
    // Parts are laid one after another, so n is both the vertex count of the first part and the
    // position of the second part's first vertex.
    const size_t n = box->positions.size();
    EXPECT_EQ(combined->colors[0], red);
    EXPECT_EQ(combined->colors[n], blue);
    EXPECT_GE(*std::min_element(combined->indices.begin() + static_cast<long>(box->indices.size()),
                                combined->indices.end()),
              n)
        << "the second part's indices are offset past the first part's vertices";
    // The second part is scaled unevenly, which would leave its Y normals longer or shorter than
    // one if Combine did not normalise them after the transform.
    for (const Vec3& normal : combined->normals) EXPECT_NEAR(glm::length(normal), 1.0f, kEps);
}

TEST(MeshRendererBounds, WorldBoxFollowsPlacementScaleAndTurn) {
    testing_support::EngineFixture fx;
    GameObject& go = fx.scene().CreateObject("Crate");
    // Extents start at (1, 1, 1) for a box of side 2, become (2, 1, 1) with the scale, and the
    // quarter turn about Y swaps X and Z to give (1, 1, 2).
    MeshRenderer& r = go.AddComponent<MeshRenderer>(Mesh::Box(Vec3(2)), std::make_shared<Material>());
    go.transform().SetPosition(Vec3(1, 2, 3));
    go.transform().SetLocalScale(Vec3(2, 1, 1));
    go.transform().SetRotation(Euler(0, 90, 0));  // the long X side now runs along Z
    ExpectNear(r.bounds().center(), Vec3(1, 2, 3), kEps, "centre");
    ExpectNear(r.bounds().extents(), Vec3(1, 1, 2), kEps, "extents");
}

// Two renderers share one material so that an edit through the first can be seen not to reach the
// second, and the shared object itself stays as it was.
TEST(MaterialInstances, RendererCopiesOnFirstEditOnly) {
    testing_support::EngineFixture fx;
    auto shared = std::make_shared<Material>("Zombie");
    shared->SetColor(Vec4(0, 1, 0, 1));
    GameObject& a = fx.scene().CreateObject("A");
    GameObject& b = fx.scene().CreateObject("B");
    MeshRenderer& ra = a.AddComponent<MeshRenderer>(Mesh::Box(), shared);
    MeshRenderer& rb = b.AddComponent<MeshRenderer>(Mesh::Box(), shared);

    // Calling material() gives this renderer its own copy, and later calls must return that same
    // object; a reference kept from the first call would otherwise go stale.
    Material& own = ra.material();
    EXPECT_EQ(&ra.material(), &own) << "one copy, made once";
    own.SetColor(Vec4(1, 0, 0, 1));
    EXPECT_EQ(shared->color(), Vec4(0, 1, 0, 1)) << "the shared material is untouched";
    EXPECT_EQ(rb.sharedMaterial(), shared);

    auto flash = std::make_shared<Material>("Flash", Material::Shading::Rim);
    ra.AddMaterial(flash);
    // The same material may be in the list twice. With the renderer's own copy in front that makes
    // three entries.
    ra.AddMaterial(flash);
    ASSERT_EQ(ra.materials.size(), 3u);
    // Removes a single entry, not every match, so one of the two flashes stays in slot 1. Effects
    // that each add the material can therefore each take back their own. Removing one that is not
    // in the list returns false.
    EXPECT_TRUE(ra.RemoveMaterial(flash));
    EXPECT_EQ(ra.materials.size(), 2u);
    EXPECT_EQ(ra.materials[1], flash);
    EXPECT_FALSE(rb.RemoveMaterial(flash));
}

// Colour and emission are read for every drawn instance, so they are kept apart from the named
// properties: every way of writing them must reach what the renderer reads, and a clone keeps them.
TEST(MaterialProperties, ColourAndEmissionReadAsWrittenWhicheverSetterWroteThem) {
    // Four different components, none of them 0 or 1, so a swapped channel or a value left at its
    // default shows up.
    const Vec4 value(0.2f, 0.4f, 0.6f, 0.8f);
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*write)(Material&, Vec4);
        bool colour;  // else the emission
    };
    const Case cases[] = {
        {"SetColor", [](Material& m, Vec4 v) { m.SetColor(v); }, true},
        {"SetColor by name", [](Material& m, Vec4 v) { m.SetColor("_Color", v); }, true},
        {"SetVector by name", [](Material& m, Vec4 v) { m.SetVector("_Color", v); }, true},
        {"SetEmission", [](Material& m, Vec4 v) { m.SetEmission(v); }, false},
        {"SetColor of the emission's name", [](Material& m, Vec4 v) { m.SetColor("_EmissionColor", v); },
         false},
        {"SetVector of the emission's name", [](Material& m, Vec4 v) { m.SetVector("_EmissionColor", v); },
         false},
    };
    for (const Case& c : cases) {
        Material m;
        c.write(m, value);
        const Vec4 written = c.colour ? m.color() : m.emission();
        const Vec4 untouched = c.colour ? m.emission() : m.color();
        EXPECT_EQ(written, value) << c.what;
        EXPECT_EQ(m.GetColor(c.colour ? "_Color" : "_EmissionColor"), value) << c.what;
        // The defaults differ: emission starts at zero and colour at one. A setter that wrote to
        // the wrong one of the two would change it from that default.
        EXPECT_EQ(untouched, c.colour ? Vec4(0.0f) : Vec4(1.0f)) << c.what << ": the other one is untouched";
        auto copy = m.Clone();
        // The original is overwritten after cloning, so a clone that shared its storage would now
        // read zero.
        c.write(m, Vec4(0.0f));
        EXPECT_EQ(c.colour ? copy->color() : copy->emission(), value) << c.what << ": the clone keeps it";
    }
}

TEST(MaterialProperties, NamedValuesAndDefaults) {
    Material m;
    EXPECT_EQ(m.color(), Vec4(1.0f)) << "a new material is white";
    EXPECT_EQ(m.GetVector("_ScreenBound"), Vec4(0.0f)) << "unset vectors read as zero";
    m.SetVector("_ScreenBound", Vec4(0.1f, 0.9f, 0.2f, 0.8f));
    m.SetFloat("_Power", 3.0f);
    m.SetTextureOffset("_GlowTex", Vec2(1, -1));
    // Cloned between the two writes of _Power: the copy must keep 3 while the original goes on to
    // 1.
    auto copy = m.Clone();
    m.SetFloat("_Power", 1.0f);
    EXPECT_EQ(copy->GetVector("_ScreenBound"), Vec4(0.1f, 0.9f, 0.2f, 0.8f));
    EXPECT_EQ(copy->GetFloat("_Power"), 3.0f) << "a clone does not follow later edits";
    EXPECT_EQ(copy->GetTextureOffset("_GlowTex"), Vec2(1, -1));
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    // C3 A9 carries the bits 00011 and 101001, together 0xE9. A bad byte costs one U+FFFD and
    // decoding resumes at the next byte: the cut-off E2 82 yields two, and the letter after a lone
    // C3 survives. Some literals are split because a hex escape takes every hex digit that
    // follows, so "\xFFa" would be read as one escape.
    struct Case {
        const char* text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"Ab", {U'A', U'b'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC"
         "5",
         {0x20AC, U'5'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xFF"
         "a",
         {0xFFFD, U'a'}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},
        {"\xC3"
         "a",
         {0xFFFD, U'a'}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

// The renderer only sees what the registry holds: enabled renderers on active objects, whatever
// order they were switched in and out.
TEST(RenderRegistryList, FollowsEnableDisableAndDestroy) {
    testing_support::EngineFixture fx;
    // The registry lists no drawables until this call, so without it every list below would be
    // empty.
    fx.scene().Service<RenderRegistry>().StartDrawing();
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 5; ++i) {
        renderers.push_back(&fx.scene().CreateObject(fmt::format("R{}", i)).AddComponent<MeshRenderer>());
    }
    // Collecting names in a set makes the comparison independent of the list's order, which
    // changes as entries are moved. It also hides duplicates, hence the size check at the end.
    auto listed = [&] {
        std::set<std::string> names;
        fx.scene().Service<RenderRegistry>().meshRenderers.ForEach(
            [&](MeshRenderer& r) { names.insert(r.gameObject().name()); });
        return names;
    };
    EXPECT_EQ(listed(), (std::set<std::string>{"R0", "R1", "R2", "R3", "R4"}));
    renderers[1]->SetEnabled(false);
    renderers[4]->SetEnabled(false);  // was moved into slot 1: its slot must have followed
    EXPECT_EQ(listed(), (std::set<std::string>{"R0", "R2", "R3"}));
    // Switching off the object must unlist the renderer just as disabling the component does,
    // though the component itself stays enabled.
    renderers[2]->gameObject().SetActive(false);
    renderers[1]->SetEnabled(true);
    EXPECT_EQ(listed(), (std::set<std::string>{"R0", "R1", "R3"}));
    Destroy(renderers[0]->gameObject());
    fx.Frames(1);
    EXPECT_EQ(listed(), (std::set<std::string>{"R1", "R3"}));
    renderers[3]->SetEnabled(false);
    renderers[3]->SetEnabled(true);
    renderers[3]->SetEnabled(true);
    EXPECT_EQ(fx.scene().Service<RenderRegistry>().meshRenderers.size(), 2u) << "enabling twice adds once";
}

// A headless run draws nothing, so it keeps no lists of things to draw; the first frame a renderer
// draws lists what is enabled by then (and only that), and from there the components list themselves.
TEST(RenderRegistryList, DrawablesAreListedFromTheFirstFrameDrawn) {
    testing_support::EngineFixture fx;
    RenderRegistry& registry = fx.scene().Service<RenderRegistry>();
    GameObject& shown = fx.scene().CreateObject("Shown");
    shown.AddComponent<MeshRenderer>();
    shown.AddComponent<ParticleSystem>();
    shown.AddComponent<LodGroup>();
    GameObject& hidden = fx.scene().CreateObject("Hidden");
    hidden.AddComponent<MeshRenderer>();
    hidden.SetActive(false);
    // The two ways of being out of sight are both covered: Hidden has an enabled renderer on an
    // inactive object, this one a disabled renderer on an active object.
    fx.scene().CreateObject("Off").AddComponent<MeshRenderer>().SetEnabled(false);
    // Frames pass without StartDrawing, so updating alone must not fill the lists.
    fx.Frames(2);
    EXPECT_EQ(registry.meshRenderers.size(), 0u);
    EXPECT_EQ(registry.particleSystems.size(), 0u);
    EXPECT_EQ(registry.lodGroups.size(), 0u);

    registry.StartDrawing();
    std::set<std::string> names;
    registry.meshRenderers.ForEach([&](MeshRenderer& r) { names.insert(r.gameObject().name()); });
    EXPECT_EQ(names, (std::set<std::string>{"Shown"}));
    EXPECT_EQ(registry.particleSystems.size(), 1u);
    EXPECT_EQ(registry.lodGroups.size(), 1u);
    registry.StartDrawing();
    EXPECT_EQ(registry.meshRenderers.size(), 1u) << "a second start lists nothing twice";
    // After the start, new and newly activated renderers add themselves: Shown, Later and Hidden
    // make three, while Off is still disabled.
    fx.scene().CreateObject("Later").AddComponent<MeshRenderer>();
    hidden.SetActive(true);
    EXPECT_EQ(registry.meshRenderers.size(), 3u);
}

// Levels are picked largest first; a renderer under a group draws its own mesh at the first level and
// the shared coarser meshes after it, nothing where the list has none; a list longer than a group
// keeps is cut, saying so.
TEST(LodGroupLevels, PickByScreenHeightAndEachLevelDrawsItsMesh) {
    testing_support::EngineFixture fx;
    GameObject& go = fx.scene().CreateObject("Figure");
    auto fine = Mesh::Sphere(), coarse = Mesh::Box();
    MeshRenderer& r = go.AddComponent<MeshRenderer>(fine, nullptr);
    // The coarser list begins at level 1, as level 0 is the renderer's own mesh. So coarse is
    // level 1 and the empty entry makes level 2 draw nothing.
    r.lodMeshes = std::make_shared<MeshRenderer::LodMeshes>(MeshRenderer::LodMeshes{coarse, nullptr});
    LodGroup& group = go.AddComponent<LodGroup>();
    // Each number is the smallest screen height at which its level still applies, the limit
    // included: 0.2 is level 0, 0.19 falls to level 1, and 0.009 is under the last limit, so the
    // group is hidden.
    group.SetLevels({0.2f, 0.05f, 0.01f});
    r.SetLodGroup(&group);
    struct Case {
        float screenHeight;
        int level;
        const Mesh* drawn;
    };
    for (const Case& c :
         {Case{1.0f, 0, fine.get()}, Case{0.2f, 0, fine.get()}, Case{0.19f, 1, coarse.get()},
          Case{0.05f, 1, coarse.get()}, Case{0.02f, 2, nullptr}, Case{0.009f, LodGroup::kHidden, nullptr}}) {
        const int level = group.LevelFor(c.screenHeight);
        EXPECT_EQ(level, c.level) << "at " << c.screenHeight;
        const std::shared_ptr<Mesh>* mesh = r.MeshAt(level);
        // MeshAt can return a null pointer or point at an empty entry; both mean nothing is drawn,
        // so they are folded into one null here.
        EXPECT_EQ(mesh ? mesh->get() : nullptr, c.drawn) << "at " << c.screenHeight;
    }
    EXPECT_EQ(r.MeshAt(3), nullptr) << "a level past the list";
    EXPECT_EQ(r.lodGroup().Get(), &group);
    // LevelFor only computes an answer; the calls above must not have changed the level the group
    // records as drawn.
    EXPECT_EQ(group.drawnLevel(), LodGroup::kUnplaced) << "nothing has drawn it yet";

    // Has to exist before SetLevels is called, since the warning is logged during that call.
    Log::Capture capture;
    group.SetLevels({0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f});
    EXPECT_EQ(group.levels().size(), LodGroup::kMaxLevels);
    EXPECT_TRUE(capture.Contains("LodGroup on 'Figure' has 6 levels; only the first 4 are kept"));
    // The limit is inclusive, so even a height of 0 reaches a level that starts at 0.
    group.SetLevels({0.0f});
    EXPECT_EQ(group.LevelFor(0.0f), 0) << "a last level from zero never hides the group";
    r.SetLodGroup(nullptr);
    EXPECT_FALSE(r.lodGroup().Id()) << "a renderer let go by its group";
}

}  // namespace
