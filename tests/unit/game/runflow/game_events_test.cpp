// Run events: run-once raising, registration identity, the manager's collection order and the
// per-scene clearing that keeps old scenes' listeners from being called.
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/Fernwick/Events/EventsManagerBase.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/Events/GameEventsManager.h"

#include "tests/support/EngineFixture.h"

namespace {

using Fernwick::GameEventAssets;
using Fernwick::GameEventBase;
using Fernwick::GameEventsManager;
using Fernwick::GameFinishedEvent;
using Fernwick::GameStartEvent;

// Registers on GameFinishedEvent when it first runs and never unregisters, like most listeners of the
// game; records "<name>:<code>".
class FinishRecorder : public engine::Component {
  public:
    // The vector is held by pointer, so it has to live for as long as the event can still call
    // this recorder.
    FinishRecorder(std::vector<std::string>& calls, std::string name)
        : _calls(&calls), _name(std::move(name)) {}

  protected:
    void Start() override {
        // Registration waits for Start, so a test runs at least one frame before it expects the
        // recorder to hear anything. From then on the callback stays until the event is cleared.
        GameFinishedEvent::Register(engine::Action<int>::Bind(this, &FinishRecorder::OnFinished));
    }

  private:
    void OnFinished(int code) { _calls->push_back(_name + ":" + std::to_string(code)); }

    std::vector<std::string>* _calls;
    std::string _name;
};

// The assets outlive the engine, as they outlive every scene in the game.
class GameEventsTest : public ::testing::Test {
  protected:
    // Tests use the static accessors straight after this without running a frame, so the manager
    // has to bind them to the assets while it is being added.
    GameEventsTest() { world.scene().CreateObject("Managers").AddComponent<GameEventsManager>(assets); }

    GameEventAssets assets;
    testing_support::EngineFixture world;
};

TEST_F(GameEventsTest, ManagerPublishesBothEventsInFieldOrder) {
    GameEventsManager* manager = GameEventsManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->gameEvents().size(), 2u);
    // Addresses are compared: the manager must list the asset objects themselves, not copies of
    // them.
    EXPECT_EQ(manager->gameEvents()[0], &assets.gameFinishedEvent);
    EXPECT_EQ(manager->gameEvents()[1], &assets.gameStartEvent);
    EXPECT_EQ(GameFinishedEvent::EventObject(), &assets.gameFinishedEvent);
    EXPECT_EQ(GameStartEvent::EventObject(), &assets.gameStartEvent);
    EXPECT_EQ(GameEventsManager::FindEventByType(typeid(GameStartEvent)), &assets.gameStartEvent);
    // Lookup goes by the exact class, so asking for the common base finds nothing even though
    // events are listed.
    EXPECT_EQ(GameEventsManager::FindEventByType(typeid(GameEventBase)), nullptr);
}

// One line of a case's script; the kind decides which of the other two fields is read.
struct Step {
    enum Kind { Register, UnRegister, Raise } kind;
    std::string callback;  // Register / UnRegister
    int code = 0;          // Raise
};
Step Reg(std::string name) {
    return {Step::Register, std::move(name)};
}
Step Unreg(std::string name) {
    return {Step::UnRegister, std::move(name)};
}
Step Raise(int code) {
    return {Step::Raise, "", code};
}

struct RaiseCase {
    const char* name;
    std::vector<Step> steps;
    // Entries of the form "<callback>:<code>", in call order over the whole script.
    std::vector<std::string> expectedCalls;
};

class FinishedRaiseTest : public GameEventsTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(FinishedRaiseTest, CallsListenersAsRecorded) {
    std::vector<std::string> calls;
    // One Action per name, used by both Register and UnRegister: UnRegister has to recognise the
    // callback that was registered, and two separate lambdas cannot be compared by content.
    std::map<std::string, engine::Action<int>> callbacks;
    for (const char* name : {"a", "b"}) {
        // The name is copied into the closure because the closure outlives this turn of the loop;
        // the shared record is captured by reference.
        callbacks[name] = engine::Action<int>(
            [&calls, n = std::string(name)](int code) { calls.push_back(n + ":" + std::to_string(code)); });
    }
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Register:
                // at() throws for a name other than "a" or "b", so a mistyped step fails instead
                // of registering an empty callback.
                GameFinishedEvent::Register(callbacks.at(step.callback));
                break;
            case Step::UnRegister:
                GameFinishedEvent::UnRegister(callbacks.at(step.callback));
                break;
            case Step::Raise:
                GameFinishedEvent::Invoke(step.code);
                break;
        }
    }
    EXPECT_EQ(calls, GetParam().expectedCalls);
    // Holds for every case because each script raises at least once, whether or not anyone was
    // listening.
    EXPECT_TRUE(GameFinishedEvent::IsActive());
}

// A raise with no listeners still spends the event: after Raise(1), a newly registered "a" hears
// nothing of Raise(2). UnRegister takes away the last matching entry: a, b, a without one "a"
// leaves a, b, and b, a, b without one "b" leaves b, a. Removing the first match instead would
// give b, a and a, b, and both cases would fail.
INSTANTIATE_TEST_SUITE_P(
    RunOnce, FinishedRaiseTest,
    ::testing::Values(
        RaiseCase{
            "DefeatThenVictoryOnlyFirstArrives", {Reg("a"), Reg("b"), Raise(0), Raise(1)}, {"a:0", "b:0"}},
        RaiseCase{"RaiseIntoSilenceSpendsIt", {Raise(1), Reg("a"), Raise(2)}, {}},
        RaiseCase{"SameCallbackTwiceIsCalledTwice", {Reg("a"), Reg("a"), Raise(2)}, {"a:2", "a:2"}},
        RaiseCase{"UnRegisterOfAbsentCallbackChangesNothing", {Reg("a"), Unreg("b"), Raise(1)}, {"a:1"}},
        RaiseCase{"UnRegisterRemovesOneOccurrence",
                  {Reg("a"), Reg("b"), Reg("a"), Unreg("a"), Raise(0)},
                  {"a:0", "b:0"}},
        RaiseCase{"UnRegisterKeepsOrderOfTheRest",
                  {Reg("b"), Reg("a"), Reg("b"), Unreg("b"), Raise(1)},
                  {"b:1", "a:1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameEventsTest, ClearDropsCallbacksButResetActivationKeepsThem) {
    int calls = 0;
    GameFinishedEvent::Register(engine::Action<int>([&calls](int) { ++calls; }));
    GameFinishedEvent::Invoke(0);
    // Makes the event raisable again while the listener stays registered, so the next Invoke takes
    // the count from 1 to 2.
    assets.gameFinishedEvent.ResetActivation();
    EXPECT_FALSE(GameFinishedEvent::IsActive());
    GameFinishedEvent::Invoke(1);
    EXPECT_EQ(calls, 2);

    // Drops the activation and the callbacks together; the Invoke that follows is allowed to run
    // but reaches nobody, and the count stays at 2.
    assets.gameFinishedEvent.Clear();
    EXPECT_FALSE(GameFinishedEvent::IsActive());
    EXPECT_FALSE(assets.gameFinishedEvent.hasListener());
    GameFinishedEvent::Invoke(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(GameEventsTest, FailingCallbackStopsTheRaiseAndTheEventStaysSpent) {
    std::vector<std::string> calls;
    GameFinishedEvent::Register(engine::Action<int>([&calls](int) { calls.push_back("first"); }));
    // The throwing listener sits in the middle: "first" shows that the earlier one ran, and the
    // absence of "after" that the later one was skipped.
    GameFinishedEvent::Register(
        engine::Action<int>([](int) { throw std::runtime_error("listener failed"); }));
    GameFinishedEvent::Register(engine::Action<int>([&calls](int) { calls.push_back("after"); }));
    // The exception reaches whoever raised the event; it is not swallowed on the way.
    EXPECT_THROW(GameFinishedEvent::Invoke(0), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // A raise that breaks off half way still counts as the one run, so the second Invoke gives
    // "after" no other chance.
    EXPECT_TRUE(GameFinishedEvent::IsActive());
    GameFinishedEvent::Invoke(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(GameEventsTest, GameStartEventRunsOnce) {
    int calls = 0;
    const engine::Action<> onStart([&calls] { ++calls; });
    GameStartEvent::Register(onStart);
    // Registering a listener does not activate the event; only a raise does.
    EXPECT_FALSE(GameStartEvent::IsActive());
    GameStartEvent::Invoke();
    GameStartEvent::Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(GameStartEvent::IsActive());
    // Activation is kept per event, so spending the start event leaves the finished event unspent.
    EXPECT_FALSE(GameFinishedEvent::IsActive());
}

TEST_F(GameEventsTest, DestroyedManagerClearsEveryEventAndItsInstance) {
    std::vector<std::string> calls;
    world.scene().CreateObject("Car").AddComponent<FinishRecorder>(calls, "car");
    // Lets the recorder's Start register it. Without this frame the hasListener check below would
    // pass with nothing ever cleared.
    world.Frames(1);
    // Spends the start event, so that its reset flag after the destruction proves something.
    GameStartEvent::Invoke();

    engine::Destroy(GameEventsManager::Instance()->gameObject());
    world.Frames(1);

    EXPECT_EQ(GameEventsManager::Instance(), nullptr);
    // With no manager alive the lookup answers null rather than reaching for the destroyed one.
    EXPECT_EQ(GameEventsManager::FindEventByType(typeid(GameFinishedEvent)), nullptr);
    EXPECT_FALSE(assets.gameStartEvent.isActive);
    EXPECT_FALSE(assets.gameFinishedEvent.hasListener());
    // The accessors keep pointing at the assets.
    EXPECT_EQ(GameFinishedEvent::EventObject(), &assets.gameFinishedEvent);
}

// Two scenes with their own managers over the same assets, as the game's scenes are.
TEST(GameEventsSceneChangeTest, OldSceneListenerIsNeverCalledAndEventsStartClean) {
    // The assets and the record are declared before the world, so both still exist while the
    // engine shuts down the scenes that refer to them.
    GameEventAssets assets;
    std::vector<std::string> calls;
    testing_support::EngineFixture world;
    // The builder captures by reference and is called when the scene is loaded. The two scenes
    // differ only in the name their recorder writes.
    world.engine.RegisterScene({"First",
                                [&](engine::Scene& scene) {
                                    scene.CreateObject("Managers").AddComponent<GameEventsManager>(assets);
                                    scene.CreateObject("Car").AddComponent<FinishRecorder>(calls, "first");
                                },
                                {}});
    world.engine.RegisterScene({"Second",
                                [&](engine::Scene& scene) {
                                    scene.CreateObject("Managers").AddComponent<GameEventsManager>(assets);
                                    scene.CreateObject("Car").AddComponent<FinishRecorder>(calls, "second");
                                },
                                {}});
    world.engine.LoadSceneNow("First");
    world.Frames(1);
    // Spends the event in the first scene; unless the change of scene resets it, the raise in the
    // second scene would be ignored.
    GameFinishedEvent::Invoke(2);
    ASSERT_EQ(calls, std::vector<std::string>{"first:2"});

    world.engine.LoadScene("Second");
    // Two frames leave room for the scene change and for the second recorder's Start, which must
    // have registered before the count below.
    world.Frames(2);
    EXPECT_FALSE(GameFinishedEvent::IsActive());
    // Exactly one: two would mean that the first scene's recorder was kept, and none that the
    // clearing came after the new scene had registered.
    EXPECT_EQ(assets.gameFinishedEvent.listener.Count(), 1u);
    GameFinishedEvent::Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:2", "second:1"}));
}

// A manager of its own kind over probe events whose InitOrder is set per case; each records when the
// manager initialises it.
template <int N>
class ProbeEvent : public Fernwick::GameEvent {
  public:
    // N makes each probe a class of its own and is also the number it records, so the vector shows
    // which probe was initialised when.
    ProbeEvent(int32_t order, std::vector<int>& awakened) : _order(order), _awakened(&awakened) {}
    int32_t InitOrder() const override { return _order; }
    // Lets the same probe be raised repeatedly; the last test of this file relies on it.
    bool runOnce() const override { return false; }
    void OnAwake() override { _awakened->push_back(N); }

  private:
    int32_t _order;
    std::vector<int>* _awakened;
};

// Passing itself as the template argument gives this manager its own specialisation of the base,
// with an Instance() typed for it.
class ProbeEventsManager : public Fernwick::EventsManagerBase<ProbeEventsManager> {
  public:
    explicit ProbeEventsManager(std::vector<GameEventBase*> declared) : _declared(std::move(declared)) {}

  protected:
    // Hands the base the raw list, nulls included; dropping nulls and sorting are left to the
    // base.
    std::vector<GameEventBase*> DeclaredEvents() const override { return _declared; }

  private:
    std::vector<GameEventBase*> _declared;
};

struct OrderCase {
    const char* name;
    std::array<int32_t, 3> orders;  // of the fields 0, 1, 2
    std::vector<int> expected;
};

class InitOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(InitOrderTest, SortsStablyByInitOrder) {
    // Declared before the local world, as are the probes, because the manager and the probes keep
    // pointers to them.
    std::vector<int> awakened;
    ProbeEvent<0> e0(GetParam().orders[0], awakened);
    ProbeEvent<1> e1(GetParam().orders[1], awakened);
    ProbeEvent<2> e2(GetParam().orders[2], awakened);
    testing_support::EngineFixture world;
    // The list carries a null between e0 and e1. It has to be skipped without disturbing the order
    // of the rest, which leaves three of the four entries.
    world.scene()
        .CreateObject("Managers")
        .AddComponent<ProbeEventsManager>(std::vector<GameEventBase*>{&e0, nullptr, &e1, &e2});
    // No frame has run, so the events are initialised while the manager is being added.
    EXPECT_EQ(awakened, GetParam().expected);
    EXPECT_EQ(ProbeEventsManager::Instance()->gameEvents().size(), 3u);
}

// With {1, 0, 1}, probe 1 comes first by its lower order, and probes 0 and 2 tie and keep their
// field order: {1, 0, 2}. With {0, 0, -5}, the negative order puts probe 2 ahead of the tied pair.
INSTANTIATE_TEST_SUITE_P(Manager, InitOrderTest,
                         ::testing::Values(OrderCase{"AllEqualKeepFieldOrder", {0, 0, 0}, {0, 1, 2}},
                                           OrderCase{"Descending", {2, 1, 0}, {2, 1, 0}},
                                           OrderCase{"TieAfterLower", {1, 0, 1}, {1, 0, 2}},
                                           OrderCase{"Negative", {0, 0, -5}, {2, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventsManagerBaseTest, FindsOnlyTheExactClassAndNonRunOnceEventsRaiseAgain) {
    // Is a ProbeEvent<0> by inheritance, so a lookup that accepted base classes would find it
    // under typeid(ProbeEvent<0>). Only its own class may match.
    class DerivedProbe : public ProbeEvent<0> {
      public:
        using ProbeEvent<0>::ProbeEvent;
    };
    std::vector<int> awakened;
    DerivedProbe derived(0, awakened);
    testing_support::EngineFixture world;
    world.scene()
        .CreateObject("Managers")
        .AddComponent<ProbeEventsManager>(std::vector<GameEventBase*>{&derived});

    EXPECT_EQ(ProbeEventsManager::FindEventByType(typeid(ProbeEvent<0>)), nullptr);
    EXPECT_EQ(ProbeEventsManager::FindEventByType(typeid(DerivedProbe)), &derived);

    int calls = 0;
    // Registers on the object itself; the probes have no static accessor of their own.
    derived.RegisterListener(engine::Action<>([&calls] { ++calls; }));
    derived.Raise();
    derived.Raise();
    EXPECT_EQ(calls, 2);
}

}  // namespace
