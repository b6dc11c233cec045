#pragma once
// The window a render test draws the game's scenes into: a fixed size that no resize changes, no vsync
// (the test steps the frames itself), and a renderer drawing the scene's widget tree.
#include <memory>

#include <gtest/gtest.h>

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"

namespace testing_support {

/// Call through ASSERT_NO_FATAL_FAILURE: a window or renderer that cannot be made fails the test.
inline void OpenSceneWindow(int width, int height, std::unique_ptr<engine::Window>& window,
                            std::unique_ptr<engine::Renderer>& renderer) {
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.vsync = false;
    auto opened = engine::Window::Open(options);
    ASSERT_TRUE(opened.ok()) << opened.error();
    window = std::move(*opened);
    auto created = engine::Renderer::Create(*window);
    ASSERT_TRUE(created.ok()) << created.error();
    renderer = std::move(*created);
    renderer->SetUiSource(engine::ui::MakeUiSource());
}

}  // namespace testing_support
