// The small visual effects: hit flash, facing the camera, the progress ring, flying sprites, the
// chasing camera and the glow sweep.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Tools/AreaGizmos.h"
#include "game/Tools/CameraManager.h"
#include "game/Tools/GlowLine.h"
#include "game/Tools/LevelProgress_Circle.h"
#include "game/Tools/LookAtCamera.h"
#include "game/Tools/SkinMeshFresnel.h"
#include "game/Tools/SplashManager.h"

#include "tests/support/EngineFixture.h"

namespace {

// Each test builds a few scene objects in code, sets the public fields of one effect, steps the
// engine a fixed number of frames and reads the result back from materials, transforms, images or
// texts. Frame count times step length gives an effect's age, and the expected numbers are worked
// out from that. The fixture is built anew for each test, so scene objects do not carry over,
// while static state such as the area overlay has to be put back by the test that changed it.
constexpr float kDt = 0.05f;

// The renderer starts with exactly one material, so a later count of 2 means one overlay was
// added, and a count of 1 means it was taken off again.
engine::MeshRenderer& Model(engine::Scene& scene, const char* name = "Model") {
    auto& object = scene.CreateObject(name);
    return object.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                                     std::make_shared<engine::Material>("Body"));
}

class Fx : public ::testing::Test {
  protected:
    testing_support::EngineFixture fx;
};

TEST_F(Fx, HitFlashRestartsOnASecondHitAndAddsOneOverlay) {
    const engine::Vec4 hot{1.0f, 0.0f, 0.0f, 1.0f}, neutral{0.0f, 0.0f, 0.0f, 0.0f};
    auto& renderer = Model(fx.scene());
    // Both passes share one renderer, so the first flash has to give its overlay back before the
    // second pass takes its own count.
    for (bool skinned : {false, true}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        auto& object = fx.scene().CreateObject("Flash");
        // The skinned flash is bound through its base type, which lets one test body cover both
        // components.
        MeshFresnel& flash =
            skinned ? object.AddComponent<SkinMeshFresnel>() : object.AddComponent<MeshFresnel>();
        flash.meshRenderer = renderer;
        flash.effectDuration = 0.3f;
        // Red falls from 1 to 0 over the flash, so the red channel tells its age. With straight
        // blending, 0.05 s of 0.3 s leaves about 0.83, while 0.15 s would leave 0.5; the 0.7 limit
        // below lies between the two.
        flash.fresnelColor = Tools::ColorGradient({{0.0f, hot}, {1.0f, neutral}});
        const size_t before = renderer.materials.size();

        flash.PlayEffect();
        fx.Frames(2, kDt);  // 0.1 s in
        flash.PlayEffect();
        // The count was taken before the first hit, so one extra material after two hits shows
        // that the second hit reused the overlay.
        EXPECT_EQ(renderer.materials.size(), before + 1);
        EXPECT_EQ(renderer.materials.back(), flash.fresnelMaterial());
        fx.Frames(1, kDt);
        EXPECT_TRUE(flash.isFlashing());
        EXPECT_GT(flash.fresnelMaterial()->color().x, 0.7f);  // fresh flash, not 0.15 s into the old one
        fx.Frames(4, kDt);                                    // 0.25 s after the second hit
        EXPECT_TRUE(flash.isFlashing());
        // This is the sixth frame since the second hit: 6 × 0.05 = 0.3 s, the full duration.
        fx.Frames(1, kDt);
        EXPECT_FALSE(flash.isFlashing());
        EXPECT_EQ(flash.fresnelMaterial()->color(), neutral);

        // The renderer outlives the flash, so the overlay must leave with the component. A frame
        // is run before the materials are counted again.
        engine::Destroy(object);
        fx.Frames(1);
        EXPECT_EQ(renderer.materials.size(), before);
    }
}

TEST_F(Fx, HitFlashWithoutRendererSaysSo) {
    auto& flash = fx.scene().CreateObject("Flash").AddComponent<MeshFresnel>();
    // The capture has to exist before PlayEffect, or the message would be logged with nothing
    // listening.
    engine::Log::Capture log;
    flash.PlayEffect();
    EXPECT_TRUE(log.Contains("No Mesh Sets"));
}

TEST_F(Fx, LookAtCameraFacesTheCameraWayOnceOrAlways) {
    auto& camObject = fx.scene().CreateObject("Camera");
    camObject.SetTag("MainCamera");
    camObject.AddComponent<engine::Camera>();
    camObject.transform().SetForward({1.0f, 0.0f, 0.0f});
    struct Case {
        bool updateRotation;
        engine::Vec3 afterTurn;
    };
    // The camera turns from +X to -Z after the first frame. The updating label must follow it, and
    // the other must keep the +X it took at the start.
    const Case cases[] = {{true, {0.0f, 0.0f, -1.0f}}, {false, {1.0f, 0.0f, 0.0f}}};
    std::vector<LookAtCamera*> labels;
    for (const auto& c : cases) {
        auto& label = fx.scene().CreateObject("Label").AddComponent<LookAtCamera>();
        label.updateRotation = c.updateRotation;
        labels.push_back(&label);
    }
    // Both labels take the camera's facing in this first frame, including the one with
    // updateRotation off.
    fx.Frames(1);
    for (auto* label : labels)
        EXPECT_NEAR(glm::distance(label->transform().forward(), {1, 0, 0}), 0.0f, 1e-4f);
    camObject.transform().SetForward({0.0f, 0.0f, -1.0f});
    fx.Frames(1);
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_NEAR(glm::distance(labels[i]->transform().forward(), cases[i].afterTurn), 0.0f, 1e-4f) << i;
}

// A label repeats its facing only when something it depends on changed; each such change must show.
TEST_F(Fx, LookAtCameraKeepsFacingWhateverTurns) {
    // The camera and the label each get a parent, so their facing in the world can change while
    // their own local rotation stays the same.
    auto& rig = fx.scene().CreateObject("Rig");
    auto& camObject = fx.scene().CreateObject("Camera", &rig.transform());
    camObject.SetTag("MainCamera");
    camObject.AddComponent<engine::Camera>();
    auto& holder = fx.scene().CreateObject("Zombie");
    auto& label = fx.scene().CreateObject("Bar", &holder.transform()).AddComponent<LookAtCamera>();
    struct Case {
        const char* name;
        engine::Transform* turned;
        engine::Vec3 degrees;
    };
    // The turns add up, since no case undoes the one before it. The first case turns nothing and
    // so checks the facing taken in the label's first frame.
    const Case cases[] = {
        {"nothing", nullptr, {}},
        {"the camera", &camObject.transform(), {0.0f, 40.0f, 0.0f}},
        {"the camera's parent", &rig.transform(), {20.0f, 0.0f, 0.0f}},
        {"the label's parent", &holder.transform(), {0.0f, -70.0f, 10.0f}},
        {"the label itself", &label.transform(), {0.0f, 90.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.turned) c.turned->Rotate(c.degrees);
        fx.Frames(1);
        EXPECT_NEAR(glm::distance(label.transform().forward(), camObject.transform().forward()), 0.0f, 1e-4f);
    }
}

// A camera that follows what it watches in its LateUpdate, made after the label, so its turn comes
// after the label's own frame calls.
class TurningCamera : public engine::Component {
  protected:
    // A label one frame behind would be 25 degrees off. For a level camera that puts the two
    // forward vectors about 2 × sin(12.5°) = 0.43 apart, far outside the 1e-4 tolerance.
    void LateUpdate() override { transform().Rotate({0.0f, 25.0f, 0.0f}); }
};

// The label faces the camera as the frame leaves it, not as it stood before the camera's own LateUpdate;
// one that is switched off is left alone, and takes the facing up again when switched on.
TEST_F(Fx, LookAtCameraFacesTheCameraAsTheFrameLeavesIt) {
    auto& label = fx.scene().CreateObject("Label").AddComponent<LookAtCamera>();
    auto& camObject = fx.scene().CreateObject("Camera");
    camObject.SetTag("MainCamera");
    camObject.AddComponent<engine::Camera>();
    camObject.AddComponent<TurningCamera>();
    for (int frame = 0; frame < 3; ++frame) {
        fx.Frames(1);
        EXPECT_NEAR(glm::distance(label.transform().forward(), camObject.transform().forward()), 0.0f, 1e-4f)
            << frame;
    }
    label.SetEnabled(false);
    const engine::Vec3 kept = label.transform().forward();
    // The camera turns another 50 degrees in these two frames, so a label that still followed
    // would clearly leave the kept direction.
    fx.Frames(2);
    EXPECT_NEAR(glm::distance(label.transform().forward(), kept), 0.0f, 1e-6f);
    label.SetEnabled(true);
    fx.Frames(1);
    EXPECT_NEAR(glm::distance(label.transform().forward(), camObject.transform().forward()), 0.0f, 1e-4f);
}

TEST_F(Fx, ProgressRingShowsLevelsAndEasesTowardsItsTarget) {
    auto& object = fx.scene().CreateObject("Ring");
    auto& ring = object.AddComponent<LevelProgress_Circle>();
    ring.fillImage = fx.scene().CreateObject("Fill").AddComponent<engine::ui::Image>();
    ring.num1_text = fx.scene().CreateObject("Now").AddComponent<engine::ui::Text>();
    ring.num2_text = fx.scene().CreateObject("Next").AddComponent<engine::ui::Text>();
    // A non-zero start makes the reset visible: RefreshAll must bring the fill back to 0.
    ring.fillImage->fillAmount = 0.7f;

    ring.RefreshAll(4, engine::Vec4(1.0f));
    EXPECT_EQ(ring.num1_text->text, "4");
    EXPECT_EQ(ring.num2_text->text, "5");
    EXPECT_EQ(ring.fillImage->fillAmount, 0.0f);
    // With the test switch on, testLevel replaces the level passed in, so the 4 below is ignored
    // and the texts show 9 and 10.
    ring.isTestNum = true;
    ring.testLevel = 9;
    ring.RefreshAll(4);
    EXPECT_EQ(ring.num1_text->text, "9");
    EXPECT_EQ(ring.num2_text->text, "10");

    // Each frame closes a tenth of the gap that is left: 0 becomes 0.1, then 0.1 + 0.9 × 0.1 =
    // 0.19. The fill nears its target without a fixed end time, hence the 200 frames and the
    // tolerance.
    ring.Fill_Change(1.0f);
    fx.Frames(1);
    EXPECT_NEAR(ring.fillImage->fillAmount, 0.1f, 1e-5f);
    fx.Frames(1);
    EXPECT_NEAR(ring.fillImage->fillAmount, 0.19f, 1e-5f);
    fx.Frames(200);
    EXPECT_NEAR(ring.fillImage->fillAmount, 1.0f, 1e-4f);

    // A second ring gives way to the first.
    auto& second = fx.scene().CreateObject("Ring2");
    second.AddComponent<LevelProgress_Circle>();
    fx.Frames(1);
    EXPECT_EQ(LevelProgress_Circle::instance(), &ring);
    EXPECT_EQ(engine::FindFirstObjectByType<LevelProgress_Circle>(), &ring);
}

TEST_F(Fx, SplashFliesItsArcLandsAndIsReused) {
    auto& manager = fx.scene().CreateObject("Splashes").AddComponent<SplashManager>();
    auto& start = fx.scene().CreateObject("Start");
    auto& end = fx.scene().CreateObject("End");
    end.transform().SetPosition({4.0f, 0.0f, 0.0f});
    manager.dummyStart = start;
    fx.Frames(1);
    EXPECT_FALSE(start.activeSelf());

    SplashSolo& solo = manager.CreatSplash(start, end);
    EXPECT_EQ(solo.gameObject().name(), "choice_1");
    // Collapsing the range to a single value before SetData makes the picked duration 0.3 s for
    // certain, which the frame counts below rely on.
    solo.durationRange = {0.3f, 0.3f};
    solo.SetData(manager, start, end);
    // The scale runs from 0 to 2, so half-way through the flight it must be 1.
    solo.scaleCurve = Tools::Curve01({{0.0f, 0.0f}, {1.0f, 2.0f}});
    EXPECT_TRUE(solo.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(solo.time_duration, 0.3f);
    // The arc's middle lies half-way along, bowed sideways at most crossAmount, at an absolute height.
    EXPECT_NEAR(solo.point_mid.x, 2.0f, 1e-4f);
    EXPECT_LE(std::abs(solo.point_mid.z), solo.crossAmount);
    EXPECT_GE(solo.point_mid.y, solo.heightRange.x);
    EXPECT_LE(solo.point_mid.y, solo.heightRange.y);

    fx.Frames(3, 0.05f);  // half-way
    const float t = 0.15f / 0.3f;
    // This is a quadratic Bézier curve through start, middle and end. At t = 0.5 the weights are
    // 0.25, 0.5 and 0.25, so x is 0.5 × 2 + 0.25 × 4 = 2.
    const engine::Vec3 expected = (1 - t) * (1 - t) * engine::Vec3(0.0f) + 2 * t * (1 - t) * solo.point_mid +
                                  t * t * engine::Vec3(4.0f, 0.0f, 0.0f);
    EXPECT_NEAR(glm::distance(solo.transform().position(), expected), 0.0f, 1e-3f);
    EXPECT_NEAR(solo.transform().localScale().x, 1.0f, 1e-3f);
    fx.Frames(3, 0.05f);  // t = 1: on the end point
    EXPECT_NEAR(glm::distance(solo.transform().position(), end.transform().position()), 0.0f, 1e-3f);
    // The splash is still showing on the frame that reaches the end point; one frame later it is
    // switched off and waiting in the stack.
    fx.Frames(1, 0.05f);
    EXPECT_FALSE(solo.gameObject().activeSelf());
    ASSERT_EQ(manager.splash_stack.size(), 1u);

    // The same address, an empty stack and a single child together show that the landed splash was
    // taken back out and no second one was made.
    EXPECT_EQ(&manager.CreatSplash(end, start), &solo);
    EXPECT_TRUE(manager.splash_stack.empty());
    EXPECT_EQ(manager.transform().childCount(), 1u);
}

TEST_F(Fx, CameraChasesTheLatestFocusAndReturnsWhenItEnds) {
    auto& rig = fx.scene().CreateObject("Rig");
    auto& camObject = fx.scene().CreateObject("Camera");
    auto& camera = camObject.AddComponent<engine::Camera>();
    auto& manager = rig.AddComponent<CameraManager>();
    manager.cam = camera;
    // At 1 the camera covers the whole gap in one frame, so the positions can be compared exactly.
    manager.chaseLerpSpeed = 1.0f;
    auto& a = fx.scene().CreateObject("A");
    a.transform().SetPosition({10.0f, 0.0f, 0.0f});
    auto& b = fx.scene().CreateObject("B");
    b.transform().SetPosition({0.0f, 0.0f, 10.0f});

    manager.FocusSet(a, 1.0f);
    fx.Frames(1, 0.1f);
    EXPECT_EQ(camera.transform().position(), a.transform().position());
    // The newer focus wins although the older one lasts longer. It is set at 0.1 s and runs out at
    // 0.3 s, while the first holds until 1.0 s; the check at 0.5 s therefore finds the camera back
    // on the first.
    manager.FocusSet(b, 0.2f);
    fx.Frames(1, 0.1f);
    EXPECT_EQ(camera.transform().position(), b.transform().position());
    fx.Frames(3, 0.1f);  // b's focus is over, a's still holds
    EXPECT_EQ(camera.transform().position(), a.transform().position());
    fx.Frames(10, 0.1f);
    EXPECT_EQ(camera.transform().position(), rig.transform().position());
    EXPECT_TRUE(manager.targetList.empty());

    // The camera is back at the rig, at x = 0, so a quarter of the 10 units to the target is 2.5
    // after one frame.
    manager.chaseLerpSpeed = 0.25f;
    manager.FocusSet(a, 5.0f);
    fx.Frames(1, 0.1f);
    EXPECT_NEAR(camera.transform().position().x, 2.5f, 1e-4f);
}

TEST_F(Fx, GlowSweepsAcrossAndClearsItsRectangle) {
    auto& camObject = fx.scene().CreateObject("Camera");
    camObject.SetTag("MainCamera");
    camObject.AddComponent<engine::Camera>();
    camObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& renderer = Model(fx.scene());
    // The object is off while the glow is added, so Duration is in place before the object is
    // switched on and the material count is checked.
    renderer.gameObject().SetActive(false);
    auto& glow = renderer.gameObject().AddComponent<GlowLine>();
    glow.Duration = 0.2f;
    renderer.gameObject().SetActive(true);
    ASSERT_EQ(renderer.materials.size(), 2u);
    EXPECT_EQ(renderer.materials.back(), glow.Glowmat);

    glow.Glow();
    fx.Frames(2, 0.05f);  // half-way
    // The values form two low and high pairs, x with y and z with w, and each pair must enclose
    // the screen centre at 0.5.
    const engine::Vec4 bound = glow.Glowmat->GetVector("_ScreenBound");
    EXPECT_LT(bound.x, 0.5f);
    EXPECT_GT(bound.y, 0.5f);
    EXPECT_LT(bound.z, 0.5f);
    EXPECT_GT(bound.w, 0.5f);
    const engine::Vec2 mid = glow.Glowmat->GetTextureOffset("_GlowTex");
    EXPECT_NEAR(mid.x, 0.0f, 1e-4f);
    EXPECT_NEAR(mid.y, 0.0f, 1e-4f);
    // Five frames make 0.25 s, past the 0.2 s duration. The rectangle is then zeroed and the
    // texture offset rests at its end value of -1.
    fx.Frames(3, 0.05f);
    EXPECT_EQ(glow.Glowmat->GetVector("_ScreenBound"), engine::Vec4(0.0f));
    EXPECT_NEAR(glow.Glowmat->GetTextureOffset("_GlowTex").x, -1.0f, 1e-4f);

    renderer.gameObject().SetActive(false);
    EXPECT_EQ(renderer.materials.size(), 1u);
}

TEST_F(Fx, AreaMarkerShowsOnlyInTheOverlay) {
    auto& marker = fx.scene().CreateObject("Area").AddComponent<AreaGizmos>();
    marker.transform().SetPosition({1.0f, 0.0f, 0.0f});
    marker.transform().SetLocalScale({2.0f, 4.0f, 6.0f});
    EXPECT_FALSE(marker.visible());
    // The overlay switch is static and shared by the markers, so it is turned off again below to
    // keep it from reaching later tests. A marker shows when both this switch and its own
    // showGizmos are on.
    AreaGizmos::SetOverlay(true);
    EXPECT_TRUE(marker.visible());
    marker.showGizmos = false;
    EXPECT_FALSE(marker.visible());
    AreaGizmos::SetOverlay(false);
    const auto corners = marker.Corners();
    // The scale is the full size, so the half-size is (1, 2, 3). Around the centre (1, 0, 0) this
    // gives (0, -2, -3) as the lowest corner, listed first, and (2, 2, 3) as the highest, listed
    // last.
    EXPECT_EQ(corners.front(), engine::Vec3(0.0f, -2.0f, -3.0f));
    EXPECT_EQ(corners.back(), engine::Vec3(2.0f, 2.0f, 3.0f));
}

}  // namespace
