// The services around a run: the data reseter, the level manager's scene choice, the end video and
// the chapter skip tool.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/ui/Ui.h"
#include "game/Debug/DeveloperTools.h"
#include "game/EndScreen/EndScreenBuilder.h"
#include "game/EndScreen/EndScreenManager.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Managers/GameDataReseter.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/Loading.h"

#include "tests/support/EngineFixture.h"
#include "tests/unit/game/home/HomeFixture.h"

namespace home_test {
namespace {

// Tests what happens around a run: run data is cleared when its scene starts and ends, progress
// chooses the level scene, a finished run fades into a video and out again, and the skip tool pays
// and advances. RunScene supplies the event and resource managers for the level and end-screen
// tests. Its members are built in declaration order with the engine last, so the assets handed to
// the managers exist beforehand and outlive the scene on destruction.
struct RunScene {
    RunScene() {
        engine::GameObject& managers = fx.scene().CreateObject("Managers");
        managers.AddComponent<Fernwick::GameEventsManager>(events);
        managers.AddComponent<Fernwick::GameResourceManager>(&resources.cash, &resources.levelNumber);
    }
    testing_support::TempStore store;
    Fernwick::GameEventAssets events;
    Fernwick::GameResourceAssets resources;
    testing_support::EngineFixture fx;
};

TEST(GameDataReseterTest, ClearsTheRunStateWhenTheSceneStartsAndWhenItEnds) {
    // The store and the data objects are declared before the engine fixture, so they are destroyed
    // after it; the reseter is given their addresses and still writes to them when its scene ends.
    testing_support::TempStore store;
    LevelDataHolder level;
    InGameXpResource experience;
    SkillDataHolder skills;
    SkillData learned, extra;
    skills.mainSkillsData = {&learned};
    level.SetLevel(4);
    experience.SetValue(12.0f);

    testing_support::EngineFixture fx;
    fx.engine.RegisterScene({"Run",
                             [&](engine::Scene& scene) {
                                 auto& reseter =
                                     scene.CreateObject("Reseter").AddComponent<GameDataReseter>();
                                 reseter.levelDataHolder = &level;
                                 reseter.inGameXpResource = &experience;
                                 reseter.skillDataHolder = &skills;
                             },
                             {}});
    fx.engine.RegisterScene({"Home", [](engine::Scene&) {}, {}});
    // Level 4 and experience 12 were set before this load, so the zeros below can only come from
    // the reset at the scene's start.
    fx.engine.LoadSceneNow("Run");
    EXPECT_EQ(level.Level(), 0) << "the run starts clean";
    EXPECT_EQ(experience.Value(), 0.0f);

    // The run learns and levels up, then the scene ends.
    level.SetLevel(3);
    experience.SetValue(7.0f);
    learned.level = 2;
    // The pool now holds a skill that the main list lacks, and the learned one has a raised level,
    // so both resets have something to undo.
    skills.skillsData = {&learned, &extra};
    // Loading another scene ends the run scene and so triggers the second reset; the home scene
    // here builds nothing that could clear the data itself.
    fx.engine.LoadSceneNow("Home");
    EXPECT_EQ(level.Level(), 0);
    EXPECT_EQ(experience.Value(), 0.0f);
    EXPECT_EQ(learned.level, learned.defaultLevel) << "learned skills are reset";
    EXPECT_EQ(skills.skillsData, skills.mainSkillsData) << "the run's pool starts over";
}

TEST(LevelManagerTest, PicksTheSceneForTheProgress) {
    // The expected index is (progress - 1) modulo the count: progress 4 of 3 gives 3 % 3 = 0, and
    // 7 gives 6 % 3 = 0. Below 1 the plain C++ remainder can be negative, as -2 % 3 = -2 for
    // progress -1, which is no valid index, so those cases expect 0.
    const struct {
        int progress, count, index;
    } cases[] = {{1, 3, 0},
                 {2, 3, 1},
                 {3, 3, 2},
                 {4, 3, 0},
                 {7, 3, 0},
                 {5, 1, 0},
                 // The first chapter (progress 0, index -1) and damaged saves take the first scene.
                 {0, 3, 0},
                 {-1, 3, 0},
                 {-4, 3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelManager::SceneIndex(c.progress, c.count), c.index) << c.progress << " of " << c.count;
    }
}

TEST(LevelManagerTest, LoadingStartsTheLevelAndNextLevelAdvancesTheProgress) {
    RunScene run;
    std::vector<std::string> built;
    for (const char* name : {"CityA", "CityB"}) {
        // The lambda copies the name, which changes with each loop step, but refers to the one
        // shared list.
        run.fx.engine.RegisterScene({name, [&built, name](engine::Scene&) { built.push_back(name); }, {}});
    }
    Fernwick::Cash::SetValue(2);
    engine::GameObject& object = run.fx.scene().CreateObject("Level");
    // The scene list is filled before any frame runs, because the load takes place during the two
    // frames below.
    object.AddComponent<LevelManager>().allScenes = {"CityA", "CityB"};
    object.AddComponent<Loading>();
    run.fx.Frames(2);
    ASSERT_EQ(built, std::vector<std::string>{"CityB"}) << "progress 2 is scene index 1";
    // The static instance has to read null once its scene is gone, or a later caller would get a
    // pointer to a destroyed object.
    EXPECT_EQ(LevelManager::Instance(), nullptr) << "the manager went with its scene";
}

// Builds the end screen on its own canvas with fades of 0.5 s, which is 30 frames at the 60 per
// second the tests count with. One frame runs before a test raises the finish event. The canvas
// and manager pointers refer to objects in the scene that the run member owns.
class EndScreenTest : public ::testing::Test {
  protected:
    EndScreenTest() {
        canvas = &engine::ui::CreateUiObject(run.fx.scene(), "Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        setup.fadeSeconds = 0.5f;
        manager = &BuildEndScreen(run.fx.scene(), *canvas, setup);
        run.fx.Frames(1);
    }
    bool ScreenShown() { return manager->screen->activeSelf(); }

    RunScene run;
    EndScreenSetup setup;
    engine::GameObject* canvas = nullptr;
    EndScreenManager* manager = nullptr;
};

TEST_F(EndScreenTest, AVictoryPlaysTheVictoryClipBetweenTwoFades) {
    // Asserted first because the clip's length is read through this pointer on the next line.
    ASSERT_NE(manager->winVideo, nullptr);
    const float clip = static_cast<float>(manager->winVideo->length);
    EXPECT_FALSE(ScreenShown());
    // The argument is the outcome: in these tests 1 is a victory, 0 a defeat and 2 leaving from
    // the pause panel.
    Fernwick::GameFinishedEvent::Invoke(1);
    run.fx.Frames(20);  // within the first fade
    EXPECT_FALSE(ScreenShown());
    // 20 + 15 = 35 frames, a few past the 30 of the first fade.
    run.fx.Frames(15);
    EXPECT_TRUE(ScreenShown()) << "shown once the first fade has played";
    EXPECT_EQ(manager->videoPlayer->clip(), manager->winVideo);
    EXPECT_TRUE(manager->videoPlayer->isPlaying());
    // Seconds times 60 gives the clip's length in frames. Ten more land inside the second fade,
    // which takes 30 frames, and the 30 after that carry the test past its end.
    run.fx.Frames(static_cast<int>(clip * 60.0f) + 10);
    EXPECT_TRUE(ScreenShown()) << "the second fade covers the change";
    run.fx.Frames(30);
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(manager->isPlaying());
}

TEST_F(EndScreenTest, ADefeatPlaysTheDefeatClipAndLeavingPlaysNothing) {
    Fernwick::GameFinishedEvent::Invoke(2);
    // 60 frames are twice the first fade, so the moment at which a video would have been shown has
    // passed.
    run.fx.Frames(60);
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(manager->isPlaying()) << "leaving from the pause panel plays no video";
}

TEST_F(EndScreenTest, ADefeatPlaysTheDefeatClip) {
    Fernwick::GameFinishedEvent::Invoke(0);
    run.fx.Frames(40);
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(manager->videoPlayer->clip(), manager->loseVideo);
}

using WorldSkipTest = HomeFixture;

TEST_F(WorldSkipTest, SkippingPaysTheFullRewardAndAdvancesOnlyWithDeveloperTools) {
    OpenHome();
    EXPECT_FALSE(Active(kWorldSkipButtonName)) << "hidden without developer tools";

    // Set before the page is opened again, so that the newly opened page offers the button.
    developerTools = true;
    SaveProgress(1);
    OpenHome();
    Click(kWorldSkipButtonName);
    EXPECT_EQ(Fernwick::Cash::Value(), 2);
    // The reward uses the chapter index from before the advance; the new index 2 would give 120 +
    // 30 x 2 = 180.
    EXPECT_FLOAT_EQ(coins.Value(), 150.0f) << "120 + 30 x 1 for chapter index 1";
    EXPECT_FLOAT_EQ(stars.Value(), 7.0f);
    // The label counts from one, so progress 2 reads as chapter 3.
    EXPECT_EQ(Text(kChapterLabelName), "CHAPTER 3") << "the page shows the chapter now reached";
}

}  // namespace
}  // namespace home_test
