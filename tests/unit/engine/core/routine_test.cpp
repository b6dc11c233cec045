// Routine waits under game time, frozen time and real time; stopping; nesting; ownership.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Has no behaviour of its own; it only gives routines an owner.
class Host : public Component {};

class RoutineTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    // The fixture base is constructed before this member, so scene() can be used here. The
    // reference dangles once a test destroys the host's object and runs a frame.
    Host& host = scene().CreateObject("Host").AddComponent<Host>();
    std::vector<std::string> log;
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    // The captures live in the lambda object, not in the coroutine's frame, so the lambda must
    // stay alive for as long as its routine can resume. The same holds for the other capturing
    // routines below.
    auto r = [this]() -> Routine {
        log.push_back("a");
        co_await NextFrame();
        log.push_back("b");
    };
    RoutineHandle h = host.StartCoroutine(r());
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_TRUE(host.IsRunning(h));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(host.IsRunning(h));
}

// Each wait kind under a frozen time scale: only game-second waits stop.
struct FrozenCase {
    const char* name;
    // Builds a fresh wait for each run. The flag serves the two condition waits; the others ignore
    // it.
    std::function<WaitAwaiter(bool&)> wait;
    bool resumesWhileFrozen;
};

class FrozenTimeTest : public RoutineTest, public ::testing::WithParamInterface<FrozenCase> {};

TEST_P(FrozenTimeTest, OnlyGameSecondsStop) {
    // Stays true throughout, so "until" is met and "while" is over from the start. Whether they
    // resume then depends only on whether conditions are checked under frozen time.
    bool flag = true;
    bool resumed = false;
    auto r = [&]() -> Routine {
        co_await GetParam().wait(flag);
        resumed = true;
    };
    Time::SetTimeScale(0.0f);
    host.StartCoroutine(r());
    // At 1/60 s a frame this is twice the one-second waits, so the real-time wait has come due
    // while game time has not moved.
    Frames(120);  // two seconds of real frames
    EXPECT_EQ(resumed, GetParam().resumesWhileFrozen) << GetParam().name;
    Time::SetTimeScale(1.0f);
    // 70 frames are about 1.17 s, enough for the full game second, none of which had passed while
    // time was frozen.
    Frames(70);
    EXPECT_TRUE(resumed) << GetParam().name << " resumes once time runs again";
}

INSTANTIATE_TEST_SUITE_P(
    Waits, FrozenTimeTest,
    ::testing::Values(FrozenCase{"game seconds", [](bool&) { return WaitForSeconds(1.0f); }, false},
                      FrozenCase{"real seconds", [](bool&) { return WaitForSecondsRealtime(1.0f); }, true},
                      FrozenCase{"until", [](bool& f) { return WaitUntil([&f] { return f; }); }, true},
                      FrozenCase{"while", [](bool& f) { return WaitWhile([&f] { return !f; }); }, true},
                      FrozenCase{"next frame", [](bool&) { return NextFrame(); }, true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so the
        // spaces are replaced.
        std::string n = info.param.name;
        for (char& c : n) c = c == ' ' ? '_' : c;
        return n;
    });

TEST_F(RoutineTest, GameSecondsFollowTheTimeScale) {
    bool resumed = false;
    auto r = [&]() -> Routine {
        co_await WaitForSeconds(1.0f);
        resumed = true;
    };
    Time::SetTimeScale(0.5f);
    host.StartCoroutine(r());
    Frames(100);  // 1.67 s real, 0.83 s game
    EXPECT_FALSE(resumed);
    // The total is now 130 frames: 2.17 s real and 1.08 s game, just past the one-second wait.
    Frames(30);
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, ConditionAlreadyTrueStillWaitsForTheNextFrame) {
    bool resumed = false;
    auto r = [&]() -> Routine {
        co_await WaitUntil([] { return true; });
        resumed = true;
    };
    host.StartCoroutine(r());
    EXPECT_FALSE(resumed);
    Frames(1);
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndParentContinuesWhenItEnds) {
    auto child = [this]() -> Routine {
        log.push_back("child-start");
        co_await NextFrame();
        log.push_back("child-end");
    };
    auto parent = [&, this]() -> Routine {
        log.push_back("parent-start");
        // The child's first step runs within the parent's StartCoroutine call, and the parent goes
        // on in the same frame in which the child ends, with no extra frame on either side.
        co_await child();
        log.push_back("parent-after-child");
    };
    host.StartCoroutine(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    Frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after-child"}));
}

TEST_F(RoutineTest, WaitForAnotherStartedRoutine) {
    auto slow = []() -> Routine { co_await WaitForSeconds(0.5f); };
    RoutineHandle slowHandle = host.StartCoroutine(slow());
    bool after = false;
    auto waiter = [&]() -> Routine {
        co_await WaitForRoutine(slowHandle);
        after = true;
    };
    host.StartCoroutine(waiter());
    // The slow routine needs 0.5 s, or 30 frames. After 25 both still wait; after 35 both must be
    // through.
    Frames(25);
    EXPECT_FALSE(after);
    Frames(10);
    EXPECT_TRUE(after);
}

TEST_F(RoutineTest, StopByHandleFromOutsideAndFromInside) {
    int ticks = 0;
    auto loop = [&]() -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    };
    RoutineHandle h = host.StartCoroutine(loop());
    // One tick comes from StartCoroutine itself and three from these frames, so the count must
    // stand at 4 after the stop.
    Frames(3);
    host.StopCoroutine(h);
    Frames(3);
    EXPECT_EQ(ticks, 4);

    RoutineHandle self;
    int selfTicks = 0;
    auto selfStopping = [&]() -> Routine {
        while (true) {
            // The first step runs before StartCoroutine has returned, when self is still empty, so
            // the routine can stop itself at the second step at the earliest. It then runs on to
            // its co_await and is not resumed.
            if (++selfTicks == 2) host.StopCoroutine(self);
            co_await NextFrame();
        }
    };
    self = host.StartCoroutine(selfStopping());
    Frames(5);
    EXPECT_EQ(selfTicks, 2);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyedOrDeactivatedOwnerEndsItsRoutines) {
    struct Probe {
        // A local of the coroutine: its destructor runs when the suspended frame is destroyed,
        // which makes that moment visible to the test.
        bool* destroyed;
        ~Probe() { *destroyed = true; }
    };
    bool localsDestroyed = false;
    auto r = [&]() -> Routine {
        Probe p{&localsDestroyed};
        // Far longer than the test runs, so only the loss of the owner can end the routine.
        co_await WaitForSeconds(100.0f);
    };
    host.StartCoroutine(r());
    Destroy(host.gameObject());
    EXPECT_FALSE(localsDestroyed);
    Frames(1);
    EXPECT_TRUE(localsDestroyed) << "the routine's frame is freed with its owner";

    Host& other = scene().CreateObject("Other").AddComponent<Host>();
    other.StartCoroutine(r());
    // Deactivation ends the routines at once, with no frame needed, unlike Destroy above, which
    // waits for the end of the frame.
    other.gameObject().SetActive(false);
    EXPECT_EQ(engine.routines().RunningCount(other.Id()), 0u);
    Log::Capture capture;
    EXPECT_FALSE(other.StartCoroutine(r())) << "no routine starts on an inactive object";
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    int ticks = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    host.StartCoroutine(loop());
    // Disabling the component is not the same as deactivating its object: the loop still resumes,
    // for 1 tick at the start and 2 from the frames.
    host.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
    Log::Capture capture;
    auto bad = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    bool goodRan = false;
    auto good = [&]() -> Routine {
        co_await NextFrame();
        co_await NextFrame();
        goodRan = true;
    };
    // Started before the good routine, so it throws ahead of it in the same pass. The good one
    // needs both frames to finish, which shows that later resumptions work too.
    host.StartCoroutine(bad());
    host.StartCoroutine(good());
    Frames(2);
    EXPECT_TRUE(goodRan);
    EXPECT_TRUE(capture.Contains("boom"));
}

// However a routine got to its wait (an end-of-frame step, a start during a pass), routines due on
// the same frame resume in the order they were started.
TEST_F(RoutineTest, DueRoutinesResumeInStartOrderWhateverTheirPath) {
    // The name is taken by value because a coroutine copies its parameters into its frame; a
    // reference to the temporary string would dangle after the first suspension.
    auto viaEndOfFrame = [&](std::string name) -> Routine {
        co_await WaitForEndOfFrame();
        co_await WaitForSeconds(0.05f);
        log.push_back(name);
    };
    auto direct = [&](std::string name) -> Routine {
        co_await WaitForSeconds(0.05f);
        log.push_back(name);
    };
    auto starter = [&]() -> Routine {
        co_await NextFrame();
        host.StartCoroutine(direct("started in a pass"));
    };
    host.StartCoroutine(direct("a"));
    host.StartCoroutine(viaEndOfFrame("b"));
    // Started before "c", but the routine it launches counts from its own start, which comes a
    // frame later, so that one resumes last.
    host.StartCoroutine(starter());
    host.StartCoroutine(direct("c"));
    // This frame lets "b" and the starter's routine reach their timed waits. "a" and "c" began
    // theirs earlier but are not due, as 1/60 s is less than 0.05 s.
    Frames(1);
    EXPECT_TRUE(log.empty());
    // One frame of 0.2 s makes all four due together. "b" began its wait after "c" yet must resume
    // before it.
    Frames(1, 0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "started in a pass"}));
}

TEST_F(RoutineTest, EndedRoutineNeverWakesTheOneStartedAfterIt) {
    int woken = 0;
    auto waiting = [&](float seconds) -> Routine {
        co_await WaitForSeconds(seconds);
        ++woken;
    };
    RoutineHandle first = host.StartCoroutine(waiting(0.05f));
    host.StopCoroutine(first);
    RoutineHandle second = host.StartCoroutine(waiting(10.0f));
    // Ten frames are about 0.17 s: past the stopped routine's 0.05 s, far short of the second's 10
    // s.
    Frames(10);
    EXPECT_EQ(woken, 0) << "the ended routine's wait came due, but it was not the second's";
    EXPECT_TRUE(host.IsRunning(second));
    EXPECT_FALSE(host.IsRunning(first));
    EXPECT_EQ(engine.routines().RunningCount(), 1u);
    EXPECT_EQ(engine.routines().RunningCount(host.Id()), 1u);
}

TEST_F(RoutineTest, StoppingOneOwnersRoutinesLeavesTheOthers) {
    Host& other = scene().CreateObject("Other").AddComponent<Host>();
    std::vector<int> ticks(4, 0);
    auto loop = [&](int i) -> Routine {
        for (;;) {
            ++ticks[static_cast<size_t>(i)];
            co_await NextFrame();
        }
    };
    host.StartCoroutine(loop(0));
    other.StartCoroutine(loop(1));
    host.StartCoroutine(loop(2));
    other.StartCoroutine(loop(3));
    Frames(1);
    host.StopAllCoroutines();
    Frames(2);
    // Each loop ticks once on starting and once in the first frame. The host's two stop there at
    // 2, and the other owner's go on for two frames to 4.
    EXPECT_EQ(ticks, (std::vector<int>{2, 4, 2, 4}));
    EXPECT_EQ(engine.routines().RunningCount(host.Id()), 0u);
    EXPECT_EQ(engine.routines().RunningCount(other.Id()), 2u);
}

// A crowd's worth of owners, ending and starting in a mixed order: each owner's routines must stay
// its own through every change to the scheduler's table of owners, and a handle of an ended routine
// must not name the routine that later takes its place.
TEST_F(RoutineTest, ACrowdOfOwnersKeepsEachOwnersRoutinesApart) {
    constexpr int kOwners = 300;
    std::vector<Host*> hosts;
    std::vector<int> ticks(kOwners, 0);
    auto loop = [&](int i) -> Routine {
        for (;;) {
            ++ticks[static_cast<size_t>(i)];
            co_await NextFrame();
        }
    };
    std::vector<RoutineHandle> firsts;
    for (int i = 0; i < kOwners; ++i) {
        hosts.push_back(&scene().CreateObject("Crowd" + std::to_string(i)).AddComponent<Host>());
        firsts.push_back(hosts.back()->StartCoroutine(loop(i)));
        hosts.back()->StartCoroutine(loop(i));
    }
    for (int i = 0; i < kOwners; i += 3) hosts[static_cast<size_t>(i)]->StopAllCoroutines();
    for (int i = 1; i < kOwners; i += 5) engine::Destroy(hosts[static_cast<size_t>(i)]->gameObject());
    // Lets the deferred destruction happen. From here on, the pointers in hosts with i % 5 == 1
    // dangle, so later loops must skip them.
    Frames(1);
    // Slots freed above are taken by these, and their owners join the table again.
    std::vector<RoutineHandle> restarted;
    for (int i = 0; i < kOwners; i += 6) {
        if (i % 5 != 1) restarted.push_back(hosts[static_cast<size_t>(i)]->StartCoroutine(loop(i)));
    }
    // Starting a routine ticks it once, so the counts are cleared after the restarts and then
    // measure only the two frames below.
    std::fill(ticks.begin(), ticks.end(), 0);
    Frames(2);
    size_t running = 0;
    for (int i = 0; i < kOwners; ++i) {
        const bool stopped = i % 3 == 0, destroyed = i % 5 == 1, again = i % 6 == 0 && !destroyed;
        // The order of the tests matters, as the groups overlap: owner 6 was stopped and
        // destroyed, giving 0; owner 12 was stopped and restarted, giving 1; owner 3 was only
        // stopped, giving 0; owner 2 was untouched, giving 2.
        const size_t expected = destroyed ? 0u : again ? 1u : stopped ? 0u : 2u;
        running += expected;
        if (!destroyed) {
            EXPECT_EQ(engine.routines().RunningCount(hosts[static_cast<size_t>(i)]->Id()), expected)
                << "owner " << i;
        }
        EXPECT_EQ(ticks[static_cast<size_t>(i)], static_cast<int>(expected) * 2) << "owner " << i;
        if (stopped) {
            // For a restarted owner this also shows that its old handle does not match its new
            // routine.
            EXPECT_FALSE(engine.routines().IsRunning(firsts[static_cast<size_t>(i)])) << "owner " << i;
        }
    }
    // Summed over the owners: 160 untouched ones with 2 routines and 40 restarted ones with 1 make
    // 360.
    EXPECT_EQ(engine.routines().RunningCount(), running);
    for (const RoutineHandle& h : restarted) EXPECT_TRUE(engine.routines().IsRunning(h));
}

}  // namespace
