// A pose of parts without game objects: each part hangs from the part its path lies below, its placement
// relative to the figure's node carries its parents' along, and an Animator writes the channels of the
// paths a pose holds into it, from the layout's rest, while the paths it does not hold still reach
// objects.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/PartPose.h"
#include "engine/anim/Tweens.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

Vec3 Origin(const Mat4& m) {
    return Vec3(m[3]);
}

TEST(PartLayout, EachPartHangsFromThePartItsPathLiesBelow) {
    // Listed children first, and with a name that only starts like another's.
    const PartLayout layout({{"Hips/LeftArm/Hand"}, {"Hips/LeftArm"}, {"Hips"}, {"Hip"}, {"Hips2/Arm"}});
    struct Case {
        const char* path;
        int parent;
    };
    for (const Case& c : {Case{"Hips/LeftArm/Hand", 1}, Case{"Hips/LeftArm", 2}, Case{"Hips", -1},
                          Case{"Hip", -1}, Case{"Hips2/Arm", -1}}) {
        const int part = layout.Find(c.path);
        ASSERT_GE(part, 0) << c.path;
        EXPECT_EQ(layout.parent(static_cast<size_t>(part)), c.parent) << c.path;
    }
    EXPECT_EQ(layout.Find("Hips/RightArm"), -1);
}

TEST(PartPose, PartsAreReadRelativeToTheNodeWithTheirParentsApplied) {
    // The child listed before its parent: every matrix must still take the parent's as it is now.
    auto layout = std::make_shared<PartLayout>(
        std::vector<PartLayout::Part>{{"Body/Arm", Vec3(1, 0, 0)},
                                      {"Body", Vec3(0, 2, 0)},
                                      {"Leg", Vec3(0, -1, 0), glm::identity<Quat>(), Vec3(2.0f)}});
    PartPose pose(layout);
    ExpectNear(Origin(pose.PartMatrix(0)), Vec3(1, 2, 0), "at rest, the arm rides on the body");

    pose.SetLocalRotation(1, glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    pose.SetLocalScale(1, Vec3(2.0f));
    std::vector<Mat4> all(pose.size());
    pose.PartMatrices(all);
    for (size_t i = 0; i < pose.size(); ++i) {
        const std::string what = "part " + std::to_string(i) + ": the matrices in one go and one by one";
        for (int column = 0; column < 4; ++column)
            ExpectNear(Vec3(all[i][column]), Vec3(pose.PartMatrix(i)[column]), what);
    }
    ExpectNear(Origin(all[0]), Vec3(0, 4, 0), "the arm turned and stretched with the body");
    ExpectNear(Vec3(all[2] * Vec4(1, 0, 0, 1)), Vec3(2, -1, 0), "the leg's own scale");

    pose.Reset();
    ExpectNear(Origin(pose.PartMatrix(0)), Vec3(1, 2, 0), "reset to rest");
    EXPECT_FLOAT_EQ(pose.localScale(1).x, 1.0f);
}

// Hips: a looping turn and an additive lift; "Hat": a real child object; "Ghost": neither.
AnimatorControllerPtr FigureController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Figure";
    c->parameters = {AnimatorParameter::Bool("Down")};
    AnimationTrack turn{.path = "Hips",
                        .target = TrackTarget::LocalEulerAngles,
                        .sample = Keys({{0.0f, Vec4(0.0f)}, {1.0f, Vec4(0.0f, 0.0f, 90.0f, 0.0f)}})};
    AnimationTrack lift{.path = "Hips",
                        .target = TrackTarget::LocalPosition,
                        .sample = [](float) { return Vec4(0.0f, 0.5f, 0.0f, 0.0f); },
                        .additive = true};
    AnimationTrack hat{.path = "Hat", .target = TrackTarget::LocalPosition, .sample = [](float t) {
                           return Vec4(t, 0.0f, 0.0f, 0.0f);
                       }};
    AnimationTrack arm{.path = "Hips/Arm", .target = TrackTarget::LocalScale, .sample = [](float) {
                           return Vec4(3.0f, 3.0f, 3.0f, 0.0f);
                       }};
    AnimatorLayerDefinition base{.name = "Base"};
    base.states = {{.name = "Sway",
                    .clip = tween::Clip("sway", 1.0f, WrapMode::Once, {turn, lift, hat, arm}),
                    .transitions = {{.destination = "Still",
                                     .conditions = {AnimatorCondition::If("Down")},
                                     .duration = 1.0f}}},
                   {.name = "Still", .clip = nullptr}};
    c->layers = {base};
    return c;
}

TEST(AnimatorPartPose, ChannelsOfThePosesPathsGoToItAndTheRestToObjects) {
    testing_support::EngineFixture fx;
    GameObject& figure = fx.scene().CreateObject("Figure");
    GameObject& hat = fx.scene().CreateObject("Hat", &figure.transform());
    auto& animator = figure.AddComponent<Animator>(FigureController());
    animator.updateMode = AnimatorUpdateMode::ByOwner;
    auto pose = std::make_shared<PartPose>(std::make_shared<PartLayout>(
        std::vector<PartLayout::Part>{{"Hips", Vec3(0, 1, 0)}, {"Hips/Arm", Vec3(0.5f, 0, 0)}}));
    animator.SetPartPose(pose);
    EXPECT_EQ(animator.partPose(), pose);

    animator.Advance(0.5f);
    ExpectNear(EulerAngles(pose->localRotation(0)), Vec3(0, 0, 45), "the hips' turn");
    ExpectNear(pose->localPosition(0), Vec3(0, 1.5f, 0), "the lift adds to the layout's rest");
    ExpectNear(pose->localScale(1), Vec3(3.0f), "the arm's scale");
    ExpectNear(pose->localPosition(1), Vec3(0.5f, 0, 0), "an undriven channel moved");
    ExpectNear(hat.transform().localPosition(), Vec3(0.5f, 0, 0), "the child object's channel");
    EXPECT_EQ(figure.transform().Find("Hips"), nullptr) << "a part became an object";

    // Fading out to a state that drives nothing goes back toward the layout's rest.
    animator.SetBool("Down", true);
    animator.Advance(0.0f);
    animator.Advance(0.5f);
    ExpectNear(pose->localPosition(0), Vec3(0, 1.25f, 0), "halfway back to rest");
    ExpectNear(pose->localScale(1), Vec3(2.0f), "halfway back to rest");

    // Without the pose the parts' paths lead to objects again, and there are none.
    Log::Capture capture;
    animator.SetPartPose(nullptr);
    animator.Play("Sway", 0, 0.0f);
    animator.Advance(0.1f);
    EXPECT_TRUE(capture.Contains("clip 'sway' animates 'Hips', which is not below 'Figure'"));
}

}  // namespace
