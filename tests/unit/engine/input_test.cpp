// Pointer and key edges as a frame sees them, from live and scripted sources.
#include "engine/input/Input.h"

#include <deque>

#include <gtest/gtest.h>

using namespace engine;

namespace {

using K = InputEvents::Kind;

// The rows run in order as successive frames of one system, so each row's expectation builds on
// the state the rows before it left behind. After the press in frame 0, frame 1 pushes nothing and
// still expects the button held, but no longer newly down.
TEST(InputTest, PointerEdgesLastOneFrame) {
    InputSystem input;
    struct Row {
        std::vector<InputEvents::Event> events;
        bool down, held, up;
    };
    const Row rows[] = {
        {{{K::PointerDown, {10, 20}, 0}}, true, true, false},
        {{}, false, true, false},
        {{{K::PointerMove, {15, 25}, 0}}, false, true, false},
        {{{K::PointerUp, {15, 25}, 0}}, false, false, true},
        {{}, false, false, false},
        // a quick click inside one frame shows both edges
        {{{K::PointerDown, {1, 1}, 0}, {K::PointerUp, {1, 1}, 0}}, true, false, true},
    };
    int frame = 0;
    for (const auto& row : rows) {
        // Events are pushed before BeginFrame, because the frame it starts is the one whose edges
        // the static Input queries below report.
        for (const auto& e : row.events) input.Push(e);
        input.BeginFrame();
        EXPECT_EQ(Input::GetMouseButtonDown(), row.down) << "frame " << frame;
        EXPECT_EQ(Input::GetMouseButton(), row.held) << "frame " << frame;
        EXPECT_EQ(Input::GetMouseButtonUp(), row.up) << "frame " << frame;
        ++frame;
    }
    // The pointer stays where the last row's click put it.
    EXPECT_EQ(Input::mousePosition(), Vec2(1, 1));
}

TEST(InputTest, ScriptedTapAndKeys) {
    InputSystem input;
    // The script plays its steps one after another: the tap takes frames 0 and 1 (down, then up),
    // the key waits behind it for frames 2 and 3, and frame 4 is left empty.
    input.scripted().Tap({100, 200});
    input.scripted().PressKey('p');
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        input.BeginFrame();
        std::string s;
        if (Input::GetMouseButtonDown()) s += "down ";
        if (Input::GetMouseButtonUp()) s += "up ";
        if (Input::GetKeyDown('p')) s += "p-down ";
        if (Input::GetKeyUp('p')) s += "p-up ";
        seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down ", "up ", "p-down ", "p-up ", ""}));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));
    EXPECT_TRUE(input.scripted().Idle());
}

// A recorder hears the merged frame (window events first, then the script's); a replay source then
// stands in for both, so what was recorded is all a frame sees.
TEST(InputTest, ObserverHearsTheMergedFrameAndASourceReplacesEveryOther) {
    // Declared outside the block because the observer fills it by reference and the replay needs
    // it after the recording system is gone.
    std::vector<std::vector<InputEvents::Event>> heard;
    {
        InputSystem input;
        input.SetFrameObserver([&](const InputEvents& e) { heard.push_back(e.events); });
        input.Push({K::KeyDown, {}, 'a'});
        input.scripted().Tap({30, 40});
        input.BeginFrame();
        input.BeginFrame();
        input.BeginFrame();
    }
    ASSERT_EQ(heard.size(), 3u);
    // The pushed key comes first, then the tap's move and press; its release falls in the next
    // frame.
    ASSERT_EQ(heard[0].size(), 3u);
    EXPECT_EQ(heard[0][0].kind, K::KeyDown);
    EXPECT_EQ(heard[0][1].kind, K::PointerMove);
    EXPECT_EQ(heard[0][2].kind, K::PointerDown);
    ASSERT_EQ(heard[1].size(), 1u);
    EXPECT_EQ(heard[1][0].kind, K::PointerUp);
    // A frame without events is still reported, so the recording keeps one entry per frame.
    EXPECT_TRUE(heard[2].empty());

    InputSystem replay;
    // Each BeginFrame takes one entry off the tape, so the replay must not run more frames than
    // the three recorded.
    std::deque<std::vector<InputEvents::Event>> tape(heard.begin(), heard.end());
    replay.SetFrameSource([&] {
        InputEvents e{tape.front()};
        tape.pop_front();
        return e;
    });
    // This key and tap differ from the recorded ones, so either showing up would be noticed.
    replay.Push({K::KeyDown, {}, 'z'});
    replay.scripted().Tap({1, 1});
    replay.BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown('a'));
    EXPECT_FALSE(Input::GetKeyDown('z')) << "a live event leaked into the replay";
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));
    replay.BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 40)) << "the script's tap at (1, 1) leaked into the replay";
}

// The systems in the other tests are locals, so none is alive here and the queries must fall back
// to defaults.
TEST(InputTest, NoInputSystemReadsAsNothingPressed) {
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_FALSE(Input::GetKey('a'));
    EXPECT_EQ(Input::mousePosition(), Vec2(0.0f));
}

}  // namespace
