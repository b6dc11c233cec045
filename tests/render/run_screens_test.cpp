// The run screens as a player sees them on a 540x960 window: the HUD mid-run, the pause panel with
// learned skills and the end-of-run panel, each checked at a control's place. Needs a display (run under
// xvfb-run; skipped otherwise). With HORDEWAY_RUNSCREENS_SHOTS set to a folder, the three frames are
// also written there as PNGs for a look.
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/_UI/Gameplay/GameFinishPanel.h"
#include "game/_UI/Gameplay/KillCounterUI.h"
#include "game/_UI/Gameplay/WaveManagerUI.h"
#include "game/_UI/PausePanel/PausePanel.h"

#include "tests/unit/game/runscreens/RunScreensFixture.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class RunScreensRenderTest : public runscreens_test::RunScreensTest {
  protected:
    void SetUp() override {
        if (!engine::Window::VideoAvailable()) GTEST_SKIP() << "no display: run under xvfb-run";
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        options.vsync = false;
        auto opened = engine::Window::Open(options);
        if (!opened.ok()) GTEST_SKIP() << "no window: " << opened.error();
        window = std::move(*opened);
        auto created = engine::Renderer::Create(*window);
        ASSERT_TRUE(created.ok()) << created.error();
        renderer = std::move(*created);
        renderer->SetUiSource(engine::ui::MakeUiSource());

        for (const auto& [name, level] : std::vector<std::pair<std::string, int>>{
                 {"Assault Rifle", 4}, {"Molotov", 2}, {"Blades", 1}, {"Armor Plating", 3}}) {
            SkillData& skill = skillData.emplace_back();
            skill.skillName = name;
            skill.icon = name == "Armor Plating" ? "heart" : "star";
            skill.level = level;
            holder.skillsData.push_back(&skill);
        }
        skills = &holder;
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    /// Draws the scene, writes it when asked, and returns the colour at the centre of `name`.
    engine::Vec4 Draw(const std::string& shot, const char* name) {
        renderer->RenderScene(run.scene());
        EXPECT_EQ(renderer->stats().glErrors, 0);
        if (const char* folder = std::getenv("HORDEWAY_RUNSCREENS_SHOTS")) {
            auto saved = renderer->SaveScreenshot(std::filesystem::path(folder) / (shot + ".png"));
            EXPECT_TRUE(saved.ok()) << saved.error();
            renderer->RenderScene(run.scene());
        }
        engine::GameObject* object = engine::ui::FindActiveObject(run.scene(), name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) return {};
        // Left of the middle, clear of a centred label.
        const engine::ui::Rect on = engine::ui::RectTransform::Of(*object).ScreenRect();
        return renderer->ReadPixel(static_cast<int>(on.x + on.width * 0.15f),
                                   static_cast<int>(on.center().y));
    }
    static bool Near(engine::Vec4 seen, engine::ui::Color want) {
        constexpr float kTolerance = 0.08f;
        return std::abs(seen.x - want.r) < kTolerance && std::abs(seen.y - want.g) < kTolerance &&
               std::abs(seen.z - want.b) < kTolerance;
    }

    std::deque<SkillData> skillData;
    SkillDataHolder holder;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(RunScreensRenderTest, HudPauseAndEndOfRunAsDrawn) {
    Build(4, 3.0f);
    ASSERT_TRUE(FramesUntil([&] { return waveManager->CurrentRound() == 1; }));
    Seconds(1.5f);
    for (int i = 0; i < 37; ++i) currencies.killCounter.AddValue(1.0f);
    waveManager->CurrentPath()->obstacleChangedEvent.Invoke(1);
    Seconds(0.5f);
    EXPECT_TRUE(Near(Draw("hud", kPauseButtonName), settings.colors.button));
    EXPECT_EQ(screens.killCounter->txtValue->text, "37");
    EXPECT_EQ(screens.waveDisplay->txtRound->text, "Round 2/4");

    Tap(kPauseButtonName);
    ASSERT_TRUE(screens.pausePanel->IsActive);
    EXPECT_TRUE(Near(Draw("pause", kPauseHomeButtonName), settings.colors.button));
    Tap(kResumeButtonName);

    Fernwick::GameFinishedEvent::Invoke(0);
    Seconds(settings.timings.finishPanelDelay + 0.5f);
    ASSERT_TRUE(screens.finishPanel->IsActive);
    EXPECT_TRUE(Near(Draw("finish", kContinueButtonName), settings.colors.primaryButton));
}

}  // namespace
