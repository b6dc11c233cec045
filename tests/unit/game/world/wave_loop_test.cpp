// The wave loop's order of calls, checked by a recorder against a table for chapters of three, one and
// zero waves, and its between-wave waits, which are game time and stop while time is frozen.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/WaveManager/CameraAngleManager.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"
#include "game/WaveManager/WaveSeams.h"

#include "tests/unit/game/world/WorldFixtures.h"

namespace {

using Log = std::vector<std::string>;

// Logs "<what> destroyed" when its object goes.
class DestroyRecorder : public engine::Component {
  public:
    // The log is kept as a pointer, not copied, so it must outlive the component and the scene
    // that destroys it.
    DestroyRecorder(Log& log, std::string what) : _log(&log), _what(std::move(what)) {}

  protected:
    void OnDestroy() override { _log->push_back(_what + " destroyed"); }

  private:
    Log* _log;
    std::string _what;
};

// Stands in for the real spawner behind ICrowdSpawner. It logs maxSpawnCount, which the expected
// tables give as 100 plus the wave index, so the log shows which wave's data was handed over.
class SpawnerRecorder : public engine::Component, public ICrowdSpawner {
  public:
    explicit SpawnerRecorder(Log& log) : _log(&log) {}
    void LoadSpawnData(const CrowdSpawnData& data) override {
        _log->push_back(fmt::format("LoadSpawnData {}", data.maxSpawnCount));
    }

  private:
    Log* _log;
};

// Wraps a prefab so that its copies report their own destruction. The inner prefab is captured by
// value because Build assigns the result over the very prefab it passed in; the log is captured by
// reference and has to outlive the prefab.
engine::Prefab Recorded(engine::Prefab inner, Log& log, std::string what) {
    return engine::Prefab{inner.name, [inner, &log, what](engine::GameObject& root) {
                              // The original build runs first, so the recorder is added to an
                              // otherwise finished object.
                              inner.build(root);
                              root.AddComponent<DestroyRecorder>(log, what);
                          }};
}

class WaveLoopTest : public ::testing::Test {
  protected:
    // A chapter of `waves` straight segments of 0.5 s each, every call of the loop logged.
    void Build(int waves) {
        chapter = world_test::StraightChapter(waves, 1.0f, 2.0f);
        for (WaveData& wave : chapter->waveDatas) {
            wave.path = Recorded(wave.path, log, "path");
            wave.cameraAngleManager = Recorded(wave.cameraAngleManager, log, "camera");
        }
        // Only a raw pointer is handed on; the fixture's unique_ptr keeps ownership of the
        // chapter.
        current.chapterData = chapter.get();

        engine::GameObject& object = run.scene().CreateObject("WaveManager");
        WaveManager& waves_ = object.AddComponent<WaveManager>();
        waves_.currentChapterData = &current;
        waves_.zombieSpawner = engine::Prefab{"Spawner", [this](engine::GameObject& root) {
                                                  root.AddComponent<SpawnerRecorder>(log);
                                                  root.AddComponent<DestroyRecorder>(log, "spawner");
                                              }};
        // The three between-wave steps go through Note, while the other callbacks write to the log
        // alone. That way `times` gains exactly three entries per gap between waves and tests can
        // index it directly.
        waves_.hooks.showLevelUpPanel = [this] { Note("LevelUp"); };
        waves_.hooks.showWaveChangingPanel = [this] { Note("ShowPanel"); };
        waves_.hooks.hideWaveChangingPanel = [this] { log.push_back("HidePanel"); };
        waves_.hooks.setStartPromptVisible = [this](bool on) {
            log.push_back(on ? "Prompt on" : "Prompt off");
        };
        waves_.WaveChangedEvent.Add(
            [this](int i, int n) { log.push_back(fmt::format("WaveChanged {}/{}", i, n)); });
        // At the moment of the event the path must already be the manager's current one and stand
        // at progress 0. Otherwise the entry becomes "LoadPath?", which matches no table and fails
        // the order test.
        waves_.LoadPathEvent.Add([this, &waves_](PathData* path) {
            log.push_back(path == waves_.CurrentPath() && path->PathProgress == 0.0f ? "LoadPath"
                                                                                     : "LoadPath?");
        });
        // Checks that the camera manager exists and already points at the current path when the
        // wave is announced; if not, the different text breaks the comparison.
        waves_.LoadWaveEvent.Add([this, &waves_] {
            const bool linked = waves_.CurrentCameraAngle() &&
                                waves_.CurrentCameraAngle()->pathData() == waves_.CurrentPath();
            log.push_back(linked ? "LoadWave" : "LoadWave unlinked");
        });
        waves_.UnLoadWaveEvent.Add([this] { Note("UnLoadWave"); });
        Fernwick::GameFinishedEvent::Register(
            [this](int code) { log.push_back(fmt::format("Finished {}", code)); });
    }

    // Also remembers when it happened (game time), for the between-wave waits.
    void Note(const std::string& what) {
        log.push_back(what);
        times.emplace_back(what, engine::Time::timeAsDouble());
    }

    // Declared before the engine: the scene's teardown still logs into them.
    std::unique_ptr<LoadedChapterData> chapter;
    CurrentChapterData current;
    Log log;
    std::vector<std::pair<std::string, double>> times;
    world_test::RunWorld run;
};

// The entries for loading one wave, with a zero-based index: WaveLoad(1, 3) starts with
// "WaveChanged 1/3" and expects "LoadSpawnData 101".
Log WaveLoad(int i, int n) {
    return {fmt::format("WaveChanged {}/{}", i, n),   "LoadPath", "HidePanel",
            fmt::format("LoadSpawnData {}", 100 + i), "LoadWave", "Prompt on"};
}

Log Concat(std::initializer_list<Log> parts) {
    Log out;
    for (const Log& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct LoopCase {
    int waves;
    Log expected;
};

class WaveLoopOrder : public WaveLoopTest, public ::testing::WithParamInterface<LoopCase> {};

// The old wave's copies go at the end of the frame that unloaded it, which is the frame the next wave
// is placed in; the start wait ends on the next frame.
const Log kBetween = {"LevelUp", "ShowPanel", "UnLoadWave"};
// The comparison is ordered, so this also fixes the sequence in which the three copies are
// destroyed.
const Log kOldGone = {"path destroyed", "spawner destroyed", "camera destroyed"};

// A chapter of n waves has n - 1 gaps, so three waves give two kBetween blocks and one wave gives
// none. The last wave goes straight to "Finished 1", and a chapter without waves finishes without
// loading anything. "WaveChanged 0/n" comes once before the first load and again as part of it.
INSTANTIATE_TEST_SUITE_P(Chapters, WaveLoopOrder,
                         ::testing::Values(LoopCase{3, Concat({{"Prompt off", "WaveChanged 0/3"},
                                                               WaveLoad(0, 3),
                                                               {"Prompt off"},
                                                               kBetween,
                                                               WaveLoad(1, 3),
                                                               kOldGone,
                                                               {"Prompt off"},
                                                               kBetween,
                                                               WaveLoad(2, 3),
                                                               kOldGone,
                                                               {"Prompt off", "Finished 1"}})},
                                           LoopCase{1, Concat({{"Prompt off", "WaveChanged 0/1"},
                                                               WaveLoad(0, 1),
                                                               {"Prompt off", "Finished 1"}})},
                                           LoopCase{0, {"Prompt off", "WaveChanged 0/0", "Finished 1"}}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                             return std::to_string(info.param.waves) + "Waves";
                         });

TEST_P(WaveLoopOrder, CallsHappenInTheTableOrder) {
    Build(GetParam().waves);
    // Three waves of 0.5 s plus two gaps of two quarter-second waits take about 2.5 s, so the rest
    // of the time would expose calls made after the finish.
    run.Seconds(10.0f);
    EXPECT_EQ(log, GetParam().expected);
    WaveManager* waves = WaveManager::Instance();
    // The round stays on the last index: 2 for three waves, 0 for one. The max keeps an empty
    // chapter at 0 instead of -1.
    EXPECT_EQ(waves->CurrentRound(), std::max(GetParam().waves - 1, 0));
    // The last wave's copies stay in the scene.
    if (GetParam().waves > 0) {
        EXPECT_NE(waves->CurrentPath(), nullptr);
        EXPECT_NE(waves->CurrentCameraAngle(), nullptr);
        EXPECT_NE(waves->LoadedZombieSpawner(), nullptr);
    }
}

TEST_F(WaveLoopTest, BetweenWaveStepsAreAQuarterSecondApart) {
    // Two waves are the fewest that produce a gap, and they produce just one.
    Build(2);
    run.Seconds(5.0f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[0].first, "LevelUp");
    // A wait can only end on a frame, hence a tolerance of 1.5 / 60 = 0.025 s, a frame and a half
    // at 60 frames per second.
    EXPECT_NEAR(times[1].second - times[0].second, WaveManager::kBetweenWavesStep, 1.5 / 60.0);
    EXPECT_NEAR(times[2].second - times[1].second, WaveManager::kBetweenWavesStep, 1.5 / 60.0);
}

TEST_F(WaveLoopTest, FrozenTimeHoldsTheBetweenWaveWaits) {
    Build(2);
    // Single frames stop the run right after "LevelUp", inside the first wait. The cap of 600
    // turns a loop that never gets there into a failure instead of a hang.
    for (int frame = 0; frame < 600 && times.empty(); ++frame) run.Frames(1);
    ASSERT_EQ(times.size(), 1u) << "the level-up menu was never queued";

    engine::Time::SetTimeScale(0.0f);
    // Far longer than both waits together, so a wait that ignored the time scale would have added
    // entries by now.
    run.Seconds(3.0f);
    EXPECT_EQ(times.size(), 1u) << "a between-wave wait advanced while game time was frozen";

    engine::Time::SetTimeScale(1.0f);
    // Enough for the two remaining waits, about 0.5 s. The second wave is the last, so its end
    // adds no entry to `times`.
    run.Seconds(1.0f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[1].first, "ShowPanel");
    EXPECT_EQ(times[2].first, "UnLoadWave");
}

TEST_F(WaveLoopTest, InstanceFindsTheSceneManagerAgainAfterItWasDestroyed) {
    Build(0);
    WaveManager* first = WaveManager::Instance();
    ASSERT_NE(first, nullptr);
    engine::Destroy(first->gameObject());
    // Destruction is carried out at the end of a frame, so one has to pass before the instance can
    // be expected to be gone.
    run.Frames(1);
    EXPECT_EQ(WaveManager::Instance(), nullptr);
    // No frame runs between adding the new manager and the lookup, so Instance must find it at
    // once, even though the previous call returned null.
    run.scene().CreateObject("Again").AddComponent<WaveManager>().currentChapterData = &current;
    EXPECT_NE(WaveManager::Instance(), nullptr);
}

}  // namespace
