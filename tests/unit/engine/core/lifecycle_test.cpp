// The order in which the engine calls component hooks, checked by a recorder against tables.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all recorders and appended to in call order, so one vector comparison checks both
// which hooks ran and their sequence.
std::vector<std::string> g_log;

// Entries take the form label.Hook, which keeps several recorders on one object apart. Only the
// order of entries is recorded, not the frame, so tests clear the log or count frames to tell
// frames apart.
class Recorder : public Component {
  public:
    std::string label;
    explicit Recorder(std::string l = "R") : label(std::move(l)) {}

  protected:
    void Awake() override { g_log.push_back(label + ".Awake"); }
    void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
    void Start() override { g_log.push_back(label + ".Start"); }
    void FixedUpdate() override { g_log.push_back(label + ".FixedUpdate"); }
    void Update() override { g_log.push_back(label + ".Update"); }
    void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};

class EarlyRecorder : public Recorder {
  public:
    // Lower values run first: -3000 comes before a plain Recorder, which sets no order here, and
    // 100 comes after it. The constant is static, so it belongs to the type and not to one
    // instance.
    static constexpr int kExecutionOrder = -3000;
    using Recorder::Recorder;
};

class LateRecorder : public Recorder {
  public:
    static constexpr int kExecutionOrder = 100;
    using Recorder::Recorder;
};

// Records routine resumptions relative to the frame's hooks.
class RoutineRecorder : public Component {
  protected:
    // StartCoroutine runs the body up to its first co_await before returning, so the first entry
    // lands ahead of this frame's Update.
    void Start() override { StartCoroutine(Run()); }
    void Update() override { g_log.push_back("Update"); }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
    // The two waits resume at different points of a frame: NextFrame between Update and
    // LateUpdate, WaitForEndOfFrame after LateUpdate.
    Routine Run() {
        g_log.push_back("routine:first-step");
        co_await NextFrame();
        g_log.push_back("routine:next-frame");
        co_await WaitForEndOfFrame();
        g_log.push_back("routine:end-of-frame");
    }
};

class LifecycleTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    // The log is global and outlives each fixture object, so without this an earlier test's
    // entries would lead the next comparison.
    void SetUp() override { g_log.clear(); }
};

// The components are added as late, mid, early, the reverse of their execution order, so insertion
// order cannot pass for the expected result.
TEST_F(LifecycleTest, FrameOrderAndExecutionOrder) {
    {
        // While this scope lives, Awake and OnEnable are held back; its closing brace runs them.
        // The inner block exists to place that moment before the comparison.
        Scene::ConstructionScope batch(scene());
        GameObject& go = scene().CreateObject("A");
        go.AddComponent<LateRecorder>("late");
        go.AddComponent<Recorder>("mid");
        go.AddComponent<EarlyRecorder>("early");
        EXPECT_TRUE(g_log.empty()) << "components must not wake before the batch closes";
    }
    // Waking goes component by component: each Awake is followed at once by the same component's
    // OnEnable, not by the next Awake.
    const std::vector<std::string> woke = {"early.Awake",  "early.OnEnable", "mid.Awake",
                                           "mid.OnEnable", "late.Awake",     "late.OnEnable"};
    EXPECT_EQ(g_log, woke);
    g_log.clear();

    // 0.02 s of game time: exactly one fixed step this frame.
    engine.Tick(0.02f);
    // After the first frame's Starts, each phase runs through all three components before the next
    // phase begins.
    const std::vector<std::string> frame = {
        "early.Start",       "mid.Start",        "late.Start",  // Start before the first fixed step
        "early.FixedUpdate", "mid.FixedUpdate",  "late.FixedUpdate", "early.Update",    "mid.Update",
        "late.Update",       "early.LateUpdate", "mid.LateUpdate",   "late.LateUpdate",
    };
    EXPECT_EQ(g_log, frame);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* go;
    {
        Scene::ConstructionScope batch(scene());
        go = &scene().CreateObject("A");
        go->AddComponent<Recorder>("r");
        // Deactivated inside the batch, so the object is already inactive when the scope closes.
        // Outside a batch AddComponent would have woken the recorder at once.
        go->SetActive(false);
    }
    EXPECT_TRUE(g_log.empty());
    Frames(1);
    EXPECT_TRUE(g_log.empty()) << "an inactive object is not updated";
    // The hooks run inside SetActive, with no frame in between. Only the first activation brings
    // Awake; the second brings OnEnable alone. No Start appears because no frame runs after these
    // calls.
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    const std::vector<std::string> expected = {"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenButKeepsTheirOwnFlag) {
    GameObject& parent = scene().CreateObject("P");
    GameObject& child = scene().CreateObject("C", &parent.transform());
    child.AddComponent<Recorder>("c");
    g_log.clear();
    // The recorder sits on the child only, so its OnDisable shows that the change travels down the
    // hierarchy. The child's activeSelf stays true while activeInHierarchy turns false.
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // The child is already inactive through its parent, so clearing its own flag adds no second
    // OnDisable.
    child.SetActive(false);
    parent.SetActive(true);  // the child's own flag keeps it inactive
    EXPECT_EQ(g_log, std::vector<std::string>{"c.OnDisable"});
}

TEST_F(LifecycleTest, DestroyIsDeferredChildrenFirstAndOnce) {
    GameObject& parent = scene().CreateObject("P");
    parent.AddComponent<Recorder>("parent");
    GameObject& child = scene().CreateObject("C", &parent.transform());
    child.AddComponent<Recorder>("child");
    // One frame gets Start out of the way, so the log below holds only the hooks of the frame in
    // which destruction happens.
    Frames(1);
    g_log.clear();
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);

    Destroy(parent);
    // The second request for the parent, and the one for a child that would go with it anyway,
    // must not add a second OnDisable or OnDestroy.
    Destroy(parent);
    Destroy(child);
    EXPECT_TRUE(parentRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(g_log.empty());
    // Even if the previous frame's 1/60 s is carried over, 0.0167 + 0.001 = 0.0177 s stays below
    // the 0.02 s of a fixed step.
    engine.Tick(0.001f);  // short enough for no fixed step
    // Objects marked for destruction still get this frame's Update and LateUpdate. Then the child
    // finishes both of its closing hooks before the parent begins.
    const std::vector<std::string> expected = {
        "parent.Update",   "child.Update",    "parent.LateUpdate", "child.LateUpdate",
        "child.OnDisable", "child.OnDestroy", "parent.OnDisable",  "parent.OnDestroy",
    };
    EXPECT_EQ(g_log, expected);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, NeverWokenComponentGetsNoOnDestroy) {
    GameObject& go = scene().CreateObject("A");
    // The object must be inactive before the component is added, or AddComponent would call Awake.
    // OnDestroy is paired with Awake, so a component that never woke leaves the log empty.
    go.SetActive(false);
    go.AddComponent<Recorder>("r");
    Destroy(go);
    Frames(1);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
      protected:
        // Outside a batch AddComponent wakes the new component immediately, even in the middle of
        // an Update pass. Its Start, Update and LateUpdate all wait for the next frame. The _done
        // flag limits this to one spawn, so the second frame logs no new Awake.
        void Update() override {
            if (!_done) gameObject().AddComponent<Recorder>("spawned");
            _done = true;
        }
        bool _done = false;
    };
    scene().CreateObject("A").AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}));
    g_log.clear();
    engine.Tick(0.001f);  // no fixed step
    EXPECT_EQ(g_log, (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, RoutinesResumeAfterUpdateAndAtEndOfFrame) {
    scene().CreateObject("A").AddComponent<RoutineRecorder>();
    // The NextFrame reached during frame 1's Start must not be satisfied by that same frame's pass
    // after Update, hence two frames.
    Frames(2);
    const std::vector<std::string> expected = {
        // frame 1: Start runs the routine's first step at once
        "routine:first-step",
        "Update",
        "LateUpdate",
        // frame 2: resumed after Update, then again at the end of the same frame
        "Update",
        "routine:next-frame",
        "LateUpdate",
        "routine:end-of-frame",
    };
    EXPECT_EQ(g_log, expected);
}

TEST_F(LifecycleTest, InstantiateNamesCloneAndWakesInExecutionOrder) {
    // The builder adds body before head, so waking each component as it was added would log body
    // first. The expected order shows that the whole clone is built first and then woken as one
    // batch, before Instantiate returns.
    Prefab prefab{"Zombie", [](GameObject& root) {
                      root.AddComponent<Recorder>("body");
                      GameObject& head = root.scene().CreateObject("Head", &root.transform());
                      head.AddComponent<EarlyRecorder>("head");
                  }};
    GameObject& copy = Instantiate(prefab, Vec3(1, 2, 3), IdentityQuat());
    EXPECT_EQ(copy.name(), "Zombie(Clone)");
    EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"head.Awake", "head.OnEnable", "body.Awake", "body.OnEnable"}));
}

TEST_F(LifecycleTest, SceneChangeDestroysEverythingAndBuildsTheNext) {
    engine.RegisterScene({"Next", [](Scene& s) { s.CreateObject("N").AddComponent<Recorder>("next"); }, {}});
    scene().CreateObject("Old").AddComponent<Recorder>("old");
    g_log.clear();
    // LoadScene only files a request: the old scene still gets its full frame, is then torn down,
    // and the new one is built. The new recorder logs Awake and OnEnable but no Start, since no
    // frame follows.
    engine.LoadScene("Next");
    EXPECT_EQ(scene().name(), "Test") << "the switch waits for the end of the frame";
    engine.Tick(0.001f);
    const std::vector<std::string> expected = {"old.Start",     "old.Update",    "old.LateUpdate",
                                               "old.OnDisable", "old.OnDestroy", "next.Awake",
                                               "next.OnEnable"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(scene().name(), "Next");
}

TEST_F(LifecycleTest, BackgroundLoadWaitsForActivation) {
    // The loader spins on this flag while the test goes on ticking, so the two must run on
    // different threads and the flag must be atomic. It is captured by reference and has to
    // outlive the loader.
    std::atomic<bool> release{false};
    engine.RegisterScene({"Big", [](Scene& s) { s.CreateObject("B"); },
                          [&release](LoadProgress& p) {
                              p.Report(0.5f);
                              while (!release.load()) std::this_thread::yield();
                              p.Report(1.0f);
                          }});
    auto op = engine.LoadSceneAsync("Big");
    // Set before the first frame, so that a finished load cannot switch scenes before the checks
    // below.
    op->allowSceneActivation = false;
    Frames(1);
    // An upper bound only, because how far the loader has come by now depends on thread timing.
    EXPECT_LE(op->progress(), 0.9f);
    release = true;
    // Bounded to 200 rounds so that a stuck load fails the test instead of hanging it. The sleep
    // gives the loader time to finish and the frame gives the engine a chance to take its progress
    // in.
    for (int i = 0; i < 200 && op->progress() < 0.9f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    // The loader has reported 1.0, yet the operation stops at 0.9: the last tenth is kept for
    // activation, which is still held back.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scene().name(), "Test");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scene().name(), "Big");
}

TEST_F(LifecycleTest, FindFirstObjectByTypeSeesInactiveObjectsWhenAsked) {
    GameObject& go = scene().CreateObject("Hidden");
    // Deactivated before the component is added, so the recorder never wakes. The search must find
    // it by its existence when told to include inactive objects, and return null otherwise.
    go.SetActive(false);
    Recorder& r = go.AddComponent<Recorder>();
    EXPECT_EQ(FindFirstObjectByType<Recorder>(true), &r);
    EXPECT_EQ(FindFirstObjectByType<Recorder>(false), nullptr);
}

// Starts are kept in a list of their own; they must still come in schedule order, one pass at a time.
TEST_F(LifecycleTest, ComponentEnabledDuringAStartStartsInScheduleOrder) {
    class Enabler : public Recorder {
      public:
        using Recorder::Recorder;
        // Filled in after all three components exist but before the first tick, because Start
        // dereferences both.
        Ref<Component> early, late;

      protected:
        void Start() override {
            Recorder::Start();
            // OnEnable runs inside SetEnabled, so both entries directly follow mid.Start. The
            // start pass has already gone by the early one's place but has yet to reach the late
            // one's, so only the late one starts now.
            early->SetEnabled(true);
            late->SetEnabled(true);
        }
    };
    GameObject& go = scene().CreateObject("A");
    auto& enabler = go.AddComponent<Enabler>("mid");
    auto& early = go.AddComponent<EarlyRecorder>("early");
    auto& late = go.AddComponent<LateRecorder>("late");
    // Disabled before the first frame, so both have woken but neither has had its Start. Clearing
    // the log below drops the entries of this setup.
    early.SetEnabled(false);
    late.SetEnabled(false);
    enabler.early = Ref<Component>(early);
    enabler.late = Ref<Component>(late);
    g_log.clear();
    engine.Tick(0.001f);  // no fixed step
    engine.Tick(0.001f);
    // In frame 1 the early recorder is enabled but not started, and it gets neither Update nor
    // LateUpdate until its Start has run in frame 2.
    const std::vector<std::string> expected = {
        // frame 1: the later one starts within the same pass, the earlier one in the next
        "mid.Start", "early.OnEnable", "late.OnEnable", "late.Start", "mid.Update", "late.Update",
        "mid.LateUpdate", "late.LateUpdate",
        // frame 2
        "early.Start", "early.Update", "mid.Update", "late.Update", "early.LateUpdate", "mid.LateUpdate",
        "late.LateUpdate"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(LifecycleTest, StartWaitsForTheFirstEnableAndComesOnce) {
    struct Case {
        const char* name;
        bool deactivateObject;  // otherwise the component itself is disabled
    };
    // Both ways of switching a component off must obey the same rule, so one script runs for each
    // through the on and off lambdas.
    for (const Case& c : {Case{"component disabled", false}, Case{"object inactive", true}}) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        GameObject& go = scene().CreateObject(c.name);
        auto& r = go.AddComponent<Recorder>("r");
        auto off = [&] { c.deactivateObject ? go.SetActive(false) : r.SetEnabled(false); };
        auto on = [&] { c.deactivateObject ? go.SetActive(true) : r.SetEnabled(true); };
        off();
        Frames(3);
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Start"), 0);
        // Enabled and disabled again with no frame between, so the Start that became due must be
        // withdrawn before the next frame.
        on();
        off();
        Frames(1);
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Start"), 0) << "disabled again before its Start";
        on();
        Frames(1);
        // Switching off and on between frames costs no Update and brings no second Start. The
        // Updates counted below are one from the frame before this and two from the frames after:
        // 3.
        off();
        on();
        Frames(2);
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Start"), 1);
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Update"), 3);
        // Both cases use the label r, so a recorder left over from the first would add its Updates
        // to the second's count.
        Destroy(go);
        Frames(1);
    }
}

// Removal finds the dead among many without disturbing the order of those that stay.
TEST_F(LifecycleTest, DestroyingSomeKeepsTheOrderOfTheRest) {
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 8; ++i) {
        GameObject& go = scene().CreateObject("o" + std::to_string(i));
        go.AddComponent<Recorder>(std::to_string(i));
        // Even-numbered objects get a second, earlier component, so removal is tested on two
        // orders at once: the object list and the schedule.
        if (i % 2 == 0) go.AddComponent<EarlyRecorder>("e" + std::to_string(i));
        objects.emplace_back(go);
    }
    Frames(1);
    // The victims cover the first object, one in the middle and the last. Object 6 loses only its
    // early component, so 6.Update must remain while e6.Update goes.
    Destroy(*objects[0]);
    Destroy(*objects[3]);
    Destroy(*objects[6]->GetComponent<EarlyRecorder>());
    Destroy(*objects[7]);
    Frames(1);
    g_log.clear();
    engine.Tick(0.001f);
    std::vector<std::string> updates;
    for (const std::string& entry : g_log) {
        if (entry.ends_with(".Update")) updates.push_back(entry);
    }
    // The early group comes first, and within each group creation order holds: 0, 3 and 7 have
    // left gaps, but no survivor has moved past another.
    EXPECT_EQ(updates, (std::vector<std::string>{"e2.Update", "e4.Update", "1.Update", "2.Update", "4.Update",
                                                 "5.Update", "6.Update"}));
    std::vector<std::string> names;
    for (const auto& o : scene().objects()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"o1", "o2", "o4", "o5", "o6"}));
    EXPECT_EQ(objects[6]->components().size(), 1u);
}

TEST_F(LifecycleTest, TimedDestructionsDueTogetherGoInTheOrderAskedFor) {
    GameObject& first = scene().CreateObject("first");
    first.AddComponent<Recorder>("first");
    GameObject& second = scene().CreateObject("second");
    second.AddComponent<Recorder>("second");
    GameObject& later = scene().CreateObject("later");
    later.AddComponent<Recorder>("later");
    Frames(1);
    Destroy(first, 0.2f);
    Destroy(second, 0.1f);  // due sooner, asked for after
    Destroy(later, 0.5f);
    g_log.clear();
    // One tick of 0.3 s passes both the 0.1 s and the 0.2 s deadline, so the order of the calls
    // decides, not the deadlines. The third object, due at 0.5 s, stays.
    engine.Tick(0.3f);
    std::vector<std::string> destroyed;
    for (const std::string& entry : g_log) {
        if (entry.ends_with(".OnDestroy")) destroyed.push_back(entry);
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"first.OnDestroy", "second.OnDestroy"}));
    EXPECT_EQ(scene().ObjectCount(), 1u);
    // Twenty frames add about 0.33 s, which brings the total to about 0.63 s, past the last
    // deadline.
    Frames(20);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

}  // namespace

namespace {
// Services that come into being inside a frame hook: each first use grows the scene's service list
// while the engine is walking it.
struct LateService : SceneService {
    using SceneService::SceneService;
    // Counts passes, which tells a service called in the frame of its creation from one first
    // called a frame later.
    int steps = 0;
    void AfterLateUpdate() override { ++steps; }
};
template <int N>
struct MakerService : SceneService {
    using SceneService::SceneService;
    void AfterLateUpdate() override {
        // The constexpr test ends the template recursion at 0. Starting from 8, the chain adds
        // eight makers and one LateService.
        if constexpr (N > 0) scene().Service<MakerService<N - 1>>();
        scene().Service<LateService>();
    }
};
}  // namespace

TEST_F(LifecycleTest, AServiceCreatedInsideAHookJoinsTheSamePass) {
    scene().Service<MakerService<8>>();  // enough new services to make the list move in memory
    Frames(1);
    // A fatal assertion, because the next line dereferences the result.
    ASSERT_NE(scene().FindService<LateService>(), nullptr);
    EXPECT_EQ(scene().FindService<LateService>()->steps, 1) << "created in this frame's pass, called in it";
    Frames(1);
    EXPECT_EQ(scene().FindService<LateService>()->steps, 2);
}
