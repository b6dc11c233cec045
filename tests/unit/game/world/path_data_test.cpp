// A path segment's progress: its timing, the holds from blocking buildings and stations, the boost
// after a hit, the freeze at the end of the run; and the camera-angle set that fires from it.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Stations/Station.h"
#include "game/WaveManager/CameraAngleManager.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveSeams.h"

#include "tests/unit/game/world/WorldFixtures.h"

namespace {

using world_test::FakeDamageable;

// Has to match the step that run.Frames(1) advances: RunFor turns seconds into frames with it, and
// the tolerances below are multiples of it.
constexpr float kFrame = 1.0f / 60.0f;

// Works for `seconds` of game time, then reports completion; logs its steps.
class TimedStation : public Station {
  public:
    // Keeps the address of the log, so the log must outlive the station.
    TimedStation(float seconds, std::vector<std::string>& log) : _seconds(seconds), _log(&log) {}
    void Complete() override { _log->push_back("Complete"); }

  protected:
    // A coroutine that suspends for the working time and then calls `completeEvent`. The callback
    // is taken by value so that it lives in the coroutine's frame across the wait; a reference
    // could dangle by then.
    engine::Routine StationAction(std::function<void()> completeEvent) override {
        _log->push_back("StationAction");
        co_await engine::WaitForSeconds(_seconds);
        completeEvent();
    }

  private:
    float _seconds;
    std::vector<std::string>* _log;
};

// Drives one segment frame by frame. MakePath creates it and hooks up the logs, the test adds
// buildings or stations, Start sets it going and RunFor observes it. Content has to be in place
// before Start, whose first frame already runs the segment.
class PathDataTest : public ::testing::Test {
  protected:
    // A straight segment along +Z of `length` at `speed` units per second, placed and awake.
    PathData& MakePath(float length, float speed) {
        engine::GameObject& object =
            engine::Instantiate(MakePathTemplate(world_test::StraightPath("test", length, speed)));
        PathData* path = object.GetComponent<PathData>();
        path->LoadPath();
        path->workingOnStationEvent.Add(
            [this](bool working) { log.push_back(working ? "working" : "done"); });
        path->obstacleChangedEvent.Add([this](int count) { obstacleCounts.push_back(count); });
        return *path;
    }

    // A solid box with a FakeDamageable on it. It holds no path by itself: a test that wants it to
    // block puts it in `path.obstacles`, and one that wants it counted by the pointer's volume
    // passes the obstacle tag.
    FakeDamageable& MakeBuilding(engine::Vec3 at, const char* tag = "Untagged") {
        engine::GameObject& object = run.scene().CreateObject("Building");
        object.SetTag(tag);
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>(engine::Vec3(4.0f, 2.0f, 1.0f));
        return object.AddComponent<FakeDamageable>();
    }

    // The tag and the trigger collider let the path meet the station without any reference being
    // passed to it. Its steps go into the same log as the path's working events, so their relative
    // order can be compared.
    void MakeStation(engine::Vec3 at, float seconds) {
        engine::GameObject& object = run.scene().CreateObject("Station");
        object.SetTag(Station::kTag);
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f)).SetTrigger(true);
        object.AddComponent<TimedStation>(seconds, log);
    }

    // Runs frames until `seconds` of game time have passed, calling `each` with the time after each.
    void RunFor(float seconds, const std::function<void(float)>& each) {
        // Rounds to the nearest frame. Dividing by an inexact 1/60 may land just below a whole
        // number, and plain truncation would then turn 180 frames into 179.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            run.Frames(1);
            // The time is counted from StartPath and read after the frame, so the first call sees
            // about one frame, not zero.
            each(engine::Time::time() - startTime);
        }
    }

    void Start(PathData& path) {
        run.Frames(1);  // the segment first runs: callbacks registered
        // Taken after the warm-up frame, so that frame is not counted in the times the tests
        // compare.
        startTime = engine::Time::time();
        path.StartPath([this] { ++completions; });
    }

    // Declared before the engine, which the scene's teardown may still reach them through.
    std::vector<std::string> log;
    std::vector<int> obstacleCounts;
    int completions = 0;
    float startTime = 0.0f;
    world_test::RunWorld run;
};

TEST_F(PathDataTest, CompletesOnceTheFrameAfterProgressReachesTheEnd) {
    PathData& path = MakePath(1.0f, 2.0f);  // half a second
    Start(path);
    int endFrame = -1;
    int completionFrame = -1;
    // 120 frames are two seconds, about four times what the segment needs, which leaves room for a
    // second completion to show up. Both frame numbers are latched from -1, so they keep the first
    // occurrence.
    for (int frame = 0; frame < 120; ++frame) {
        run.Frames(1);
        if (endFrame < 0 && path.PathProgress >= 1.0f) {
            endFrame = frame;
            EXPECT_NEAR(path.progressPointer->transform().position().z, 1.0f, 1e-3f);
        }
        if (completionFrame < 0 && completions > 0) completionFrame = frame;
    }
    EXPECT_EQ(completions, 1);
    ASSERT_GE(endFrame, 0);
    EXPECT_EQ(completionFrame, endFrame + 1);
    // One unit at two units per second is half a second. `endFrame` counts from zero and is
    // therefore one frame short, which the tolerance covers.
    EXPECT_NEAR(static_cast<float>(endFrame) * kFrame, 0.5f, 2.0f * kFrame);
}

TEST_F(PathDataTest, TwoBlockingBuildingsHoldProgressUntilBothFall) {
    PathData& path = MakePath(10.0f, 1.0f);
    // Both stand 20 units to the side of the path, so it is their place in `path.obstacles` that
    // holds progress, not contact with the pointer.
    FakeDamageable& first = MakeBuilding({20.0f, 0.0f, 0.0f});
    FakeDamageable& second = MakeBuilding({-20.0f, 0.0f, 0.0f});
    path.obstacles = {DamageableRef(&first), DamageableRef(&second)};
    Start(path);

    float resumedAt = -1.0f;
    RunFor(3.0f, [&](float t) {
        // `active` is cleared together with the destruction, and IsActive guards the block, so
        // each building falls once however many frames follow.
        if (t >= 1.0f && first.IsActive()) {
            first.active = false;
            first.DestroyDamageable();
        }
        if (t >= 2.0f && second.IsActive()) {
            second.active = false;
            second.DestroyDamageable();
        }
        if (resumedAt < 0.0f && path.PathProgress > 0.0f) resumedAt = t;
    });
    // The first building falls at 1 s and must change nothing; progress may start only after the
    // second falls at 2 s.
    EXPECT_NEAR(resumedAt, 2.0f, 2.5f * kFrame);
    EXPECT_TRUE(path.obstacles.empty());
    EXPECT_TRUE(path.CanProgress());
    // One second is left after the hold, and at 1 unit per second that is 1 of 10 units, or 0.1.
    // Time spent waiting is not caught up.
    EXPECT_NEAR(path.PathProgress, 0.1f, 0.01f) << "progress resumes from where it stood";
}

// One hold of 1 s and one of 2 s, in both orders, so that neither end can release the other's
// hold.
struct HoldCase {
    const char* name;
    float stationSeconds;
    float buildingFallsAt;
};

class StationAndBuilding : public PathDataTest, public ::testing::WithParamInterface<HoldCase> {};

INSTANTIATE_TEST_SUITE_P(Holds, StationAndBuilding,
                         ::testing::Values(HoldCase{"StationFirst", 1.0f, 2.0f},
                                           HoldCase{"BuildingFirst", 2.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

TEST_P(StationAndBuilding, ProgressResumesOnlyWhenBothAreDone) {
    PathData& path = MakePath(10.0f, 1.0f);
    // Placed at the segment's start, where the pointer stands from the beginning, so the station
    // holds the path before it has moved.
    MakeStation({0.0f, 0.0f, 0.0f}, GetParam().stationSeconds);
    FakeDamageable& building = MakeBuilding({20.0f, 0.0f, 0.0f});
    path.obstacles = {DamageableRef(&building)};
    Start(path);

    float resumedAt = -1.0f;
    RunFor(3.0f, [&](float t) {
        if (t >= GetParam().buildingFallsAt && building.IsActive()) {
            building.active = false;
            building.DestroyDamageable();
        }
        if (resumedAt < 0.0f && path.PathProgress > 0.0f) resumedAt = t;
    });
    // The later of the two ends decides, which is 2 s in both cases. If either hold alone released
    // the path, progress would start at 1 s.
    const float expected = std::max(GetParam().stationSeconds, GetParam().buildingFallsAt);
    EXPECT_NEAR(resumedAt, expected, 0.1f);
    // The exact log also shows that the station worked once: standing on it after completion does
    // not start it again.
    EXPECT_EQ(log, (std::vector<std::string>{"working", "StationAction", "Complete", "done"}));
}

TEST_F(PathDataTest, ObstaclesInsideTheVolumeAreCountedButDoNotHold) {
    PathData& path = MakePath(10.0f, 2.0f);
    // Tagged as an obstacle but left out of `path.obstacles`. In 3.5 s at 2 units per second the
    // pointer gets to z = 7, short of the building's centre at 8, so its volume is what meets the
    // building.
    FakeDamageable& inside = MakeBuilding({0.0f, 0.0f, 8.0f}, PathData::kObstacleTag);
    Start(path);

    // Latched over all frames, so even a single frame of holding fails the test.
    bool heldWhileInside = false;
    RunFor(3.5f, [&](float) {
        if (path.ObstaclesInside() > 0 && !path.CanProgress()) heldWhileInside = true;
    });
    ASSERT_EQ(obstacleCounts, std::vector<int>{1}) << "the pointer's volume should have met the obstacle";
    EXPECT_FALSE(heldWhileInside);

    // The building is destroyed in place without leaving the volume, so the count can drop only
    // through its announcement. The second call must not report another change or take the count
    // below zero.
    inside.DestroyDamageable();
    inside.DestroyDamageable();  // the path let go at the first announcement
    EXPECT_EQ(obstacleCounts, (std::vector<int>{1, 0}));
    EXPECT_EQ(path.ObstaclesInside(), 0u);
}

TEST_F(PathDataTest, HitsBoostForTheFullDurationAfterTheLastOne) {
    PathData& path = MakePath(100.0f, 1.0f);
    Start(path);
    path.IncreaseSpeed(2.0f);

    float lastBoosted = -1.0f;
    bool hitAgain = false;
    // The second hit comes at 1 s and restarts the 2 s, so the boost ends at 3 s. Adding the
    // durations would end it at 4 s, and ignoring the second hit at 2 s.
    RunFor(4.0f, [&](float t) {
        if (t >= 1.0f && !hitAgain) {
            hitAgain = true;
            path.IncreaseSpeed(2.0f);
        }
        // Two overlapping hits lengthen the boost but do not multiply it.
        EXPECT_LE(path.ExtraSpeed, PathData::kBoostFactor);
        if (path.ExtraSpeed == PathData::kBoostFactor) lastBoosted = t;
    });
    EXPECT_NEAR(lastBoosted, 3.0f, 2.5f * kFrame);
    EXPECT_EQ(path.ExtraSpeed, 1.0f);
    // 3 s at 1.5x and 1 s at 1x along a 100 s segment.
    EXPECT_NEAR(path.PathProgress, 0.055f, 0.002f);
}

TEST_F(PathDataTest, AFinishedRunFreezesThePointerAndNeverCompletes) {
    PathData& path = MakePath(2.0f, 1.0f);
    Start(path);
    // Halfway along a two-second segment. The 3 s that follow would carry an unfrozen pointer past
    // the end and complete it, so the unchanged progress and zero completions mean something.
    run.Seconds(1.0f);
    Fernwick::GameFinishedEvent::Invoke(0);
    const float frozen = path.PathProgress;
    const engine::Vec3 pointer = path.progressPointer->transform().position();
    run.Seconds(3.0f);
    // Without this, a pointer that had never moved would pass as frozen.
    EXPECT_GT(frozen, 0.0f);
    EXPECT_EQ(path.PathProgress, frozen);
    EXPECT_EQ(path.progressPointer->transform().position(), pointer);
    EXPECT_EQ(completions, 0);
}

TEST_F(PathDataTest, CameraAnglesFireOneEntryPerFrameInOrder) {
    PathData& path = MakePath(10.0f, 1.0f);
    engine::GameObject& object = engine::Instantiate(MakeCameraAngleTemplate(
        "angles", {{0.1f, {1.0f, 0.0f, 0.0f}}, {0.5f, {2.0f, 0.0f, 0.0f}}, {0.9f, {3.0f, 0.0f, 0.0f}}}));
    CameraAngleManager& angles = *object.GetComponent<CameraAngleManager>();
    angles.LoadPathData(&path);
    std::vector<float> fired;
    angles.ChangeCameraOffsetEvent.Add([&fired](engine::Vec3 offset) { fired.push_back(offset.x); });

    EXPECT_EQ(angles.CurrentOffsetData(), nullptr);
    // Written by hand, as StartPath is never called here and nothing else moves the progress. The
    // marks at 0.1 and 0.5 are both behind it, yet they fire on separate frames, and the third
    // frame adds nothing because 0.9 is still ahead.
    path.PathProgress = 0.6f;  // two marks already passed at the set's first frame
    const std::vector<std::vector<float>> afterEachFrame = {{1.0f}, {1.0f, 2.0f}, {1.0f, 2.0f}};
    for (const auto& expected : afterEachFrame) {
        run.Frames(1);
        EXPECT_EQ(fired, expected);
    }
    ASSERT_NE(angles.CurrentOffsetData(), nullptr);
    // The current entry is the last one fired, not the next one waiting.
    EXPECT_EQ(angles.CurrentOffsetData()->triggerTime, 0.5f);

    path.PathProgress = 1.0f;
    run.Frames(3);
    EXPECT_EQ(fired, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    // The index ends one past the last entry, and the two extra frames above show that nothing
    // fires from there.
    EXPECT_EQ(angles.dataIndex(), 3);
}

}  // namespace

namespace {

// Reports a fixed count, so the path's total can be traced back to the numbers in its definition.
class CountingSpawner : public engine::Component, public IHostageSpawner {
  public:
    explicit CountingSpawner(int count) : _count(count) {}
    int HostageCount() const override { return _count; }

  private:
    int _count;
};

// Installs builders for one test and restores the empty set after it (they are process-wide).
struct BuildersGuard {
    BuildersGuard() { LevelContentBuilders::Current() = {}; }
    ~BuildersGuard() { LevelContentBuilders::Current() = {}; }
};

TEST_F(PathDataTest, TemplatesLetLaterContentBuildWhatStandsOnThePath) {
    // The builders installed below capture the local `built` by reference, so they must not stay
    // installed after the test; the guard clears them even when an assertion returns early.
    BuildersGuard guard;
    std::vector<std::string> built;
    // All builders have to be installed before the path is made from its template, since that is
    // when they are called. The damageable returned here is what ends up in `path.obstacles`.
    LevelContentBuilders::Current().buildObstacle = [&built](engine::GameObject& object,
                                                             const ObstacleDefinition& definition) {
        built.push_back("obstacle " + definition.kind);
        return static_cast<IDamageable*>(&object.AddComponent<FakeDamageable>());
    };
    LevelContentBuilders::Current().buildStation = [&built](engine::GameObject& object,
                                                            const StationDefinition& definition) {
        built.push_back("station " + definition.kind);
        return &object.AddComponent<Station>();
    };
    LevelContentBuilders::Current().buildHostageSpawner = [](engine::GameObject& object,
                                                             const HostageSpawnerDefinition& definition) {
        return static_cast<IHostageSpawner*>(
            &object.AddComponent<CountingSpawner>(definition.HostageCount()));
    };

    auto definition = world_test::StraightPath("stocked", 10.0f, 1.0f);
    definition->obstacles = {{"barricade", {{0.0f, 0.0f, 5.0f}, {4.0f, 2.0f, 1.0f}, 0.0f}, 10.0f}};
    definition->stations = {{"Station", {{0.0f, 0.0f, 2.0f}, {2.0f, 2.0f, 2.0f}, 0.0f}},
                            {"HostageHolder", {{0.0f, 0.0f, 3.0f}, {2.0f, 2.0f, 2.0f}, 0.0f}}};
    definition->hostageSpawners = {{{0.0f, 0.0f, 3.0f}, {0.2f, 0.4f}}, {{0.0f, 0.0f, 6.0f}, {0.6f}}};
    PathData& path = *engine::Instantiate(MakePathTemplate(definition)).GetComponent<PathData>();

    // The order shows that stations are built before obstacles, although the definition sets the
    // obstacles first.
    EXPECT_EQ(built, (std::vector<std::string>{"station HostageHolder", "obstacle barricade"}))
        << "plain stations need no builder";
    ASSERT_EQ(path.obstacles.size(), 1u);
    // The builder above sets no tag, so the obstacle tag comes from the path's own construction.
    EXPECT_EQ(path.obstacles[0]->SceneObject().tag(), PathData::kObstacleTag);
    // A built obstacle is active from the start and blocks the path without any test code listing
    // it.
    EXPECT_FALSE(path.CanProgress());
    // The two spawners hold 2 and 1 entries. The path adds up its spawner components and the
    // definition its own lists, and both must reach 3.
    EXPECT_EQ(path.HostagesCount(), 3);
    EXPECT_EQ(definition->HostagesCount(), 3);
}

TEST_F(PathDataTest, WithoutBuildersObstaclesStandAsPlaceholdersThatDoNotBlock) {
    BuildersGuard guard;
    auto definition = world_test::StraightPath("bare", 10.0f, 1.0f);
    definition->obstacles = {{"barricade", {{0.0f, 0.0f, 5.0f}, {4.0f, 2.0f, 1.0f}, 0.0f}, 10.0f}};
    definition->hostageSpawners = {{{0.0f, 0.0f, 3.0f}, {0.2f, 0.4f}}};
    PathData& path = *engine::Instantiate(MakePathTemplate(definition)).GetComponent<PathData>();
    EXPECT_TRUE(path.obstacles.empty());
    EXPECT_TRUE(path.CanProgress());
    // The definition lists two hostages, but with no builder there is no spawner component to
    // count, so the path reports none.
    EXPECT_EQ(path.HostagesCount(), 0);
}

}  // namespace
