// The state machine: transitions on triggers, bools and floats with exit times, crossfades, layer
// weights, frozen time, validation, and unknown names reported without a crash.
#include "engine/anim/Animator.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tests/unit/engine/anim/AnimFixture.h"

using namespace engine;
using anim_test::HoldY;
using anim_test::Ramp;

namespace {

using C = AnimatorCondition;

// Idle <-> Walk on "Walking", Walk -> Run when "Speed" > 0.5, any state -> Die on "Death", Die -> Gone
// at its end. An "Attack" layer (weight 0) bites at y = 2 over the base layer's y = 0.
AnimatorControllerPtr ZombieController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Zombie";
    // Death is a trigger because a transition uses it up; Walking and Speed keep their values
    // until set again. Style takes part in no transition and is there to show that a default of 2
    // reaches the animator.
    c->parameters = {AnimatorParameter::Trigger("Death"), AnimatorParameter::Bool("Walking"),
                     AnimatorParameter::Float("Speed"), AnimatorParameter::Int("Style", 2)};
    AnimatorLayerDefinition base{.name = "Base"};
    // Idle comes first and no default state is named, so the layer starts in it. The zero
    // durations let a change of state finish within the step that starts it, so tests can read the
    // new state after one Advance.
    base.states = {
        {.name = "Idle",
         .clip = HoldY("idle", 0.0f),
         .transitions = {{.destination = "Walk", .conditions = {C::If("Walking")}, .duration = 0.0f}}},
        {.name = "Walk",
         .clip = HoldY("walk", 0.0f),
         .transitions = {{.destination = "Idle", .conditions = {C::IfNot("Walking")}, .duration = 0.0f},
                         {.destination = "Run",
                          .conditions = {C::Greater("Speed", 0.5f)},
                          .duration = 0.0f}}},
        {.name = "Run", .clip = HoldY("run", 0.0f)},
        {.name = "Die",
         .clip = HoldY("die", 0.0f, WrapMode::Once),
         .transitions = {{.destination = "Gone", .hasExitTime = true, .exitTime = 1.0f, .duration = 0.0f}}},
        {.name = "Gone", .clip = nullptr},
    };
    // Reachable from Die as well, so a trigger that stayed set would keep starting Die over; a
    // test below relies on that.
    base.anyStateTransitions = {{.destination = "Die", .conditions = {C::If("Death")}, .duration = 0.0f}};
    // Weight 0 keeps Bite's y = 2 out of the pose until a test raises it, although the layer has a
    // current state all along.
    AnimatorLayerDefinition attack{.name = "Attack", .defaultWeight = 0.0f};
    attack.states = {{.name = "Bite", .clip = HoldY("bite", 2.0f)}};
    c->layers = {base, attack};
    return c;
}

class AnimatorTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    GameObject& object = scene().CreateObject("Zombie");
    // Bound after `object`, which it is added to, so the order of these two members matters.
    Animator& animator = object.AddComponent<Animator>(ZombieController());
    std::string State(int layer = 0) { return animator.GetCurrentAnimatorStateInfo(layer).name; }
    float Y() const { return object.transform().localPosition().y; }
};

// One row of a script: `act` changes parameters, then `seconds` pass, then the base layer must be
// in `expected`.
struct Step {
    const char* what;
    std::function<void(Animator&)> act;
    float seconds;
    const char* expected;
};

TEST_F(AnimatorTest, TransitionsFollowTheParameters) {
    const std::vector<Step> steps{
        {"starts in the default state", [](Animator&) {}, 0.1f, "Idle"},
        {"bool true walks", [](Animator& a) { a.SetBool("Walking", true); }, 0.1f, "Walk"},
        {"float below the threshold stays", [](Animator& a) { a.SetFloat("Speed", 0.4f); }, 0.1f, "Walk"},
        {"float above the threshold runs", [](Animator& a) { a.SetFloat("Speed", 0.8f); }, 0.1f, "Run"},
        {"trigger from any state", [](Animator& a) { a.SetTrigger("Death"); }, 0.1f, "Die"},
        {"before the exit time", [](Animator&) {}, 0.5f, "Die"},
        {"at the exit time", [](Animator&) {}, 0.5f, "Gone"},
    };
    // The rows share one animator and build on each other, so their order counts. Die, for
    // instance, is entered in the fifth row, has run for at least 0.5 s after the sixth and
    // reaches its exit time of 1 in the seventh.
    for (const Step& s : steps) {
        s.act(animator);
        animator.Advance(s.seconds);
        EXPECT_EQ(State(), s.expected) << s.what;
    }
    EXPECT_EQ(animator.GetInteger("Style"), 2) << "defaults come from the controller";
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionTheyFire) {
    animator.SetTrigger("Death");
    animator.Advance(0.1f);
    ASSERT_EQ(State(), "Die");
    // Were the trigger still set, the any-state transition would enter Die again and put this time
    // back; a growing time shows it was used up.
    const float before = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator.Advance(0.1f);
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, before) << "Die is not restarted";

    // A trigger no transition uses waits until one can; ResetTrigger takes it back.
    animator.Play("Idle");
    animator.SetTrigger("Death");
    // Taken back before a step could see it; otherwise the next Advance would go to Die.
    animator.ResetTrigger("Death");
    animator.Advance(0.1f);
    EXPECT_EQ(State(), "Idle");
}

// A looping state offers its exit once per loop, when the loop passes the exit point.
TEST(AnimatorExitTimeTest, LoopingStateLeavesAtTheNextPassOfTheExitPoint) {
    testing_support::EngineFixture f;
    auto c = std::make_shared<AnimatorController>();
    c->name = "Spinner";
    c->parameters = {AnimatorParameter::Bool("Halt")};
    AnimatorLayerDefinition base{.name = "Base"};
    // The exit time is a fraction of the clip, so with a one-second loop the exit points lie at
    // 0.5, 1.5, 2.5 s and so on. Both the condition and the exit point have to be met.
    base.states = {{.name = "Spin",
                    .clip = HoldY("spin", 0.0f, WrapMode::Loop, 1.0f),
                    .transitions = {{.destination = "Stop",
                                     .conditions = {C::If("Halt")},
                                     .hasExitTime = true,
                                     .exitTime = 0.5f,
                                     .duration = 0.0f}}},
                   {.name = "Stop", .clip = HoldY("stop", 0.0f)}};
    c->layers = {base};
    auto& a = f.scene().CreateObject("Top").AddComponent<Animator>(c);
    // The pass at 0.5 goes by while Halt is still false. That chance is not saved up: once Halt is
    // true the state has to wait for 1.5.
    a.Advance(0.7f);
    a.SetBool("Halt", true);
    a.Advance(0.2f);  // 0.9: past the exit point of this loop
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Spin"));
    a.Advance(0.4f);  // 1.3
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Spin"));
    a.Advance(0.3f);  // 1.6: passes 1.5
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Stop"));
}

TEST_F(AnimatorTest, LayerWeightBlendsTheUpperLayerOverTheBase) {
    struct Row {
        float weight, y;
    };
    // The base holds y = 0 and Bite holds y = 2, so the result is twice the weight: 0.5 gives 1.
    for (const Row& row : {Row{0.0f, 0.0f}, Row{0.5f, 1.0f}, Row{1.0f, 2.0f}}) {
        animator.SetLayerWeight(1, row.weight);
        // The new weight shows in the object's position only after a step writes the pose.
        animator.Advance(0.02f);
        EXPECT_NEAR(Y(), row.y, 1e-4f) << "weight " << row.weight;
        EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), row.weight);
    }
    animator.SetLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f) << "the base layer always counts fully";
    EXPECT_EQ(animator.GetLayerIndex("Attack"), 1);
}

TEST_F(AnimatorTest, CrossfadeReportsBothStatesAndBlends) {
    // A copy whose layers can be changed without touching another controller. Idle at y = 0 and
    // Walk at y = 4 make the progress of the fade readable from y.
    auto c = std::make_shared<AnimatorController>(*ZombieController());
    c->layers[0].states[0].clip = HoldY("idle", 0.0f);
    c->layers[0].states[1].clip = HoldY("walk", 4.0f);
    c->layers[0].states[0].transitions[0].duration = 0.4f;
    animator.SetController(c);
    animator.SetBool("Walking", true);
    // This step only starts the transition. Until the fade ends the current state is still Idle,
    // and Walk is reported as the next one.
    animator.Advance(0.01f);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Walk"));
    // 0.2 of the 0.4 s fade is half, so y = 4 * 0.5 = 2. Had the 0.01 s before counted as well, y
    // would be 2.1, outside the tolerance.
    animator.Advance(0.2f);
    EXPECT_NEAR(Y(), 2.0f, 0.05f) << "halfway through the fade";
    // 0.2 + 0.3 = 0.5 s is more than the 0.4 s fade, so Walk is now the current state and holds
    // its full height.
    animator.Advance(0.3f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(State(), "Walk");
    EXPECT_NEAR(Y(), 4.0f, 1e-4f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    // Takes effect at once: the state and its time can be read back without a step in between.
    animator.Play("Die", 0, 0.25f);
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Die"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    // A quarter second of the one-second clip moves the time from 0.25 to 0.5. The Play that
    // follows gives no time, so it must leave that alone.
    animator.Advance(0.25f);
    animator.Play("Die");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f)
        << "Play keeps a playing state's time";
    animator.Play("Bite");  // found on the attack layer
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("Bite"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored) {
    Log::Capture capture;
    animator.Play("Dance");
    animator.Play("Dance");
    animator.SetTrigger("Jump");
    // The call must be refused as a whole. Had it set Death anyway, the Advance below would end in
    // Die and not in Idle.
    animator.SetBool("Death", true);  // a trigger, not a bool
    animator.SetLayerWeight(3, 1.0f);
    // An index past the last layer gives an info marked not valid, so callers can test `valid`
    // before using the rest.
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(5).valid);
    EXPECT_FALSE(animator.GetBool("Nope"));
    animator.Advance(0.1f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(capture.Contains("Animator on Zombie: no state 'Dance'"));
    EXPECT_TRUE(capture.Contains("Animator on Zombie: no parameter 'Jump'"));
    EXPECT_TRUE(capture.Contains("parameter 'Death' is a Trigger, not a Bool"));
    EXPECT_TRUE(capture.Contains("no layer 3 (it has 2)"));
    size_t danceLines = 0;
    // Two calls asked for Dance, but repeats of the same mistake are not logged again; each
    // matching line adds one to the sum.
    for (const std::string& line : capture.Lines()) danceLines += line.find("'Dance'") != std::string::npos;
    EXPECT_EQ(danceLines, 1u);
}

TEST_F(AnimatorTest, NoControllerIsReportedNotFatal) {
    auto& bare = scene().CreateObject("Bare").AddComponent<Animator>();
    // Starts after the component is added, so the report has to come from the calls or the frames
    // below.
    Log::Capture capture;
    bare.SetTrigger("Death");
    bare.Play("Idle");
    EXPECT_FALSE(bare.GetCurrentAnimatorStateInfo(0).valid);
    Frames(2);
    EXPECT_TRUE(capture.Contains("Animator on Bare: no controller"));
}

TEST_F(AnimatorTest, FrozenTimeStopsAGameTimeAnimatorButNotAnUnscaledOne) {
    auto& menu = scene().CreateObject("Card").AddComponent<Animator>(ZombieController());
    menu.updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0.0f);
    Frames(30);
    Time::SetTimeScale(1.0f);
    // The 30 frames make half a second of unscaled time. Idle's clip lasts 1 s, so the menu's
    // animator stands at 0.5 while this one has not moved.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_NEAR(menu.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, ReEnablingStartsOverUnlessTheStateIsKept) {
    animator.SetBool("Walking", true);
    animator.Advance(0.1f);
    // Switching the object off and on drops both the state and the parameters; a Walking left true
    // would lead straight back to Walk on the next step.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator.GetBool("Walking"));

    // With this set, the same off and on leaves the animator in Walk.
    animator.keepStateOnDisable = true;
    animator.SetBool("Walking", true);
    animator.Advance(0.1f);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(State(), "Walk");
}

TEST(AnimatorControllerTest, ValidationNamesEveryMistake) {
    AnimatorController c{.name = "Broken", .parameters = {AnimatorParameter::Float("Speed")}};
    AnimatorLayerDefinition base{.name = "Base", .defaultState = "Missing"};
    // Each transition of A is wrong in its own way: the first uses a Float as a yes/no condition
    // and names no existing state, the second asks for an unknown parameter, and the third has
    // neither a condition nor an exit time.
    base.states = {{.name = "A",
                    .clip = nullptr,
                    .transitions = {{.destination = "B", .conditions = {C::If("Speed")}},
                                    {.destination = "Nowhere", .conditions = {C::If("Ghost")}},
                                    {.destination = "A"}}}};
    c.layers = {base, AnimatorLayerDefinition{.name = "Empty"}};
    const Result<void> r = c.Validate();
    ASSERT_FALSE(r.ok());
    // One error text must hold all of these, so validation has to go on after the first mistake it
    // finds.
    for (const char* part :
         {"AnimatorController 'Broken'", "default state 'Missing' does not exist",
          "transition from 'A' to 'B': no such state", "parameter 'Speed' is a Float", "no parameter 'Ghost'",
          "needs a condition or an exit time", "layer 'Empty' has no states"})
        EXPECT_NE(r.error().find(part), std::string::npos) << part << "\n" << r.error();
    EXPECT_TRUE(ZombieController()->Validate().ok()) << ZombieController()->Validate().error();
}

TEST_F(AnimatorTest, StateEventsReachListeners) {
    auto c = std::make_shared<AnimatorController>(*ZombieController());
    auto walk = std::make_shared<AnimationClip>(*HoldY("walk", 0.0f));
    walk->AddEvent({.normalizedTime = 0.5f, .name = "PlayAudio", .text = "step"});
    // Placed on Idle, the starting state, so it plays without a parameter being set.
    c->layers[0].states[0].clip = walk;
    animator.SetController(c);
    std::vector<std::string> heard;
    animator.animationEvent.Add([&](const AnimationEvent& e) { heard.push_back(e.text); });
    // A single long step over a one-second loop passes the event at 0.5 and again at 1.5 s, and
    // must raise it both times.
    animator.Advance(1.75f);
    EXPECT_EQ(heard, (std::vector<std::string>{"step", "step"}));
}

}  // namespace

namespace {

// A handler that swaps the controller mid-step must not leave the step reading the old layers.
TEST_F(AnimatorTest, EventHandlerMayReplaceTheController) {
    auto c = std::make_shared<AnimatorController>(*ZombieController());
    auto idle = std::make_shared<AnimationClip>(*HoldY("idle", 0.0f));
    idle->AddEvent({.normalizedTime = 0.5f, .name = "Swap"});
    c->layers[0].states[0].clip = idle;
    animator.SetController(c);
    animator.animationEvent.Add([&](const AnimationEvent&) { animator.SetController(ZombieController()); });
    // Lets go of the test's own references, so that nothing here keeps the old controller and its
    // clip alive once the handler has replaced them during the step.
    c.reset();
    idle.reset();
    // Passes the event at 0.5, so the swap happens inside this call. The next step then runs on
    // the new controller, whose Idle has no event.
    animator.Advance(0.75f);
    animator.Advance(0.75f);
    EXPECT_EQ(State(), "Idle");
}

}  // namespace

namespace {

TEST(AnimatorBlendTest, BlendParameterMixesTheNeighbouringClips) {
    testing_support::EngineFixture f;
    auto c = std::make_shared<AnimatorController>();
    c->name = "Walker";
    c->parameters = {AnimatorParameter::Float("WalkAnimation")};
    AnimatorLayerDefinition base{.name = "Base"};
    // Blend children stand in for a clip, each with the parameter value at which it plays alone.
    // The differing heights and lengths let the test tell how much of each neighbour is mixed in.
    base.states = {{.name = "Walk",
                    .clip = nullptr,
                    .blendParameter = "WalkAnimation",
                    .blendChildren = {{0.0f, HoldY("shuffle", 0.0f, WrapMode::Loop, 1.0f)},
                                      {1.0f, HoldY("limp", 2.0f, WrapMode::Loop, 2.0f)},
                                      {2.0f, HoldY("lunge", 6.0f, WrapMode::Loop, 1.0f)}}}};
    c->layers = {base};
    ASSERT_TRUE(c->Validate().ok()) << c->Validate().error();
    auto& object = f.scene().CreateObject("Zombie");
    auto& a = object.AddComponent<Animator>(c);
    struct Row {
        float value, y, length;
    };
    // Values outside the children's range take the nearest end: -1 acts as 0 and 5 as 2. At 0.25
    // the height is 0.25 * 2 = 0.5 and the length 1 + 0.25 * (2 - 1) = 1.25. At 1.5 they are
    // halfway between neighbours: (2 + 6) / 2 = 4 and (2 + 1) / 2 = 1.5.
    for (const Row& row :
         {Row{-1.0f, 0.0f, 1.0f}, Row{0.25f, 0.5f, 1.25f}, Row{1.5f, 4.0f, 1.5f}, Row{5.0f, 6.0f, 1.0f}}) {
        a.SetFloat("WalkAnimation", row.value);
        a.Advance(0.01f);
        EXPECT_NEAR(object.transform().localPosition().y, row.y, 1e-4f) << "value " << row.value;
        EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).length, row.length, 1e-4f) << "value " << row.value;
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).loop);
    }
}

}  // namespace

namespace {

// Walk ramps x from 0 to 1 each second and raises "Step" halfway; Fall ramps it once.
AnimatorControllerPtr RampController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Ramp";
    // Pace multiplies the speed of Walk's clock, so its default of 1 plays the clip as it is and a
    // value of 2 makes 0.1 s count as 0.2.
    c->parameters = {AnimatorParameter::Float("Pace", 1.0f), AnimatorParameter::Bool("Down")};
    auto walk = std::make_shared<AnimationClip>(*Ramp("walk", WrapMode::Loop));
    walk->AddEvent({.normalizedTime = 0.5f, .name = "Step"});
    AnimatorLayerDefinition base{.name = "Base"};
    base.states = {
        {.name = "Walk",
         .clip = walk,
         .speedParameter = "Pace",
         .transitions = {{.destination = "Fall", .conditions = {C::If("Down")}, .duration = 0.0f}}},
        {.name = "Fall", .clip = Ramp("fall", WrapMode::Once)}};
    c->layers = {base};
    return c;
}

class AnimatorDrivenTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    GameObject& object = scene().CreateObject("Walker");
    // A reference member has to be bound where it is initialised, so the lambda adds the component
    // and sets its mode in one go. ByOwner is thus in place before a test can run a frame, and
    // time moves only through the tests' own Advance calls.
    Animator& animator = [this]() -> Animator& {
        auto& a = object.AddComponent<Animator>(RampController());
        a.updateMode = AnimatorUpdateMode::ByOwner;
        return a;
    }();
    float X() const { return object.transform().localPosition().x; }
    // 9 lies outside the ramp's 0 to 1, so a pose written afterwards cannot be mistaken for it.
    void Mark() { object.transform().SetLocalPosition(Vec3(9.0f, 0.0f, 0.0f)); }
};

TEST_F(AnimatorDrivenTest, TheEngineFrameLeavesAnOwnerDrivenPlayerAlone) {
    Frames(30);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator.Advance(0.25f);
    EXPECT_NEAR(X(), 0.25f, 1e-5f);
    // Another half second of frames; had the engine stepped the animator too, x would be 0.75.
    Frames(30);
    EXPECT_NEAR(X(), 0.25f, 1e-5f) << "the engine stepped it as well";
}

// Nobody sees it: clocks, events and transitions go on, nothing is written; seen again, even on a
// frame with time frozen, it shows the pose of the time it reached.
TEST_F(AnimatorDrivenTest, ACulledPlayerKeepsItsClockAndPosesWhereItWouldBe) {
    int steps = 0;
    animator.animationEvent.Add([&](const AnimationEvent& e) { steps += e.name == "Step"; });
    animator.Advance(0.25f);
    animator.SetPoseCulled(true);
    Mark();
    // The clock goes from 0.25 to 0.75 and passes the event at 0.5 once, while x keeps the marked
    // 9.
    animator.Advance(0.5f);
    EXPECT_EQ(X(), 9.0f) << "a culled player wrote its pose";
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-5f);
    EXPECT_EQ(steps, 1) << "events stop with the pose";
    animator.SetPoseCulled(false);
    // A step of no length moves no clock but still writes the pose, which brings x from the mark
    // to 0.75.
    animator.Advance(0.0f);
    EXPECT_NEAR(X(), 0.75f, 1e-5f) << "seen again, it keeps a stale pose";

    // Set by index, as a crowd's pass does every frame; a culled player still takes transitions.
    const int pace = animator.GetParameterIndex("Pace");
    ASSERT_GE(pace, 0);
    // At twice the pace the next 0.1 s counts as 0.2, so x goes from 0.75 to 0.95.
    animator.SetFloat(pace, 2.0f);
    animator.Advance(0.1f);
    EXPECT_NEAR(X(), 0.95f, 1e-5f) << "the pace set by index does not count";
    animator.SetPoseCulled(true);
    animator.SetBool(animator.GetParameterIndex("Down"), true);
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Fall"));
}

TEST_F(AnimatorDrivenTest, AParameterIndexOfTheWrongKindIsReported) {
    Log::Capture capture;
    // The index itself is valid but belongs to a Float; the report names the parameter as it would
    // for a call by name.
    animator.SetBool(animator.GetParameterIndex("Pace"), true);
    // Past the two parameters there are, so there is no name to report and the log gives the
    // number and the count.
    animator.SetFloat(17, 1.0f);
    EXPECT_EQ(animator.GetParameterIndex("Nope"), -1);
    EXPECT_TRUE(capture.Contains("Animator on Walker: parameter 'Pace' is a Float, not a Bool"));
    EXPECT_TRUE(capture.Contains("Animator on Walker: no parameter 17 (it has 2)"));
}

}  // namespace
