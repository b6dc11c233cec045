#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "game/_UI/Transitions/LoadingPanel.h"
#include "game/_UI/Transitions/TransitionPanels.h"

#include "tests/unit/game/panels/PanelTestSupport.h"

namespace {

namespace ui = engine::ui;

/// Two scenes with a loading panel each; "Next" has a prepare step that reports half-way, then holds
/// until the test lets it finish.
class LoadingPanelTest : public panels_test::PanelsFixture {
  protected:
    static constexpr float kDt = 0.05f;

    LoadingPanelTest() {
        settings.mianSceneDelay = 0.5f;
        settings.loadingOpenSeconds = 0.3f;
        settings.loadingCloseSeconds = 0.2f;
        auto build = [this](engine::Scene& scene) {
            auto& canvas = ui::CreateUiObject(scene, "Canvas");
            canvas.AddComponent<ui::Canvas>();
            BuildLoadingPanel(scene, canvas, settings);
        };
        fx.engine.RegisterScene({"Home", build, {}});
        fx.engine.RegisterScene({"Next", build, [this](engine::LoadProgress& progress) {
                                     progress.Report(0.5f);
                                     reported = true;
                                     while (!release) std::this_thread::yield();
                                     progress.Report(1.0f);
                                 }});
        fx.engine.LoadSceneNow("Home");
    }
    ~LoadingPanelTest() override { release = true; }

    /// Runs frames until `done` holds, at most `limit` of them; false when it never did.
    template <class F>
    bool FramesUntil(F done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            fx.Frames(1, kDt);
            // The prepare step runs on a worker thread: give it time to get there.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    LoadingPanel& Panel() { return *LoadingPanel::Instance(); }

    PanelSettings settings;
    std::atomic<bool> reported{false};
    std::atomic<bool> release{false};
};

TEST_F(LoadingPanelTest, IsUpWhenTheSceneStartsAndClosesAfterTheDelayAndItsAnimation) {
    fx.Frames(1, kDt);
    ASSERT_NE(LoadingPanel::Instance(), nullptr);
    EXPECT_TRUE(Panel().IsActive);
    EXPECT_TRUE(Panel().content->activeSelf());

    fx.Frames(12, kDt);  // 0.65 s: past the delay, the close still playing
    EXPECT_TRUE(Panel().IsActive);
    fx.Frames(6, kDt);
    EXPECT_FALSE(Panel().IsActive);
    EXPECT_FALSE(Panel().content->activeSelf());
}

TEST_F(LoadingPanelTest, LoadSceneOpensThenLoadsInTheBackgroundAndIgnoresASecondRequest) {
    fx.Frames(20, kDt);
    ASSERT_FALSE(Panel().IsActive);

    engine::Log::Capture log;
    Panel().LoadScene("Next");
    EXPECT_TRUE(Panel().IsActive);
    EXPECT_TRUE(Panel().IsLoading());
    fx.Frames(2, kDt);
    Panel().LoadScene("NoSuchScene");  // during the opening animation: ignored
    EXPECT_EQ(Panel().operation(), nullptr) << "the load started before the opening animation ended";

    ASSERT_TRUE(FramesUntil([&] { return Panel().operation() != nullptr; }));
    ASSERT_TRUE(FramesUntil([&] { return reported.load(); }));
    ASSERT_TRUE(FramesUntil([&] { return Panel().progressFill->fillAmount > 0.0f; }));
    EXPECT_NEAR(Panel().progressFill->fillAmount, 0.5f, 1e-4f);
    fx.Frames(3, kDt);
    EXPECT_EQ(fx.scene().name(), "Home") << "switched before the prepare step finished";
    Panel().LoadScene("NoSuchScene");  // the load is still under way: ignored

    release = true;
    ASSERT_TRUE(FramesUntil([&] { return fx.scene().name() == "Next"; }))
        << "progress " << Panel().operation()->progress() << " done " << Panel().operation()->isDone();
    EXPECT_FALSE(log.Contains("NoSuchScene"));

    // The new scene's own panel is up and closes by itself.
    fx.Frames(1, kDt);
    ASSERT_NE(LoadingPanel::Instance(), nullptr);
    EXPECT_TRUE(Panel().IsActive);
    EXPECT_FALSE(Panel().IsLoading());
    EXPECT_TRUE(FramesUntil([&] { return !Panel().IsActive; }, 30));
}

TEST_F(LoadingPanelTest, LoadAskedForWhileClosingAfterStartKeepsThePanelUp) {
    fx.Frames(4, kDt);
    Panel().LoadScene("Next");
    fx.Frames(20, kDt);  // past the scene-start close
    EXPECT_TRUE(Panel().IsActive);
    release = true;
    EXPECT_TRUE(FramesUntil([&] { return fx.scene().name() == "Next"; }));
}

}  // namespace
