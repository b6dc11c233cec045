// Pointer and key edges as a frame sees them, from live and scripted sources.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using K = InputEvents::Kind;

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
        for (const auto& e : row.events) input.Push(e);
        input.BeginFrame();
        EXPECT_EQ(Input::GetMouseButtonDown(), row.down) << "frame " << frame;
        EXPECT_EQ(Input::GetMouseButton(), row.held) << "frame " << frame;
        EXPECT_EQ(Input::GetMouseButtonUp(), row.up) << "frame " << frame;
        ++frame;
    }
    EXPECT_EQ(Input::mousePosition(), Vec2(1, 1));
}

TEST(InputTest, ScriptedTapAndKeys) {
    InputSystem input;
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

TEST(InputTest, NoInputSystemReadsAsNothingPressed) {
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_FALSE(Input::GetKey('a'));
    EXPECT_EQ(Input::mousePosition(), Vec2(0.0f));
}

}  // namespace
