// The renderer on a real GL context (Mesa llvmpipe under xvfb-run in CI): pixels read back from the
// back buffer, draw-call counters, screenshots and the UI overlay.
#include "engine/render/Renderer.h"

#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "engine/app/Window.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 320;
const Vec4 kSky(0.1f, 0.1f, 0.1f, 1.0f);
const Vec4 kRed(0.9f, 0.1f, 0.1f, 1.0f);
const Vec4 kBlue(0.1f, 0.2f, 0.9f, 1.0f);

// Which of red, green or blue clearly dominates a pixel ('-' for none).
char Dominant(Vec4 p) {
    if (p.x > 0.4f && p.x > 2.0f * p.y && p.x > 2.0f * p.z) return 'r';
    if (p.y > 0.4f && p.y > 2.0f * p.x && p.y > 2.0f * p.z) return 'g';
    if (p.z > 0.4f && p.z > 2.0f * p.x && p.z > 2.0f * p.y) return 'b';
    return '-';
}

std::string Describe(Vec4 p) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Window::VideoAvailable()) GTEST_SKIP() << "no display: run the render tests under xvfb-run";
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        options.vsync = false;
        auto opened = Window::Open(options);
        ASSERT_TRUE(opened.ok()) << opened.error();
        window = std::move(*opened);
        auto created = Renderer::Create(*window);
        ASSERT_TRUE(created.ok()) << created.error();
        renderer = std::move(*created);

        GameObject& cam = fx.scene().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = kSky;
        cam.transform().SetPosition(Vec3(0, 0, -10));
        GameObject& sun = fx.scene().CreateObject("Sun");
        sun.AddComponent<Light>();
        sun.transform().SetRotation(Euler(50, -30, 0));
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    MeshRenderer& AddBox(Vec3 position, std::shared_ptr<Material> material,
                         std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject& go = fx.scene().CreateObject("Box");
        go.transform().SetPosition(position);
        return go.AddComponent<MeshRenderer>(mesh ? mesh : Mesh::Box(Vec3(2)), std::move(material));
    }
    // A huge unlit red face square to the view at `at`.
    void AddWall(Vec3 at) {
        GameObject& wall = fx.scene().CreateObject("Wall");
        wall.transform().SetPosition(at);
        wall.transform().SetRotation(Euler(-90, 0, 0));  // faces the camera
        auto unlit = std::make_shared<Material>("Red", Material::Shading::Unlit);
        unlit->SetColor(kRed);
        wall.AddComponent<MeshRenderer>(Mesh::Plane(Vec2(400, 400)), unlit);
    }
    void GreenFog(float start, float end) {
        RenderSettings& settings = fx.scene().Service<RenderSettings>();
        settings.fog = true;
        settings.fogColor = Vec4(0.0f, 0.8f, 0.0f, 1.0f);
        settings.fogStartDistance = start;
        settings.fogEndDistance = end;
    }
    static std::shared_ptr<Material> Colour(Vec4 c) {
        auto m = std::make_shared<Material>();
        m->SetColor(c);
        return m;
    }
    Vec4 PixelAt(Vec3 world) {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return renderer->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    void Draw() {
        renderer->RenderScene(fx.scene());
        EXPECT_EQ(renderer->stats().glErrors, 0);
    }

    testing_support::EngineFixture fx;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

TEST_F(RendererTest, BoxesShowTheirColourWhereTheyProject) {
    AddBox(Vec3(-2.5f, 0, 0), Colour(kRed));
    MeshRenderer& blue = AddBox(Vec3(2.5f, 0, 0), Colour(kBlue));
    Draw();
    EXPECT_EQ(Dominant(PixelAt(Vec3(-2.5f, 0, -1))), 'r') << Describe(PixelAt(Vec3(-2.5f, 0, -1)));
    EXPECT_EQ(Dominant(PixelAt(Vec3(2.5f, 0, -1))), 'b') << Describe(PixelAt(Vec3(2.5f, 0, -1)));
    const Vec4 corner = renderer->ReadPixel(2, kHeight - 3);
    EXPECT_NEAR(corner.x, kSky.x, 0.02f)
        << "the background is the camera's clear colour " << Describe(corner);

    std::set<uint32_t> colours;
    const auto pixels = renderer->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        colours.insert(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 3u) << "the frame is not blank";

    blue.SetEnabled(false);
    Draw();
    EXPECT_EQ(Dominant(PixelAt(Vec3(2.5f, 0, -1))), '-') << "a disabled renderer is not drawn";
}

TEST_F(RendererTest, SharedMeshAndMaterialIsOneDrawHoweverManyInstances) {
    auto mesh = Mesh::Box(Vec3(0.3f));
    auto material = Colour(kRed);
    for (int i = 0; i < 500; ++i) {
        AddBox(Vec3(static_cast<float>(i % 25) * 0.4f - 5.0f, static_cast<float>(i / 25) * 0.4f - 4.0f, 5),
               material, mesh);
    }
    Draw();
    EXPECT_EQ(renderer->stats().meshBatches, 1);
    EXPECT_EQ(renderer->stats().meshInstances, 500);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

// A crowd spread past the edges of the picture costs only what is in it, and a box cut by the edge
// is still drawn.
TEST_F(RendererTest, WhatLiesOutsideTheViewIsNotDrawn) {
    auto mesh = Mesh::Box(Vec3(0.5f));
    auto material = Colour(kRed);
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 10) * 0.6f - 3.0f,
                    y = static_cast<float>(i / 10) * 0.6f - 1.0f;
        AddBox(Vec3(x, y, 0), material, mesh);          // in front
        AddBox(Vec3(x - 40.0f, y, 0), material, mesh);  // far to the left
        AddBox(Vec3(x, y, -20.0f), material, mesh);     // behind the camera
    }
    const Vec3 edge = camera->ViewportToWorldPoint(Vec3(1.0f, 0.5f, 10.0f));
    AddBox(edge, material, Mesh::Box(Vec3(1.0f)));
    Draw();
    EXPECT_EQ(renderer->stats().meshInstances, 41);
    EXPECT_EQ(renderer->stats().meshCulled, 80);
    EXPECT_EQ(renderer->stats().meshTriangles, 41 * 12);
    EXPECT_EQ(Dominant(renderer->ReadPixel(kWidth - 2, kHeight / 2)), 'r') << "the box on the right edge";
}

// A jointed mesh is one instance however many parts it has, each part placed where its pose stands it
// this frame, a part below another carried along with it; the view test goes by the parts, not the
// renderer's own place.
TEST_F(RendererTest, JointedMeshDrawsEachPartWhereItsPoseStandsIt) {
    auto tinted = [](Vec4 c) {
        return std::shared_ptr<const Mesh>(Mesh::Combine({{Mesh::Box(Vec3(2)), Mat4(1.0f), c}}));
    };
    auto mesh = Mesh::Jointed({tinted(kRed), tinted(kBlue)});
    ASSERT_EQ(mesh->partCount(), 2u);
    // The renderer itself stands far outside the view; its parts are placed back into it.
    GameObject& figure = fx.scene().CreateObject("Figure");
    figure.transform().SetPosition(Vec3(0, 0, -100));
    auto layout = std::make_shared<PartLayout>(
        std::vector<PartLayout::Part>{{"Left", Vec3(-2.5f, 0, 100)}, {"Left/Right", Vec3(5, 0, 0)}});
    auto pose = std::make_shared<PartPose>(layout);
    auto& body = figure.AddComponent<MeshRenderer>(mesh, Colour(Vec4(1.0f)));
    body.pose = pose;
    ASSERT_TRUE(body.posed());

    Draw();
    EXPECT_EQ(renderer->stats().meshInstances, 1);
    EXPECT_EQ(renderer->stats().meshTriangles, 24);
    EXPECT_EQ(Dominant(PixelAt(Vec3(-2.5f, 0, -1))), 'r') << Describe(PixelAt(Vec3(-2.5f, 0, -1)));
    EXPECT_EQ(Dominant(PixelAt(Vec3(2.5f, 0, -1))), 'b') << Describe(PixelAt(Vec3(2.5f, 0, -1)));

    struct Case {
        const char* what;
        Vec3 left, right;  // local positions: the left part's to the node, the right one's to the left
        Vec3 redAt, blueAt, emptyAt;
    };
    const Case cases[] = {
        {"the right part moved up", Vec3(-2.5f, 0, 100), Vec3(2.5f, 2.5f, 0), Vec3(-2.5f, 0, -1),
         Vec3(0, 2.5f, -1), Vec3(2.5f, 0, -1)},
        {"the left part moved down, the right one with it", Vec3(-2.5f, -2.5f, 100), Vec3(5, 0, 0),
         Vec3(-2.5f, -2.5f, -1), Vec3(2.5f, -2.5f, -1), Vec3(2.5f, 0, -1)},
        {"both back", Vec3(-2.5f, 0, 100), Vec3(5, 0, 0), Vec3(-2.5f, 0, -1), Vec3(2.5f, 0, -1),
         Vec3(0, 2.5f, -1)},
    };
    for (const Case& c : cases) {
        pose->SetLocalPosition(0, c.left);
        pose->SetLocalPosition(1, c.right);
        Draw();
        EXPECT_EQ(Dominant(PixelAt(c.redAt)), 'r') << c.what << ": " << Describe(PixelAt(c.redAt));
        EXPECT_EQ(Dominant(PixelAt(c.blueAt)), 'b') << c.what << ": " << Describe(PixelAt(c.blueAt));
        EXPECT_EQ(Dominant(PixelAt(c.emptyAt)), '-') << c.what << ": " << Describe(PixelAt(c.emptyAt));
    }

    // Many figures share one draw, each in its own pose.
    for (int i = 0; i < 300; ++i) {
        auto own = std::make_shared<PartPose>(layout);
        own->SetLocalPosition(0, Vec3(-4.0f + 0.02f * static_cast<float>(i), -3.0f, 5));
        auto& r = fx.scene().CreateObject("Copy").AddComponent<MeshRenderer>(mesh, body.sharedMaterial());
        r.pose = own;
    }
    Draw();
    EXPECT_EQ(renderer->stats().meshBatches, 1);
    EXPECT_EQ(renderer->stats().meshInstances, 301);

    // A part its pose does not hold follows the renderer's own place: here out of sight.
    body.pose = std::make_shared<PartPose>(
        std::make_shared<PartLayout>(std::vector<PartLayout::Part>{{"Left", Vec3(-2.5f, 0, 100)}}));
    Draw();
    EXPECT_EQ(Dominant(PixelAt(Vec3(-2.5f, 0, -1))), 'r');
    EXPECT_EQ(Dominant(PixelAt(Vec3(2.5f, 0, -1))), '-') << "a part outside the pose still stands there";
}

// One level of a group draws at a time, by how tall the group stands on the screen; copies at
// different distances still batch per mesh and material, and a tint on the one renderer shows at
// every level.
TEST_F(RendererTest, LodGroupDrawsTheLevelItsScreenSizeCallsFor) {
    auto material = Colour(Vec4(1.0f));
    auto nearMesh = Mesh::Combine({{Mesh::Sphere(1.0f, 16, 12), Mat4(1.0f), kRed}});
    auto farMeshes = std::make_shared<MeshRenderer::LodMeshes>(
        MeshRenderer::LodMeshes{Mesh::Combine({{Mesh::Box(Vec3(2.0f)), Mat4(1.0f), kBlue}})});
    auto figure = [&](Vec3 at) -> LodGroup& {
        GameObject& go = fx.scene().CreateObject("Figure");
        go.transform().SetPosition(at);
        MeshRenderer& r = go.AddComponent<MeshRenderer>(nearMesh, material);
        r.lodMeshes = farMeshes;
        LodGroup& group = go.AddComponent<LodGroup>();
        group.size = 2.0f;
        group.SetLevels({0.1f, 0.03f});
        r.SetLodGroup(&group);
        return group;
    };
    // Two units tall at a distance d fills 2 / (d * 2 tan 30°) of the screen's height.
    struct Case {
        const char* what;
        float z;
        char seen;
        int instances;
    };
    const Case cases[] = {
        {"close: the fine level", 0.0f, 'r', 1},       // 10 away: 0.17
        {"further: the coarse level", 30.0f, 'b', 1},  // 40 away: 0.043
        {"too small: nothing", 90.0f, '-', 0},         // 100 away: 0.017
    };
    for (const Case& c : cases) {
        LodGroup& group = figure(Vec3(0, 0, c.z));
        Draw();
        EXPECT_EQ(Dominant(PixelAt(Vec3(0, 0, c.z - 1.0f))), c.seen) << c.what;
        EXPECT_EQ(renderer->stats().meshInstances, c.instances) << c.what;
        group.SetEnabled(false);
        Draw();
        EXPECT_EQ(Dominant(PixelAt(Vec3(0, 0, c.z - 1.0f))), 'r')
            << c.what << ", group switched off: finest level";
        Destroy(group.gameObject());
        fx.Frames(1);
    }

    std::vector<GameObject*> crowd;
    for (int i = 0; i < 30; ++i)
        crowd.push_back(
            &figure(Vec3(static_cast<float>(i % 3) - 1.0f, 0, static_cast<float>(i) * 3.0f)).gameObject());
    crowd.push_back(&figure(Vec3(60, 0, 0)).gameObject());  // out of the view: neither level
    Draw();
    EXPECT_EQ(renderer->stats().meshBatches, 2) << "one draw per level's mesh and material";
    // Below 0.03 of the screen from 57.7 units away: the fourteen from z = 48 on are not drawn.
    EXPECT_EQ(renderer->stats().meshInstances, 16);
    EXPECT_EQ(renderer->stats().meshCulled, 31 - 16);
    for (GameObject* go : crowd) Destroy(*go);
    fx.Frames(1);

    // A hit flash added to the one renderer tints the near look and the far one alike.
    auto flash = std::make_shared<Material>("Flash", Material::Shading::Unlit);
    flash->blend = Material::Blend::Additive;
    flash->SetColor(Vec4(1.0f));
    for (const float z : {0.0f, 30.0f}) {
        LodGroup& group = figure(Vec3(0, 0, z));
        Draw();
        const Vec4 plain = PixelAt(Vec3(0, 0, z - 1.0f));
        group.GetComponent<MeshRenderer>()->AddMaterial(flash);
        Draw();
        const Vec4 lit = PixelAt(Vec3(0, 0, z - 1.0f));
        EXPECT_GT(lit.x + lit.y + lit.z, plain.x + plain.y + plain.z + 0.3f)
            << "no flash at " << z << ": " << Describe(plain) << " then " << Describe(lit);
        Destroy(group.gameObject());
        fx.Frames(1);
    }
}

// Per-renderer copies differ only in colour, so they still share one draw; the colour travels per
// instance and each box keeps its own.
TEST_F(RendererTest, RendererOwnColoursBatchTogetherAndStayDistinct) {
    auto mesh = Mesh::Box(Vec3(2));
    auto shared = Colour(kRed);
    AddBox(Vec3(-2.5f, 0, 0), shared, mesh);
    MeshRenderer& other = AddBox(Vec3(2.5f, 0, 0), shared, mesh);
    other.material().SetColor(kBlue);
    Draw();
    EXPECT_EQ(renderer->stats().meshBatches, 1);
    EXPECT_EQ(Dominant(PixelAt(Vec3(-2.5f, 0, -1))), 'r');
    EXPECT_EQ(Dominant(PixelAt(Vec3(2.5f, 0, -1))), 'b');
}

TEST_F(RendererTest, AppendedMaterialDrawsOverTheBase) {
    auto mesh = Mesh::Box(Vec3(2));
    MeshRenderer& box = AddBox(Vec3(0, 0, 0), Colour(kBlue), mesh);
    auto flash = std::make_shared<Material>("Flash", Material::Shading::Unlit);
    flash->blend = Material::Blend::Alpha;
    flash->SetColor(Vec4(1, 0, 0, 1));
    box.AddMaterial(flash);
    Draw();
    EXPECT_EQ(renderer->stats().meshBatches, 2);
    EXPECT_EQ(Dominant(PixelAt(Vec3(0, 0, -1))), 'r') << "an opaque-coloured overlay covers the base";
    flash->SetColor(Vec4(1, 0, 0, 0));
    Draw();
    EXPECT_EQ(renderer->stats().meshInstances, 1) << "a flash at rest costs no draw";
    EXPECT_EQ(Dominant(PixelAt(Vec3(0, 0, -1))), 'b');
    flash->SetColor(Vec4(1, 0, 0, 1));
    box.RemoveMaterial(flash);
    Draw();
    EXPECT_EQ(Dominant(PixelAt(Vec3(0, 0, -1))), 'b');
}

TEST_F(RendererTest, GlowBandSweepsInsideItsScreenBound) {
    MeshRenderer& wall = AddBox(Vec3(0, 0, 5), Colour(kBlue), Mesh::Box(Vec3(40, 40, 1)));
    auto glow = std::make_shared<Material>("GlowLine", Material::Shading::Glow);
    glow->blend = Material::Blend::Additive;
    glow->SetColor(Vec4(1, 0, 0, 1));
    wall.AddMaterial(glow);
    const int cx = kWidth / 2, cy = kHeight / 2, offDiagonalX = kWidth * 4 / 5, offDiagonalY = kHeight / 5;
    struct Case {
        const char* what;
        Vec4 bound;
        Vec2 offset;
        char centre, offDiagonal;
    } cases[] = {
        {"no bound: no glow", Vec4(0), Vec2(0), 'b', 'b'},
        {"mid-sweep: the band crosses the centre", Vec4(0, 1, 0, 1), Vec2(0), '-', 'b'},
        {"sweep start: the band is off the corner", Vec4(0, 1, 0, 1), Vec2(1, -1), 'b', 'b'},
    };
    for (const Case& c : cases) {
        glow->SetVector("_ScreenBound", c.bound);
        glow->SetTextureOffset("_GlowTex", c.offset);
        Draw();
        const Vec4 centre = renderer->ReadPixel(cx, cy),
                   off = renderer->ReadPixel(offDiagonalX, offDiagonalY);
        // Red added onto blue: neither dominates, so a lit band reads as '-' with red high.
        EXPECT_EQ(Dominant(centre), c.centre) << c.what << " centre " << Describe(centre);
        if (c.centre == '-') {
            EXPECT_GT(centre.x, 0.8f) << c.what;
        }
        EXPECT_EQ(Dominant(off), c.offDiagonal) << c.what << " off the diagonal " << Describe(off);
    }
}

// The hit flash's rim term: the overlay is clear where the surface faces the eye and covers it
// towards the outline.
TEST_F(RendererTest, RimOverlayColoursTheOutlineNotTheMiddle) {
    MeshRenderer& ball = AddBox(Vec3(0, 0, 0), Colour(kBlue), Mesh::Sphere(2.0f, 32, 24));
    auto rim = std::make_shared<Material>("Flash", Material::Shading::Rim);
    rim->blend = Material::Blend::Alpha;
    rim->SetColor(Vec4(1, 0, 0, 1));
    ball.AddMaterial(rim);
    Draw();
    EXPECT_EQ(Dominant(PixelAt(Vec3(0, 0, -2))), 'b') << Describe(PixelAt(Vec3(0, 0, -2)));
    EXPECT_EQ(Dominant(PixelAt(Vec3(1.9f, 0, -0.5f))), 'r') << Describe(PixelAt(Vec3(1.9f, 0, -0.5f)));
}

// Faces turned away are culled; a mirrored placement (negative scale) must not turn a mesh inside out.
TEST_F(RendererTest, CullingKeepsFacesTurnedToTheCamera) {
    auto plane = Mesh::Plane(Vec2(3, 3));  // faces +Y
    struct Case {
        const char* what;
        Vec3 euler, scale;
        char seen;
    } cases[] = {
        {"facing the camera", {-90, 0, 0}, {1, 1, 1}, 'r'},  // +Y turned to -Z, towards the camera
        {"facing away", {90, 0, 0}, {1, 1, 1}, '-'},
        {"facing the camera, mirrored", {-90, 0, 0}, {-1, 1, 1}, 'r'},
    };
    MeshRenderer* previous = nullptr;
    for (const Case& c : cases) {
        if (previous) previous->SetEnabled(false);
        GameObject& go = fx.scene().CreateObject("Plane");
        go.transform().SetRotation(Euler(c.euler));
        go.transform().SetLocalScale(c.scale);
        auto material = std::make_shared<Material>("Red", Material::Shading::Unlit);
        material->SetColor(kRed);
        previous = &go.AddComponent<MeshRenderer>(plane, material);
        const bool towards = glm::dot(go.transform().up(), camera->transform().position()) > 0.0f;
        ASSERT_EQ(towards, c.seen == 'r') << c.what << ": the case's own placement is wrong";
        Draw();
        const Vec4 centre = renderer->ReadPixel(kWidth / 2, kHeight / 2);
        EXPECT_EQ(Dominant(centre), c.seen) << c.what << " " << Describe(centre);
    }
}

TEST_F(RendererTest, FogFadesFarGeometryToTheFogColour) {
    AddBox(Vec3(0, 0, 60), Colour(kRed), Mesh::Box(Vec3(20)));
    Draw();
    ASSERT_EQ(Dominant(PixelAt(Vec3(0, 0, 49))), 'r');
    GreenFog(5.0f, 40.0f);
    Draw();
    EXPECT_EQ(Dominant(PixelAt(Vec3(0, 0, 49))), 'g') << Describe(PixelAt(Vec3(0, 0, 49)));

    // A huge face close to the camera, all of its corners far beyond the fog's end: fog goes by each
    // pixel's own distance, so its middle stays clear.
    AddWall(Vec3(0, 0, -6));
    Draw();
    EXPECT_EQ(Dominant(PixelAt(Vec3(0, 0, -6))), 'r') << Describe(PixelAt(Vec3(0, 0, -6)));
}

// Fog goes by the distance from the eye, not the depth: on a wall square to the view, the pixels
// towards the screen's edge lie further off than the middle and fade first.
TEST_F(RendererTest, FogGoesByTheDistanceFromTheEyeAcrossTheScreen) {
    AddWall(Vec3(0, 0, 30));  // 40 in front of the camera
    GreenFog(41.0f, 44.0f);
    Draw();
    // The top edge's middle is 40 / cos 30° = 46 away.
    const Vec4 middle = renderer->ReadPixel(kWidth / 2, kHeight / 2),
               top = renderer->ReadPixel(kWidth / 2, kHeight - 2);
    EXPECT_EQ(Dominant(middle), 'r') << Describe(middle);
    EXPECT_EQ(Dominant(top), 'g') << Describe(top);
}

TEST_F(RendererTest, LinesTextAndParticlesAreDrawnOnTop) {
    GameObject& lineObject = fx.scene().CreateObject("Line");
    LineRenderer& line = lineObject.AddComponent<LineRenderer>();
    line.SetPositions({Vec3(-5, -3, 0), Vec3(5, -3, 0)});
    line.startWidth = line.endWidth = 0.5f;
    line.startColor = line.endColor = Vec4(0, 1, 0, 1);

    GameObject& label = fx.scene().CreateObject("Label");
    label.transform().SetPosition(Vec3(0, 3, 0));
    TextMesh& text = label.AddComponent<TextMesh>();
    text.text = "Hi 12\nok";

    GameObject& puff = fx.scene().CreateObject("Puff");
    ParticleSystem& particles = puff.AddComponent<ParticleSystem>();
    particles.startSpeed = 0.0f;
    particles.Emit(7);

    Draw();
    EXPECT_EQ(Dominant(PixelAt(Vec3(0, -3, 0))), 'g') << Describe(PixelAt(Vec3(0, -3, 0)));
    EXPECT_EQ(renderer->stats().lineSegments, 1);
    EXPECT_EQ(renderer->stats().glyphs, 6) << "every visible character, spaces and line breaks excluded";
    EXPECT_EQ(renderer->stats().particles, 7);
    EXPECT_EQ(renderer->stats().drawCalls, 3) << "one draw each for lines, text and particles";
}

TEST_F(RendererTest, UiOverlayUsesTexturesScissorsAndReuploadsOnNewVersions) {
    UiDrawList list;
    std::vector<uint8_t> atlas(2 * 2 * 4, 0);
    auto paint = [&](uint8_t r, uint8_t g, uint8_t b) {
        for (size_t i = 0; i < atlas.size(); i += 4) {
            atlas[i] = r;
            atlas[i + 1] = g;
            atlas[i + 2] = b;
            atlas[i + 3] = 255;
        }
    };
    paint(255, 0, 0);
    auto quad = [&](float x0, float y0, float x1, float y1) {
        const uint32_t base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.push_back({x0, y0, 0, 1});
        list.vertices.push_back({x1, y0, 1, 1});
        list.vertices.push_back({x1, y1, 1, 0});
        list.vertices.push_back({x0, y1, 0, 0});
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    quad(10, 10, 50, 50);    // textured
    quad(100, 10, 140, 50);  // plain white, scissored to its left half
    list.commands.push_back({7, 0, 6, false, 0, 0, 0, 0});
    list.commands.push_back({0, 6, 6, true, 100, 10, 20, 40});
    list.textures.push_back({7, 2, 2, 1, &atlas});
    renderer->SetUiSource([&]() -> const UiDrawList& { return list; });

    Draw();
    EXPECT_EQ(Dominant(renderer->ReadPixel(30, 30)), 'r');
    const Vec4 inside = renderer->ReadPixel(110, 30), outside = renderer->ReadPixel(130, 30);
    EXPECT_GT(inside.y, 0.9f) << "white inside the scissor " << Describe(inside);
    EXPECT_NEAR(outside.y, kSky.y, 0.02f) << "clipped outside it " << Describe(outside);
    EXPECT_EQ(renderer->stats().uiCommands, 2);

    paint(0, 0, 255);
    Draw();
    EXPECT_EQ(Dominant(renderer->ReadPixel(30, 30)), 'r') << "same version: the old upload stays";
    list.textures[0].version = 2;
    Draw();
    EXPECT_EQ(Dominant(renderer->ReadPixel(30, 30)), 'b') << "a new version is uploaded";
}

TEST_F(RendererTest, ScreenshotWritesAPngAndNamesAFolderThatIsMissing) {
    AddBox(Vec3(0), Colour(kRed));
    testing_support::TempDir dir;
    const auto path = dir / "shot.png";
    auto saved = renderer->SaveScreenshot(path);
    ASSERT_TRUE(saved.ok()) << saved.error();
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof(signature));
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.partial"));

    const auto missing = dir / "no-such-folder" / "shot.png";
    auto failed = renderer->SaveScreenshot(missing);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("no-such-folder"), std::string::npos) << failed.error();
}

TEST_F(RendererTest, EngineFrameDrawsThroughTheHook) {
    AddBox(Vec3(0), Colour(kRed));
    renderer->Attach(fx.engine);
    fx.Frames(1);
    EXPECT_EQ(renderer->stats().meshInstances, 1);
    renderer->Detach();
}

// The same shaders must build for phones: GLES 3.0 (Mesa offers it alongside desktop GL).
TEST(RendererGles, DrawsWithAGlesContext) {
    if (!Window::VideoAvailable()) GTEST_SKIP() << "no display: run the render tests under xvfb-run";
    testing_support::EngineFixture fx;
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.preferGles = true;
    auto window = Window::Open(options);
    ASSERT_TRUE(window.ok()) << window.error();
    if (!(*window)->isGles()) GTEST_SKIP() << "this driver offers no GLES 3.0 context";
    auto renderer = Renderer::Create(**window);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    GameObject& cam = fx.scene().CreateObject("Camera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition(Vec3(0, 0, -5));
    auto material = std::make_shared<Material>("Red", Material::Shading::Unlit);
    material->SetColor(kRed);
    auto& box = fx.scene().CreateObject("Box").AddComponent<MeshRenderer>(Mesh::Box(Vec3(2)), material);
    (*renderer)->RenderScene(fx.scene());
    EXPECT_EQ(Dominant((*renderer)->ReadPixel(32, 32)), 'r') << Describe((*renderer)->ReadPixel(32, 32));

    // The posed programs read their parts' placements from a float texture, which GLES has to give.
    box.SetEnabled(false);
    GameObject& figure = fx.scene().CreateObject("Figure");
    figure.transform().SetPosition(Vec3(0, 0, -50));
    auto& posed = figure.AddComponent<MeshRenderer>(Mesh::Jointed({Mesh::Box(Vec3(2))}), material);
    posed.pose = std::make_shared<PartPose>(
        std::make_shared<PartLayout>(std::vector<PartLayout::Part>{{"Part", Vec3(0, 0, 50)}}));
    (*renderer)->RenderScene(fx.scene());
    EXPECT_EQ((*renderer)->stats().glErrors, 0);
    EXPECT_EQ(Dominant((*renderer)->ReadPixel(32, 32)), 'r')
        << "a posed mesh under GLES " << Describe((*renderer)->ReadPixel(32, 32));
}

}  // namespace
