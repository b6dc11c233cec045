// The car on the wave's path: placed at the segment start when the path loads, carried by the progress
// pointer, slid sideways by a smoothed offset, switched to rescuing while a station works; and its
// destruction, which freezes the path so the wave loop never reaches victory.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/path/PathCreator.h"
#include "game/Damageable/Car/PathFollower.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/Car/RunnerAnimationManager.h"
#include "game/Damageable/Car/RunnerAnimator.h"
#include "game/Damageable/Car/RunnerPathFollower.h"
#include "game/Damageable/Car/SimplePathFollower.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

#include "tests/unit/game/world/WorldFixtures.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const engine::Vec3 kSegmentStart{5.0f, 0.0f, 3.0f};

class RunnerMovementTest : public ::testing::Test {
  protected:
    RunnerMovementTest() {
        // Two waves of 20 s each, starting away from the origin.
        chapter = std::make_unique<LoadedChapterData>();
        for (int i = 0; i < 2; ++i) {
            WaveData wave;
            wave.pathDefinition =
                world_test::StraightPath("w" + std::to_string(i), 100.0f, 5.0f, kSegmentStart);
            wave.path = MakePathTemplate(wave.pathDefinition);
            wave.cameraAngleManager = MakeCameraAngleTemplate("c", {});
            chapter->waveDatas.push_back(std::move(wave));
        }
        current.chapterData = chapter.get();
        WaveManager& waves = run.scene().CreateObject("WaveManager").AddComponent<WaveManager>();
        waves.currentChapterData = &current;
        Fernwick::GameFinishedEvent::Register([this](int code) { finishes.push_back(code); });

        // Built as the scene builder builds it: everything wakes together once wired.
        engine::Scene::ConstructionScope batch(run.scene());
        engine::GameObject& car = run.scene().CreateObject("Car");
        body = &run.scene().CreateObject("Graphics", &car.transform());
        animator = &car.AddComponent<RunnerAnimator>();
        runner = &car.AddComponent<Runner>();
        runner->typeHolder = &run.types;
        follower = &car.AddComponent<RunnerPathFollower>();
        follower->animator = engine::Ref<RunnerAnimator>(animator);
        follower->graphics = engine::Ref<engine::GameObject>(*body);
        car.AddComponent<RunnerAnimationManager>().anim = engine::Ref<RunnerAnimator>(animator);
        ridealong =
            &run.scene().CreateObject("Ridealong", &car.transform()).AddComponent<SimplePathFollower>();
    }

    // Frames until the first path is in place.
    PathData& WaitForPath() {
        for (int i = 0; i < 60 && !WaveManager::Instance()->CurrentPath(); ++i) run.Frames(1);
        PathData* path = WaveManager::Instance()->CurrentPath();
        EXPECT_NE(path, nullptr);
        return *path;
    }

    std::unique_ptr<LoadedChapterData> chapter;
    CurrentChapterData current;
    std::vector<int> finishes;
    world_test::RunWorld run;
    engine::GameObject* body = nullptr;
    RunnerAnimator* animator = nullptr;
    Runner* runner = nullptr;
    RunnerPathFollower* follower = nullptr;
    SimplePathFollower* ridealong = nullptr;
};

TEST_F(RunnerMovementTest, JumpsToTheSegmentStartThenRidesThePointer) {
    EXPECT_TRUE(animator->GetBool("Walking"));
    EXPECT_EQ(runner->transform().position(), engine::Vec3(0.0f));
    PathData& path = WaitForPath();
    EXPECT_NEAR(glm::distance(runner->transform().position(), kSegmentStart), 0.0f, 1e-4f);
    EXPECT_EQ(follower->pathData(), &path);
    EXPECT_EQ(ridealong->transform().parent(), nullptr) << "the ride-along follower leaves its parent";

    bool moved = false;
    for (int i = 0; i < 120; ++i) {
        // The pointer moves at the end of the frame. The car follows it there, in a routine that started
        // before the pointer's, so it trails by the pointer's last step; the ride-along copies it in the
        // next frame's update.
        const engine::Vec3 before = path.progressPointer->transform().position();
        run.Frames(1);
        const engine::Vec3 pointer = path.progressPointer->transform().position();
        ASSERT_LE(glm::distance(runner->transform().position(), pointer), path.speed * kFrame + 1e-4f)
            << "frame " << i;
        ASSERT_LE(runner->transform().position().z, pointer.z + 1e-4f) << "frame " << i;
        ASSERT_NEAR(glm::distance(ridealong->transform().position(), before), 0.0f, 1e-4f) << "frame " << i;
        moved = moved || pointer.z > kSegmentStart.z + 1.0f;
    }
    EXPECT_TRUE(moved);
    // Once the pointer stops at the end, the car stands on it (the wave unloads half a second later).
    for (int i = 0; i < 1500 && path.PathProgress < 1.0f; ++i) run.Frames(1);
    run.Frames(2);
    EXPECT_NEAR(glm::distance(runner->transform().position(), path.progressPointer->transform().position()),
                0.0f, 1e-4f);
}

TEST_F(RunnerMovementTest, SidewaysOffsetEasesTowardItsTargetWithoutOvershoot) {
    PathData& path = WaitForPath();
    follower->DeltaX = 1.0f;
    run.Frames(1);
    EXPECT_NEAR(follower->currentDeltaX(), kFrame * RunnerPathFollower::kOffsetFollowRate, 1e-4f);
    float last = follower->currentDeltaX();
    for (int i = 0; i < 600; ++i) {
        run.Frames(1);
        ASSERT_GE(follower->currentDeltaX(), last);
        ASSERT_LE(follower->currentDeltaX(), 1.0f);
        last = follower->currentDeltaX();
    }
    EXPECT_GT(last, 0.9f);
    // The path runs along +Z, so the car's right is +X.
    const engine::Vec3 pointer = path.progressPointer->transform().position();
    EXPECT_NEAR(runner->transform().position().x - pointer.x, last, 0.02f);
}

TEST_F(RunnerMovementTest, BodyTurnsTowardTheTargetYaw) {
    WaitForPath();
    follower->CurrentAngle = 30.0f;
    run.Seconds(2.0f);
    const engine::Quat expected = runner->transform().rotation() * engine::AngleAxis(30.0f, engine::kUp);
    EXPECT_NEAR(std::abs(glm::dot(body->transform().rotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(RunnerMovementTest, StationWorkSwitchesDrivingToRescuing) {
    PathData& path = WaitForPath();
    run.Frames(2);  // the wave loaded: the animation manager listens to this path
    path.workingOnStationEvent.Invoke(true);
    EXPECT_TRUE(animator->GetBool("Resuce"));
    EXPECT_FALSE(animator->GetBool("Walking"));
    path.workingOnStationEvent.Invoke(false);
    EXPECT_FALSE(animator->GetBool("Resuce"));
    EXPECT_TRUE(animator->GetBool("Walking"));
}

TEST_F(RunnerMovementTest, DefeatFreezesThePathAndTheLoopNeverWins) {
    PathData& path = WaitForPath();
    run.Seconds(1.0f);
    runner->DestroyDamageable();
    const float frozen = path.PathProgress;
    run.Seconds(20.0f);
    EXPECT_EQ(finishes, std::vector<int>{0});
    EXPECT_EQ(Runner::Instance(), nullptr);
    EXPECT_GT(frozen, 0.0f);
    EXPECT_EQ(path.PathProgress, frozen);
    EXPECT_EQ(WaveManager::Instance()->CurrentRound(), 0);
}

TEST_F(RunnerMovementTest, UnloadingAWaveStopsFollowingUntilTheNextPath) {
    PathData& first = WaitForPath();
    for (int i = 0; i < 1800 && WaveManager::Instance()->CurrentPath() == &first; ++i) run.Frames(1);
    PathData* second = WaveManager::Instance()->CurrentPath();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, &first);
    EXPECT_EQ(follower->pathData(), second);
    EXPECT_NEAR(glm::distance(runner->transform().position(), kSegmentStart), 0.0f, 1e-3f)
        << "the car jumps back to the start of the new segment";
}

}  // namespace

namespace {

// A follower of its own path: placed at the start, travels at its speed once, held by canMove.
class PathFollowerTest : public ::testing::Test, public ::testing::WithParamInterface<bool> {
  protected:
    PathFollower& Make(bool canMove) {
        const std::vector<engine::Vec3> anchors = {{2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 10.0f}};
        auto& route = run.scene().CreateObject("Route").AddComponent<engine::PathCreator>(
            engine::BezierPath::FromAnchors(anchors));
        engine::Scene::ConstructionScope batch(run.scene());
        engine::GameObject& object = run.scene().CreateObject("Drone");
        auto& follower = object.AddComponent<PathFollower>();
        follower.path = engine::Ref<engine::PathCreator>(route);
        follower.graphics =
            engine::Ref<engine::GameObject>(run.scene().CreateObject("Graphics", &object.transform()));
        follower.moveSpeed = 5.0f;
        follower.canMove = canMove;
        return follower;
    }
    world_test::RunWorld run;
};

INSTANTIATE_TEST_SUITE_P(Moving, PathFollowerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "CanMove" : "Held";
                         });

TEST_P(PathFollowerTest, TravelsItsPathOnceUnlessHeld) {
    PathFollower& follower = Make(GetParam());
    run.Frames(1);  // placed at the start when it first runs, then at most one step along
    EXPECT_NEAR(follower.transform().position().x, 2.0f, 1e-4f);
    EXPECT_LE(follower.transform().position().z, follower.moveSpeed / 60.0f + 1e-4f);
    run.Seconds(1.0f);
    const float travelled = follower.transform().position().z;
    run.Seconds(2.0f);
    if (GetParam()) {
        EXPECT_NEAR(travelled, 5.0f, 0.2f);
        EXPECT_TRUE(follower.finished());
    } else {
        EXPECT_EQ(follower.transform().position(), engine::Vec3(2.0f, 0.0f, 0.0f));
        EXPECT_FALSE(follower.finished());
    }
}

}  // namespace
