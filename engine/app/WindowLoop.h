#pragma once
// The windowed frame loop: pump events, tick the Engine with the real frame time, swap. Drawing
// happens inside the tick through the Renderer's frame hook.
#include <functional>

namespace engine {

class Engine;
class Window;
class Renderer;

class WindowLoop {
  public:
    /// Runs until the window asks to quit or `stop` returns true (checked after each frame; may be
    /// empty). Without vsync the loop sleeps to honour Time::targetFrameRate (60 when unset).
    /// `renderer` may be null (nothing is drawn, the window still swaps). Returns the frames run.
    static long long Run(Engine& engine, Window& window, Renderer* renderer,
                         const std::function<bool()>& stop);
};

}  // namespace engine
