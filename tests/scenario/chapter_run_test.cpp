// A whole chapter driven headless on the shipped content: the Gameplay scene is built as the app builds
// it, ticked at 60 frames per second, and must end in victory after its last wave, the same way twice.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/FollowCamera.h"
#include "game/ChapterData/ChapterLoader.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/Car/RunnerPathFollower.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Scenes/GameplayScene.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/RunObserver.h"
#include "game/WaveManager/WaveManager.h"

#include "tests/support/TempStore.h"

namespace {

// Runs the shipped first chapter without a window and checks both its outcome and the scene it is
// built from. RunChapter sets up a fresh store, event and resource assets, and engine, ticks fixed
// 1/60 s frames until the run reports a finish, and returns a RunTrace. One test compares a trace
// with the chapter's wave paths, and another compares two traces with each other. The scene test
// builds the same scene itself, so it can look at the objects and tick only until the first path
// is placed.
constexpr float kFrame = 1.0f / 60.0f;
// Far more than the chapter's driving time; a run that has not finished by then is stuck.
constexpr int kFrameLimit = 60 * 60 * 10;

// What one run leaves behind for the tests once its engine is gone. wavesSeen gets an entry only
// when the round changes, not one per frame.
struct RunTrace {
    RunResult result;
    int frames = 0;
    float carTravel = 0.0f;  // how far the car moved in total, to see it really drove
    std::vector<int> wavesSeen;
};

// Everything but the chapter content is created anew on each call, so runs share no store, events
// or resources. The assets are locals that the scene reaches through refs, and they have to
// outlive the engine.
RunTrace RunChapter(ChapterAssets& chapters) {
    testing_support::TempStore store;
    Fernwick::GameEventAssets events;
    Fernwick::GameResourceAssets resources;
    DamageableTypeHolder types;
    GameplaySceneRefs refs;
    refs.events = &events;
    refs.resources = &resources;
    refs.currentChapterData = chapters.currentChapterData.get();
    refs.typeHolder = &types;
    refs.gameplay = &chapters.gameplay;

    RunTrace trace;
    {
        // The inner scope ends the engine, and the scene with it, before the trace is returned.
        engine::Engine engine;
        // The builder captures refs by reference and runs only when the scene is loaded, so refs
        // must be complete by then.
        engine.RegisterScene(
            {"Gameplay", [&refs](engine::Scene& scene) { BuildGameplayScene(scene, refs); }, {}});
        engine.LoadSceneNow("Gameplay");
        engine::Vec3 last = Runner::Instance()->transform().position();
        // Starts at -1 so that round 0 already counts as a change and is recorded.
        int lastRound = -1;
        // The limit is 36000 ticks, ten minutes of game time. On reaching it the loop just stops,
        // and the caller sees finished still false.
        while (trace.frames < kFrameLimit && !ReadRunResult().finished) {
            engine.Tick(kFrame);
            ++trace.frames;
            // Looked up again every frame, because the instance may be missing; such a frame adds
            // no travel.
            if (Runner* car = Runner::Instance()) {
                // Adds up the straight distance between frames, so a jump to a new position counts
                // as travel as well.
                trace.carTravel += glm::distance(car->transform().position(), last);
                last = car->transform().position();
            }
            if (WaveManager* waves = WaveManager::Instance(); waves && waves->CurrentRound() != lastRound) {
                lastRound = waves->CurrentRound();
                trace.wavesSeen.push_back(lastRound);
            }
        }
        // Read while the engine still exists, before leaving the scope tears the scene down.
        trace.result = ReadRunResult();
    }
    return trace;
}

class ChapterRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test loads its own copy of the chapters, so nothing a run changes in them reaches
        // another test.
        engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
        auto loaded = LoadChapters(content);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        chapters = std::move(loaded.value());
    }
    std::unique_ptr<ChapterAssets> chapters;
};

TEST_F(ChapterRunTest, FirstChapterDrivesEveryWaveToVictory) {
    const RunTrace trace = RunChapter(*chapters);
    RecordProperty("frames", trace.frames);
    ASSERT_TRUE(trace.result.finished) << "no finish after " << trace.frames << " frames";
    // Outcome 1 is the victory; the crowd run test accepts 0 as well.
    EXPECT_EQ(trace.result.outcome, 1);
    EXPECT_EQ(trace.result.chapter, 0);
    EXPECT_GE(trace.result.max_round, 3);
    EXPECT_EQ(trace.result.waves_reached, trace.result.max_round);
    std::vector<int> expectedWaves;
    for (int i = 0; i < trace.result.max_round; ++i) expectedWaves.push_back(i);
    // Comparing whole lists catches skipped, repeated and out-of-order waves. With max_round 3 the
    // car must have seen exactly 0, 1, 2.
    EXPECT_EQ(trace.wavesSeen, expectedWaves);

    // Each wave's segment is 40-90 s at full speed; the car covers at least the curves' length.
    float curves = 0.0f;
    for (const WaveData& wave : chapters->chapters[0]->waveDatas) {
        ASSERT_TRUE(wave.pathDefinition);
        float length = 0.0f;
        const auto& a = wave.pathDefinition->anchors;
        // Sums straight lines between neighbouring anchors, which can't exceed the length of a
        // curve through them. A path with fewer than two anchors has length 0 and fails the 40 s
        // minimum below.
        for (size_t i = 1; i < a.size(); ++i) length += glm::distance(a[i - 1], a[i]);
        // Seconds at full speed: 600 units at speed 10 would take 60 s, inside the 40 to 90 range.
        const float drive = length / wave.pathDefinition->speed;
        EXPECT_GE(drive, 40.0f) << wave.pathDefinition->name;
        EXPECT_LE(drive, 90.0f) << wave.pathDefinition->name;
        curves += length;
    }
    // Leaves 5% of slack: for 2000 units of path the car must have covered at least 1900.
    EXPECT_GE(trace.carTravel, curves * 0.95f);
}

TEST_F(ChapterRunTest, SceneHoldsTheRunPieces) {
    testing_support::TempStore store;
    Fernwick::GameEventAssets events;
    Fernwick::GameResourceAssets resources;
    DamageableTypeHolder types;
    GameplaySceneRefs refs;
    refs.events = &events;
    refs.resources = &resources;
    refs.currentChapterData = chapters->currentChapterData.get();
    refs.typeHolder = &types;
    refs.gameplay = &chapters->gameplay;
    std::vector<std::string> extraManagers;
    // An optional hook that RunChapter leaves unset. The check below expects it to be called
    // exactly once, with the object named "Managers".
    refs.addManagers = [&extraManagers](engine::GameObject& managers) {
        extraManagers.push_back(managers.name());
    };

    engine::Engine engine;
    engine.RegisterScene(
        {"Gameplay", [&refs](engine::Scene& scene) { BuildGameplayScene(scene, refs); }, {}});
    engine.LoadSceneNow("Gameplay");
    EXPECT_EQ(extraManagers, std::vector<std::string>{"Managers"});

    // Returns the first object with that name, or null, which the callers assert on before using
    // it.
    auto find = [&engine](const std::string& name) -> engine::GameObject* {
        for (const auto& object : engine.scene().objects()) {
            if (object->name() == name) return object.get();
        }
        return nullptr;
    };
    engine::GameObject* ground = find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tag(), kGroundTag);
    EXPECT_NE(ground->GetComponent<engine::BoxCollider>(), nullptr);

    Runner* car = Runner::Instance();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().tag(), kCarTag);
    EXPECT_NE(car->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(car->GetComponent<RunnerPathFollower>(), nullptr);

    engine::GameObject* camera = find("Main Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetComponent<engine::FollowCamera>(), nullptr);
    // The camera must follow the very object that holds the Runner, not just some target.
    EXPECT_EQ(camera->GetComponent<engine::FollowCamera>()->target.Get(), &car->gameObject());
    EXPECT_NE(WaveManager::Instance(), nullptr);
    EXPECT_NE(DamageablesManager::Instance(), nullptr);
    EXPECT_NE(RunObserver::Instance(), nullptr);

    // Once the first wave is placed the car stands at its start, under the chase camera pitched down.
    for (int i = 0; i < 30 && !WaveManager::Instance()->CurrentPath(); ++i) engine.Tick(kFrame);
    // The loop above gives the wave manager up to 30 ticks, half a second, and the path is still
    // null if that was not enough.
    PathData* path = WaveManager::Instance()->CurrentPath();
    ASSERT_NE(path, nullptr);
    const engine::Vec3 start = chapters->chapters[0]->waveDatas[0].pathDefinition->anchors.front();
    // The loop stopped at the first tick that had a path, so the car should not have driven off
    // yet.
    EXPECT_LT(glm::distance(car->transform().position(), start), 1e-3f);
    const engine::Vec3 look = camera->transform().forward();
    // forward() is a unit vector, so the arcsine of its downward part is the pitch: look.y =
    // -0.643 gives about 40 degrees.
    const float pitch = glm::degrees(std::asin(-look.y));
    EXPECT_GT(pitch, 35.0f);
    EXPECT_LT(pitch, 45.0f);
}

// Both runs use the same loaded chapters, so this also fails if the first run alters the content
// in a way that changes the second. Frame counts must match exactly, travel to within float
// rounding.
TEST_F(ChapterRunTest, SameContentGivesTheSameRun) {
    const RunTrace first = RunChapter(*chapters);
    const RunTrace second = RunChapter(*chapters);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.result.outcome, second.result.outcome);
    EXPECT_EQ(first.result.waves_reached, second.result.waves_reached);
    EXPECT_FLOAT_EQ(first.carTravel, second.carTravel);
}

}  // namespace
