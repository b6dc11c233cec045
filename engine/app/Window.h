#pragma once
// The game window: an SDL window with an OpenGL 3.3 core (or GLES 3.0) context, and the event pump
// that feeds the InputSystem. All sizes the rest of the engine sees are drawable pixels (HiDPI aware)
// with the origin at the bottom left.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Result.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class InputSystem;

struct WindowOptions {
    std::string title = "Hordeway";
    int width = 540;  // window size in screen points (ignored when fullscreen)
    int height = 960;
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    bool resizable = true;
    bool hidden = false;  // tests and screenshots that need no visible window
    bool vsync = true;
    /// Ask for a GLES 3.0 context instead of desktop GL 3.3 core (desktop is tried first otherwise,
    /// with GLES as the fallback).
    bool preferGles = false;
};

class Window {
  public:
    /// Opens the window and makes its GL context current. Fails with a message naming what SDL or
    /// the driver refused (no display, no GL 3.3 / GLES 3.0).
    static Result<std::unique_ptr<Window>> Open(const WindowOptions& options);
    /// True when a video device can be opened at all (false on a machine without a display); tests use
    /// it to skip.
    static bool VideoAvailable();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending SDL event: pointer, touch and keys go to `input` (may be null), focus and
    /// minimise raise focusChanged, a close request sets quitRequested. Keeps the input's screen
    /// size equal to the drawable size.
    void PumpEvents(InputSystem* input);
    /// Handles one event the way PumpEvents does (platform glue and tests that must not see the real
    /// queue).
    void ProcessEvent(const SDL_Event& e, InputSystem* input);
    /// Shows the finished frame.
    void SwapBuffers();
    /// Makes this window's GL context the current one (the renderer does before drawing).
    void MakeCurrent();

    /// Raised with false when the window loses focus or is minimised, with true when it is back.
    Event<bool> focusChanged;
    bool focused() const { return _focused; }
    bool quitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }

    /// Drawable size in pixels (larger than the window size on HiDPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return _fullscreen; }
    /// Turns vsync on or off; false when the driver refused the change.
    bool SetVsync(bool on);
    bool vsync() const { return _vsync; }
    /// True for a GLES context; shaders pick their #version line from it.
    bool isGles() const { return _gles; }
    SDL_Window* native() const { return _window; }

  private:
    Window() = default;
    void SetFocused(bool value);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _gles = false;
    bool _vsync = false;
    bool _fullscreen = false;
    bool _focused = true;
    bool _minimised = false;
    bool _quit = false;
    long long _primaryFinger = -1;  // the touch that acts as the primary pointer
};

}  // namespace engine
