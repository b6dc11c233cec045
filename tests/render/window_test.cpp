// The window's event pump (pointer, touch, keys, focus, quit) and the windowed frame loop, driven by
// events pushed into SDL's queue.
#include "engine/app/Window.h"

#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/WindowLoop.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// These tests push hand-built SDL events at a real 200x300 window and check what comes out as
// input state, focus reports and the quit flag. SetUp opens a new window for each WindowTest. The
// push helpers fill SDL's queue, and Frame drains it into the input system and starts an input
// frame, so a test pushes first and then reads one frame. Focus, minimise and close events skip
// the queue and go straight to the window. The loop test hands the same window to WindowLoop and
// counts the frames it runs.
constexpr int kWidth = 200;
constexpr int kHeight = 300;

class WindowTest : public ::testing::Test {
  protected:
    // A skip or a fatal assertion here keeps the test body from running, so the tests use window
    // without checking it for null.
    void SetUp() override {
        if (!Window::VideoAvailable()) GTEST_SKIP() << "no display: run the render tests under xvfb-run";
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        auto opened = Window::Open(options);
        ASSERT_TRUE(opened.ok()) << opened.error();
        window = std::move(*opened);
        window->PumpEvents(nullptr);  // drop whatever the window manager sent on opening
        // Subscribed only after the queue was drained, so focus events from opening the window
        // stay out of focusLog.
        window->focusChanged.Add([this](bool focused) { focusLog.push_back(focused); });
    }

    // x and y are SDL window coordinates with y growing downwards. `which` names the source mouse;
    // SDL_TOUCH_MOUSEID marks an event SDL made out of a touch.
    void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window->native());
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Finger positions are fractions of the window from 0 to 1, not pixels, with y again growing
    // downwards.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Straight to the window, not through SDL's queue: the display's own focus events (other test
    // processes open windows on the same display) must not mix in.
    void SendWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->native());
        e.window.event = event;
        window->ProcessEvent(e, nullptr);
    }
    // The pump has to come before BeginFrame, so that the events just pushed count as this frame's
    // presses and releases. Check the returned state before calling Frame again, since it refers
    // to the state that input keeps updating.
    const InputState& Frame() {
        window->PumpEvents(&input);
        input.BeginFrame();
        return input.state();
    }

    testing_support::EngineFixture fx;
    InputSystem input;
    std::unique_ptr<Window> window;
    std::vector<bool> focusLog;
};

TEST_F(WindowTest, MouseBecomesThePointerWithTheOriginAtTheBottomLeft) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 20, 50);
    const InputState& down = Frame();
    EXPECT_TRUE(down.pointerDown());
    // y is flipped against the window height: 50 from the top of 300 becomes 250 from the bottom.
    EXPECT_EQ(down.pointerPosition(), Vec2(20, kHeight - 50));
    // Nothing in the fixture sets a screen size, so the pump itself must have passed it to input.
    EXPECT_EQ(input.screenWidth(), window->drawableWidth());

    PushMouse(SDL_MOUSEBUTTONUP, 30, 60);
    const InputState& up = Frame();
    EXPECT_TRUE(up.pointerUp());
    EXPECT_EQ(up.pointerPosition(), Vec2(30, kHeight - 60));

    // The button was released in the frame before, so a counted event would show up as a new press
    // here.
    PushMouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);
    EXPECT_FALSE(Frame().pointerDown()) << "mouse events synthesized from touch are not counted twice";
}

TEST_F(WindowTest, FirstFingerIsThePrimaryPointer) {
    PushFinger(SDL_FINGERDOWN, 1, 0.25f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    // Both fingers land within one frame, so their order in the queue decides which is first.
    // Finger 1 at (0.25, 0.25) becomes (50, 225) in pixels from the bottom left.
    const InputState& down = Frame();
    EXPECT_TRUE(down.pointerDown());
    EXPECT_EQ(down.pointerPosition(), Vec2(0.25f * kWidth, 0.75f * kHeight))
        << "the second finger is ignored";

    PushFinger(SDL_FINGERUP, 2, 0.9f, 0.9f);
    const InputState& other = Frame();
    EXPECT_TRUE(other.pointerHeld()) << "lifting another finger does not release the pointer";

    // Motion and release share one frame; the release must still report the moved position, (100,
    // 150).
    PushFinger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    const InputState& up = Frame();
    EXPECT_TRUE(up.pointerUp());
    EXPECT_EQ(up.pointerPosition(), Vec2(0.5f * kWidth, 0.5f * kHeight));
}

TEST_F(WindowTest, KeysArriveOncePerPress) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
    // The second key-down is marked as auto-repeat, as SDL does while a key is held.
    e.key.repeat = 1;
    SDL_PushEvent(&e);
    EXPECT_TRUE(Frame().keyDown(SDLK_SPACE));
    // This frame gets no new events, so the key must still read as held from the earlier press.
    EXPECT_TRUE(Frame().key(SDLK_SPACE));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    SDL_PushEvent(&e);
    EXPECT_TRUE(Frame().keyUp(SDLK_SPACE));
}

TEST_F(WindowTest, FocusChangesAreReportedOnceEach) {
    struct Step {
        Uint8 event;
        // The whole log expected after this step, not just what the step adds; an unchanged list
        // means nothing was raised.
        std::vector<bool> raisedSoFar;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {false}},
        {SDL_WINDOWEVENT_FOCUS_LOST, {false}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {false, true}},
        {SDL_WINDOWEVENT_MINIMIZED, {false, true, false}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {false, true, false}},  // still minimised: stays paused
        {SDL_WINDOWEVENT_RESTORED, {false, true, false, true}},
    };
    // Puts the window in a known focused state, then clears the log, so the first loss is a real
    // change.
    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    focusLog.clear();
    for (const Step& s : steps) {
        SendWindowEvent(s.event);
        EXPECT_EQ(focusLog, s.raisedSoFar) << "after window event " << int(s.event);
    }
    EXPECT_FALSE(window->quitRequested());
    SendWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowTest, LoopTicksUntilStoppedOrQuit) {
    auto created = Renderer::Create(*window);
    ASSERT_TRUE(created.ok()) << created.error();
    int checks = 0;
    const long long frames =
        WindowLoop::Run(fx.engine, *window, created->get(), [&] { return ++checks == 3; });
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(fx.engine.time().frameCount, 3u);
    EXPECT_GT(fx.engine.time().unscaledTime, 0.0) << "frames carry real time";
    EXPECT_FALSE((*created)->attached()) << "the loop detaches the renderer it attached";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // With no renderer and an empty stop callback, only the queued quit can end this run. The
    // count is per call, so it is 1 and not 4.
    EXPECT_EQ(WindowLoop::Run(fx.engine, *window, nullptr, {}), 1)
        << "the frame that saw the quit still runs";
}

// Runs without the fixture and its display check, so the size must be the reported reason either
// way. The 960 in the message is the default height, left untouched here.
TEST(WindowOptionsCheck, RejectsAnEmptySize) {
    WindowOptions options;
    options.width = 0;
    auto opened = Window::Open(options);
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().find("0x960"), std::string::npos) << opened.error();
}

}  // namespace
