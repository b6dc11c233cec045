// The order in which the engine calls component hooks, checked by a recorder against tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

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
    void Start() override { StartCoroutine(Run()); }
    void Update() override { g_log.push_back("Update"); }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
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
    void SetUp() override { g_log.clear(); }
};

TEST_F(LifecycleTest, FrameOrderAndExecutionOrder) {
    {
        Scene::ConstructionScope batch(scene());
        GameObject& go = scene().CreateObject("A");
        go.AddComponent<LateRecorder>("late");
        go.AddComponent<Recorder>("mid");
        go.AddComponent<EarlyRecorder>("early");
        EXPECT_TRUE(g_log.empty()) << "components must not wake before the batch closes";
    }
    const std::vector<std::string> woke = {"early.Awake",  "early.OnEnable", "mid.Awake",
                                           "mid.OnEnable", "late.Awake",     "late.OnEnable"};
    EXPECT_EQ(g_log, woke);
    g_log.clear();

    // 0.02 s of game time: exactly one fixed step this frame.
    engine.Tick(0.02f);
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
        go->SetActive(false);
    }
    EXPECT_TRUE(g_log.empty());
    Frames(1);
    EXPECT_TRUE(g_log.empty()) << "an inactive object is not updated";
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
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(false);
    parent.SetActive(true);  // the child's own flag keeps it inactive
    EXPECT_EQ(g_log, std::vector<std::string>{"c.OnDisable"});
}

TEST_F(LifecycleTest, DestroyIsDeferredChildrenFirstAndOnce) {
    GameObject& parent = scene().CreateObject("P");
    parent.AddComponent<Recorder>("parent");
    GameObject& child = scene().CreateObject("C", &parent.transform());
    child.AddComponent<Recorder>("child");
    Frames(1);
    g_log.clear();
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);

    Destroy(parent);
    Destroy(parent);
    Destroy(child);
    EXPECT_TRUE(parentRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(g_log.empty());
    engine.Tick(0.001f);  // short enough for no fixed step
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
    go.SetActive(false);
    go.AddComponent<Recorder>("r");
    Destroy(go);
    Frames(1);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
      protected:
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
    std::atomic<bool> release{false};
    engine.RegisterScene({"Big", [](Scene& s) { s.CreateObject("B"); },
                          [&release](LoadProgress& p) {
                              p.Report(0.5f);
                              while (!release.load()) std::this_thread::yield();
                              p.Report(1.0f);
                          }});
    auto op = engine.LoadSceneAsync("Big");
    op->allowSceneActivation = false;
    Frames(1);
    EXPECT_LE(op->progress(), 0.9f);
    release = true;
    for (int i = 0; i < 200 && op->progress() < 0.9f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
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
    go.SetActive(false);
    Recorder& r = go.AddComponent<Recorder>();
    EXPECT_EQ(FindFirstObjectByType<Recorder>(true), &r);
    EXPECT_EQ(FindFirstObjectByType<Recorder>(false), nullptr);
}

}  // namespace
