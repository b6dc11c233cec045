// Every screen a player meets, at a common phone shape, a tall phone and a landscape tablet window:
// the home page, the HUD mid-wave, a card menu, the pause panel and the end-of-run panel, built from the
// shipped content and laid out for that size, must have no label that overflows its box, no control off
// the screen and no two controls on top of each other. Measured on the laid-out widget tree, so it needs
// no display.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Ui.h"
#include "game/Data/GameData.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/Setting/Setting.h"
#include "game/InGameResource/InGameXpManager.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/_UI/Gameplay/GameFinishPanel.h"
#include "game/_UI/Gameplay/RunScreens.h"
#include "game/_UI/PausePanel/PausePanel.h"
#include "game/_UI/SkillSelectMenu/SkillMenu.h"
#include "game/_UI/SkillSelectMenu/SkillMenuBot.h"
#include "game/_UI/Transitions/LoadingPanel.h"

#include "tests/support/TempStore.h"

namespace {

namespace ui = engine::ui;
constexpr float kFrame = 1.0f / 60.0f;

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kSizes[] = {{540, 960}, {540, 1170}, {1200, 900}};

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenSize> {
  protected:
    void SetUp() override {
        auto loaded = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        data = std::move(loaded).value();
        input.SetScreenSize(GetParam().width, GetParam().height);
        engine.AddHooks(input);
        hordeway::RegisterGameScenes(engine, *data);
    }
    void TearDown() override { engine.RemoveHooks(input); }

    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Tick(kFrame);
    }
    template <class F>
    bool FramesUntil(F done, int limit = 1200) {
        for (int i = 0; i < limit && !done(); ++i) engine.Tick(kFrame);
        return done();
    }
    engine::GameObject* Canvas() {
        for (ui::Canvas* canvas : engine::FindObjectsByType<ui::Canvas>()) {
            if (canvas->isRootCanvas()) return &canvas->gameObject();
        }
        return nullptr;
    }
    /// The faults of `root` laid out now, as lines for the failure message.
    std::string Faults(engine::GameObject& root, const ui::LayoutCheckOptions& options = {}) {
        if (ui::EventSystem* events = ui::EventSystem::Current()) events->UpdateLayouts();
        return ui::DescribeFaults(ui::CheckLayout(root, options));
    }

    testing_support::TempStore store;
    std::unique_ptr<hordeway::GameData> data;
    engine::InputSystem input;
    engine::Engine engine;
};

TEST_P(ScreenLayoutTest, HomePageFitsTheScreen) {
    engine.LoadSceneNow(hordeway::kMainMenuScene);
    Seconds(2.0f);  // the loading cover has lifted
    ASSERT_FALSE(LoadingPanel::Instance()->IsActive);
    engine::GameObject* canvas = Canvas();
    ASSERT_NE(canvas, nullptr);
    // The pages beside the home page wait off screen in the page row until the bar scrolls to them.
    ui::LayoutCheckOptions options;
    engine::GameObject* row = ui::FindActiveObject(engine.scene(), "PageRow");
    ASSERT_NE(row, nullptr);
    for (engine::Transform* page : row->transform().children()) {
        if (page->gameObject().name() != std::string(kPagePrefix) + "home")
            options.skip.push_back(&page->gameObject());
    }
    EXPECT_EQ(Faults(*canvas, options), "");

    // The settings drawer unfolds beside the gear, clear of the title and the coins and stars.
    Fernwick::Setting* drawer = engine::FindFirstObjectByType<Fernwick::Setting>();
    ASSERT_NE(drawer, nullptr);
    drawer->OnGearClick();
    Seconds(0.5f);
    EXPECT_EQ(Faults(*canvas, options), "") << "with the settings drawer open";
    drawer->OnGearClick();
    Seconds(0.5f);

    // The window turned into every other shape (a resize, a switch to fullscreen): the scene that is up
    // lays out again for it.
    for (const ScreenSize& other : kSizes) {
        input.SetScreenSize(other.width, other.height);
        Seconds(0.5f);
        EXPECT_EQ(Faults(*canvas, options), "") << "resized to " << other.width << "x" << other.height;
    }
}

TEST_P(ScreenLayoutTest, RunScreensFitTheScreen) {
    ASSERT_TRUE(hordeway::SelectChapter(*data, 0));
    engine.LoadSceneNow(hordeway::kGameplayScene);
    Seconds(6.0f);  // the first wave is under way
    ASSERT_FALSE(LoadingPanel::Instance()->IsActive);
    engine::GameObject* canvas = Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(Faults(*canvas), "") << "the HUD";

    InGameXpManager::Instance()->ShowLevelUpPanel();
    SkillMenu* shown = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        for (SkillMenu* menu : engine::FindObjectsByType<SkillMenu>()) {
            if (menu->IsShown() && menu->IsTouchable()) shown = menu;
        }
        return shown != nullptr;
    })) << "a card menu opens";
    EXPECT_EQ(Faults(shown->gameObject()), "") << "the card menu";
    SkillMenuBot cards;
    ASSERT_TRUE(FramesUntil([&] {
        cards.Step(engine.scene());
        return !shown->IsShown();
    }));

    ASSERT_TRUE(ui::Press(engine.scene(), kPauseButtonName).ok());
    ASSERT_TRUE(FramesUntil([] { return PausePanel::Instance() && PausePanel::Instance()->IsActive; }));
    Seconds(0.5f);
    EXPECT_EQ(Faults(PausePanel::Instance()->gameObject()), "") << "the pause panel";
    ASSERT_TRUE(ui::Press(engine.scene(), kResumeButtonName).ok());
    Seconds(0.2f);

    Fernwick::GameFinishedEvent::Invoke(0);
    GameFinishPanel* finish = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&] {
            for (GameFinishPanel* panel : engine::FindObjectsByType<GameFinishPanel>()) {
                if (panel->IsActive) finish = panel;
            }
            return finish != nullptr;
        },
        600));
    Seconds(1.0f);
    EXPECT_EQ(Faults(finish->gameObject()), "") << "the end-of-run panel";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ScreenLayoutTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{540, 1170},
                                           ScreenSize{1200, 900}),
                         SizeName);

}  // namespace
