#include "engine/app/WindowLoop.h"

#include <SDL.h>

#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
constexpr int kDefaultFrameRate = 60;
}  // namespace

long long WindowLoop::Run(Engine& engine, Window& window, Renderer* renderer,
                          const std::function<bool()>& stop) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    long long frames = 0;
    const bool hooked = renderer && !renderer->attached();
    if (hooked) renderer->Attach(engine);
    while (!window.quitRequested()) {
        window.PumpEvents(InputSystem::Current());
        const Uint64 now = SDL_GetPerformanceCounter();
        const float delta = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        // The first frame has no previous one to measure against; give it one nominal frame.
        engine.Tick(frames == 0 ? kFirstFrameSeconds : delta);
        window.SwapBuffers();
        ++frames;
        if (stop && stop()) break;
        // Without vsync an unset target would spin the CPU flat out; pace at a phone's usual rate.
        const int target =
            engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : kDefaultFrameRate;
        if (!window.vsync()) {
            const double budget = 1.0 / target;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    if (hooked) renderer->Detach();
    return frames;
}

}  // namespace engine
