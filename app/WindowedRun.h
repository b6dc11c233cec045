#pragma once
// The game in a window: SDL window, renderer, UI drawing, real frame time.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"

namespace hordeway {

struct WindowedOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string screenshotFile;  // when set: save a PNG after `screenshotAfter` seconds of play (real time,
                                 // menus included) and stop
    float screenshotAfter = 0.0f;
    /// When set ("finish", "pause", "cards"): the screenshot waits for that screen (ScreenshotTrigger).
    std::string screenshotOn;
    /// Also told of the window's focus changes (a recording writes them down).
    std::function<void(bool focused)> focusChanged;
};

struct WindowedOutcome {
    long long frames = 0;
};

/// Opens the window and runs the frame loop until the window closes or `stop` says so. The error names
/// what could not be opened (no display, no OpenGL 3.3) or the screenshot file that could not be written.
engine::Result<WindowedOutcome> RunWindowed(engine::Engine& engine, const WindowedOptions& options,
                                            const std::function<bool()>& stop);

}  // namespace hordeway
