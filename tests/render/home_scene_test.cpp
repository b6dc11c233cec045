// The game as a player first sees it, on a real GL context: the home screen with its Play button, and
// the run it starts with the car in the lower third of the frame.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Window.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Data/GameData.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/_UI/Transitions/LoadingPanel.h"

#include "tests/support/SceneWindow.h"
#include "tests/support/TempStore.h"
#include "tests/support/TickUntil.h"

namespace {

// Pixel reads below depend on this size: ReadPixels is indexed with kWidth as the row length, and
// the lower third is cut from kHeight.
constexpr int kWidth = 180;
constexpr int kHeight = 320;
constexpr float kFrame = 1.0f / 60.0f;

// Returns the first button whose game object has this exact name, or null when there is none, so
// callers check before using it.
engine::ui::Button* FindButton(const std::string& name) {
    for (engine::ui::Button* button : engine::FindObjectsByType<engine::ui::Button>()) {
        if (button->gameObject().name() == name) return button;
    }
    return nullptr;
}

// Close to `want` in every channel, allowing for lighting and fog.
bool Near(engine::Vec4 pixel, engine::Vec4 want, float tolerance) {
    // Alpha is not compared, and a difference equal to the tolerance already fails.
    return std::abs(pixel.x - want.x) < tolerance && std::abs(pixel.y - want.y) < tolerance &&
           std::abs(pixel.z - want.z) < tolerance;
}

// SetUp leaves the engine on the main menu with a window and renderer ready. A test then moves
// time on with Run or TickUntilScene, calls Draw, and only then reads pixels, since ticking alone
// does not call the renderer here.
class HomeSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping returns from SetUp at once and the test body is not run, but TearDown still is;
        // resetting the empty pointers there does nothing.
        if (!engine::Window::VideoAvailable())
            GTEST_SKIP() << "no display: run the render tests under xvfb-run";
        auto loaded = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        data = std::move(loaded).value();
        // A fatal assertion inside the helper only leaves the helper, so this wrapper is what
        // stops SetUp before it goes on without a window.
        ASSERT_NO_FATAL_FAILURE(testing_support::OpenSceneWindow(kWidth, kHeight, window, renderer));
        input.SetScreenSize(kWidth, kHeight);
        engine.AddHooks(input);
        hordeway::RegisterGameScenes(engine, *data);
        engine.LoadSceneNow(hordeway::kMainMenuScene);
    }
    void TearDown() override {
        // The renderer was created on the window's GL context, so it goes first, while that
        // context still exists.
        renderer.reset();
        window.reset();
    }

    /// Ticks `seconds` of game time.
    void Run(float seconds) {
        // Steps are whole frames, so the time run is rounded up: 2 seconds is about 120 ticks.
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Tick(kFrame);
    }
    /// Ticks until the active scene is `name`; false when it never got there.
    bool TickUntilScene(const std::string& name) {
        return testing_support::TickUntil(engine, kFrame, [&] { return engine.scene().name() == name; });
    }
    void Draw() {
        renderer->RenderScene(engine.scene());
        EXPECT_EQ(renderer->stats().glErrors, 0);
    }
    size_t DistinctColours() const {
        std::set<uint32_t> colours;
        const auto pixels = renderer->ReadPixels();
        // Packs red, green and blue into one number and ignores alpha: (0, 1, 0) becomes 256.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            colours.insert(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16);
        }
        return colours.size();
    }

    // Members are destroyed in reverse order, so the engine goes before the input hook and the
    // game data handed to it.
    testing_support::TempStore store;
    std::unique_ptr<hordeway::GameData> data;
    engine::InputSystem input;
    engine::Engine engine;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(HomeSceneTest, HomeShowsPlayThenTheRunShowsTheCarInTheLowerThird) {
    Run(2.0f);  // the loading panel that covers the scene's start has closed
    ASSERT_FALSE(LoadingPanel::Instance()->IsActive);
    Draw();
    EXPECT_GT(DistinctColours(), 20u) << "the home frame is not blank";

    engine::ui::Button* play = FindButton(kPlayButtonName);
    ASSERT_NE(play, nullptr);
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre. It is used directly
    // as a pixel position, which needs UI world units to match window pixels.
    const auto corners = engine::ui::RectTransform::Of(play->gameObject()).GetWorldCorners();
    const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Vec4 seen =
        renderer->ReadPixel(static_cast<int>(centre.x), static_cast<int>(centre.y) + 12);
    const engine::ui::Color want = play->GetComponent<engine::ui::Image>()->color;
    EXPECT_TRUE(Near(seen, {want.r, want.g, want.b, 1.0f}, 0.08f))
        << "Play's colour at its place, saw (" << seen.x << ", " << seen.y << ", " << seen.z << ")";

    // Presses the button directly rather than through the input system; the scene change is then
    // awaited over several ticks.
    play->Press();
    ASSERT_TRUE(TickUntilScene(hordeway::kGameplayScene));
    Run(3.0f);
    ASSERT_NE(Runner::Instance(), nullptr);
    Draw();
    EXPECT_GT(DistinctColours(), 20u) << "the run's frame is not blank";

    // The car's hull is lit from above: allow a wide band around its colour.
    const engine::Vec4 car = data->chapters->gameplay.carColor;
    const auto pixels = renderer->ReadPixels();
    // 320 / 3 is 106, so rows 0 to 105 count as lower and the other 214 as upper. The car must
    // therefore outweigh matches in an area about twice as large.
    int lower = 0;
    int upper = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Rows run upwards from the bottom, four bytes a pixel: x = 10, y = 2 starts at (2 *
            // 180 + 10) * 4 = 1480.
            const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
            const engine::Vec4 pixel{pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f,
                                     1.0f};
            if (!Near(pixel, car, 0.2f)) continue;
            (y < kHeight / 3 ? lower : upper) += 1;
        }
    }
    EXPECT_GT(lower, 100) << "the car fills part of the lower third (bottom-left origin)";
    EXPECT_GT(lower, upper) << "and sits there rather than higher up";
}

}  // namespace
