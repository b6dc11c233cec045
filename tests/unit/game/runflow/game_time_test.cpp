// Game time: freezing, the chosen speed and its steps, the speed kept across scenes, the cached
// instance.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/RunFlow/GameTimeManager.h"

#include "tests/support/EngineFixture.h"

namespace {

// Drives a GameTimeManager inside a small engine world and reads back what reaches engine::Time.
// The parameterised test replays a list of operations on the fixture's manager, records the
// engine's scale after each one, and compares the chosen speed and the frozen flag at the end. The
// stand-alone tests build their own world: one loads a second scene to see what carries over, the
// other destroys the manager to see what Instance() returns afterwards.
class GameTimeTest : public ::testing::Test {
  protected:
    GameTimeTest() : manager(world.scene().CreateObject("Managers").AddComponent<GameTimeManager>()) {
        // The chosen speed is process-wide; every case starts from the program's initial speed.
        manager.SetTime(GameTimeManager::kNormalSpeed);
    }

    // Must stay declared before the manager: members are initialised in declaration order, and the
    // manager reference is taken from an object in this world.
    testing_support::EngineFixture world;
    GameTimeManager& manager;
};

TEST_F(GameTimeTest, FirstRunAsksForTheTargetFrameRate) {
    // Guards the check after the frame: if the engine already ran at the target rate, the test
    // would pass without the manager doing anything.
    EXPECT_NE(engine::Time::targetFrameRate(), GameTimeManager::kTargetFrameRate);
    world.Frames(1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 120);
}

struct Op {
    enum Kind { Freeze, UnFreeze, Set, Increase, Decrease } kind;
    float arg = 0.0f;
};

struct SpeedCase {
    const char* name;
    std::vector<Op> ops;
    // Needs one entry per operation, because the vectors are compared whole and a different length
    // fails too.
    std::vector<float> engineScaleAfterEach;
    float chosenSpeed;
    bool frozen;
};

class GameTimeSpeedTest : public GameTimeTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GameTimeSpeedTest, AppliesTheChosenSpeedUnlessFrozen) {
    std::vector<float> scales;
    for (const Op& op : GetParam().ops) {
        switch (op.kind) {
            case Op::Freeze:
                manager.FreezeTime();
                break;
            case Op::UnFreeze:
                manager.UnFreezeTime();
                break;
            case Op::Set:
                manager.SetTime(op.arg);
                break;
            case Op::Increase:
                manager.IncreaseTime();
                break;
            case Op::Decrease:
                manager.DecreaseTime();
                break;
        }
        // Recorded after each operation, so that a wrong scale in the middle is caught even when a
        // later operation puts it right.
        scales.push_back(engine::Time::timeScale());
    }
    EXPECT_EQ(scales, GetParam().engineScaleAfterEach);
    // The chosen speed and the engine's scale are separate values: while frozen the engine stays
    // at 0 and the chosen speed still follows sets and steps.
    EXPECT_EQ(GameTimeManager::CurrentTimeScale(), GetParam().chosenSpeed);
    EXPECT_EQ(manager.IsFreezed(), GetParam().frozen);
}

constexpr Op kFreeze{Op::Freeze};
constexpr Op kUnFreeze{Op::UnFreeze};
constexpr Op kIncrease{Op::Increase};
constexpr Op kDecrease{Op::Decrease};
constexpr Op Set(float t) {
    return {Op::Set, t};
}

// Increases go 1, 1.5, 2 and then hold, while a decrease from 2 lands on 1 directly. In the frozen
// steps case the chosen speed therefore moves 1, 1.5, 2, 1 behind an engine scale of 0. These
// speeds are exact in binary, so they can be compared with plain equality.
INSTANTIATE_TEST_SUITE_P(
    Speed, GameTimeSpeedTest,
    ::testing::Values(
        SpeedCase{
            "IncreaseStepsToDoubleAndStays", {kIncrease, kIncrease, kIncrease}, {1.5f, 2.f, 2.f}, 2.f, false},
        SpeedCase{"DecreaseFromDoubleIsNormalAtOnce", {Set(2.f), kDecrease}, {2.f, 1.f}, 1.f, false},
        SpeedCase{
            "IncreaseFromBelowNormalClampsUpToNormal", {Set(0.25f), kIncrease}, {0.25f, 1.f}, 1.f, false},
        SpeedCase{
            "PauseAtOneAndAHalfResumesAtIt", {Set(1.5f), kFreeze, kUnFreeze}, {1.5f, 0.f, 1.5f}, 1.5f, false},
        SpeedCase{"FreezeDoesNotNest", {kFreeze, kFreeze, kUnFreeze}, {0.f, 0.f, 1.f}, 1.f, false},
        SpeedCase{
            "SetWhileFrozenWaitsForUnfreeze", {kFreeze, Set(1.5f), kUnFreeze}, {0.f, 0.f, 1.5f}, 1.5f, false},
        SpeedCase{"StepsWhileFrozenStayFrozen",
                  {kFreeze, kIncrease, kIncrease, kDecrease},
                  {0.f, 0.f, 0.f, 0.f},
                  1.f,
                  true},
        SpeedCase{"UnfreezeWithoutFreezeRestoresSpeed", {Set(2.f), kUnFreeze}, {2.f, 2.f}, 2.f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameTimeSceneChangeTest, ChosenSpeedSurvivesTheSceneChange) {
    testing_support::EngineFixture world;
    for (const char* name : {"Run", "NextRun"}) {
        world.engine.RegisterScene(
            {name,
             [](engine::Scene& scene) { scene.CreateObject("Managers").AddComponent<GameTimeManager>(); },
             {}});
    }
    world.engine.LoadSceneNow("Run");
    GameTimeManager::Instance()->SetTime(1.5f);
    GameTimeManager::Instance()->FreezeTime();

    world.engine.LoadScene("NextRun");
    // The scene change asked for by LoadScene happens during this frame, unlike LoadSceneNow
    // above.
    world.Frames(1);
    // A scene left while frozen stays frozen until something unfreezes.
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    GameTimeManager* next = GameTimeManager::Instance();
    ASSERT_NE(next, nullptr);
    // The flag belongs to the manager and starts fresh, although the engine's scale is still 0.
    // Unfreezing works all the same, because it applies the chosen speed without needing an
    // earlier freeze.
    EXPECT_FALSE(next->IsFreezed());
    next->UnFreezeTime();
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
    // Puts the process-wide speed back, so that a later test does not start at 1.5.
    next->SetTime(GameTimeManager::kNormalSpeed);
}

TEST(GameTimeInstanceTest, SearchesInactiveObjectsAndForgetsADestroyedManager) {
    testing_support::EngineFixture world;
    EXPECT_EQ(GameTimeManager::Instance(), nullptr);
    engine::GameObject& holder = world.scene().CreateObject("Managers");
    holder.SetActive(false);
    GameTimeManager& manager = holder.AddComponent<GameTimeManager>();
    EXPECT_EQ(GameTimeManager::Instance(), &manager);

    holder.SetActive(true);
    engine::Destroy(holder);
    // Destruction is carried out by the frame, so Instance() is asked only after it.
    world.Frames(1);
    EXPECT_EQ(GameTimeManager::Instance(), nullptr);
    GameTimeManager& replacement = world.scene().CreateObject("Managers").AddComponent<GameTimeManager>();
    EXPECT_EQ(GameTimeManager::Instance(), &replacement);
}

}  // namespace
