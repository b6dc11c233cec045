/*
 * Opens an SDL window with an OpenGL or OpenGL ES context and turns SDL's events into the engine's
 * input, focus and quit state. Open tries the preferred kind of context first and the other one
 * after it; a successful window holds one use of the shared video subsystem until its destructor
 * runs. From then on PumpEvents drains the event queue through ProcessEvent, which converts
 * pointer positions to drawable pixels with the origin at the bottom left. Focus changes go
 * through SetFocused, so listeners hear of real changes only.
 */
#include "engine/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// SDL's video subsystem is process-wide; every window shares one init.
int g_videoUsers = 0;

// The count goes up first and just the first user starts SDL. A failed start takes its count back,
// so the next caller tries again. Every success must be matched by one QuitVideo.
Result<void> InitVideo() {
    if (g_videoUsers++ > 0) return {};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        --g_videoUsers;
        return Fail(
            fmt::format("cannot start the video system: {} (is a display available? under CI run "
                        "through xvfb-run)",
                        SDL_GetError()));
    }
    return {};
}

void QuitVideo() {
    if (--g_videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The size of the display the window opens on (left as it is when SDL cannot tell).
void DesktopSize(int& width, int& height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        width = mode.w;
        height = mode.h;
    }
}

// On success the caller owns both window and context. On failure `window` is null and `why` holds
// the reason, so the caller can try again with the other profile.
bool TryContext(SDL_Window*& window, void*& context, const WindowOptions& o, bool gles, std::string& why) {
    // Clears what an earlier attempt set. The attributes have to be in place before the window is
    // created, because SDL chooses its pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // With high DPI allowed, the drawable can have more pixels than the window has points, which
    // is why the two sizes are kept apart below.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    int width = o.width, height = o.height;
    if (o.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager (a kiosk, Xvfb) nobody grows the window to the screen, and SDL would
        // report the screen's size for a window that stays small: open it at the screen's size.
        DesktopSize(width, height);
    }
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              flags);
    if (!window) {
        why = fmt::format("cannot create a {}x{} window: {}", o.width, o.height, SDL_GetError());
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        why = fmt::format("the driver offers no {} context: {}", gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                          SDL_GetError());
        // The next attempt makes its own window for its own profile. Clearing the pointer also
        // keeps the destructor from destroying this one again.
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

}  // namespace

// Takes a video use of its own for the query, so it works before any window exists and leaves the
// subsystem running for windows already open.
bool Window::VideoAvailable() {
    if (!InitVideo().ok()) return false;
    const bool any = SDL_GetNumVideoDisplays() > 0;
    QuitVideo();
    return any;
}

Result<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        return Fail(fmt::format("window size {}x{} is not valid: both sides must be positive", options.width,
                                options.height));
    }
    if (auto video = InitVideo(); !video) return Fail(video.error());
    std::unique_ptr<Window> w(new Window());
    std::string first, second;
    w->_gles = options.preferGles;
    if (!TryContext(w->_window, w->_context, options, w->_gles, first)) {
        // _gles is flipped before the second attempt, so it names the kind of context that really
        // opened, not the one asked for.
        w->_gles = !w->_gles;
        if (!TryContext(w->_window, w->_context, options, w->_gles, second)) {
            // Both attempts left _window null, so the destructor will not release the video use;
            // it has to be given back here.
            QuitVideo();
            return Fail(fmt::format("cannot open the game window: {}; {}", first, second));
        }
    }
    w->_fullscreen = options.fullscreen;
    // The swap interval and glGetString both act on the current context, so this comes before
    // them.
    SDL_GL_MakeCurrent(w->_window, w->_context);
    w->SetVsync(options.vsync);
    Log::Info("window {}x{} (drawable {}x{}), {} {}", options.width, options.height, w->drawableWidth(),
              w->drawableHeight(), w->_gles ? "GLES" : "GL",
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

// The context goes before the window it was made for. The video use is tied to _window: an object
// whose opening failed has none, and Open has already returned its use.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) {
        SDL_DestroyWindow(_window);
        QuitVideo();
    }
}

// Measured in pixels, which on a high-density display can exceed the window's size in points.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

void Window::SetFullscreen(bool on) {
    if (on) {
        // Uses the display the window is on now, or display 0 when SDL cannot tell.
        const int display = SDL_GetWindowDisplayIndex(_window);
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0)
            SDL_SetWindowSize(_window, mode.w, mode.h);
    }
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warn("cannot switch the window to {}: {}", on ? "fullscreen" : "windowed", SDL_GetError());
        // _fullscreen keeps its old value, as the mode did not change.
        return;
    }
    _fullscreen = on;
}

// Returns whether the driver accepted the request, not whether vsync is on.
bool Window::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        // Virtual displays often cannot switch it off; that only matters for frame pacing.
        if (on) {
            Log::Info("vsync is not available ({}); the frame loop paces itself", SDL_GetError());
        } else {
            Log::Debug("the driver refused to turn vsync off: {}", SDL_GetError());
        }
        // After a refusal the flag follows the interval SDL reports instead of the one asked for;
        // any value but 0 counts as on.
        _vsync = SDL_GL_GetSwapInterval() != 0;
        return false;
    }
    _vsync = on;
    return true;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void Window::MakeCurrent() {
    // Skips the switch when this context is already current on the calling thread.
    if (SDL_GL_GetCurrentContext() != _context) SDL_GL_MakeCurrent(_window, _context);
}

// Several events can report the same loss, such as a minimise followed by a focus loss; the early
// return makes that one notification. The field is set before the call, so a listener that reads
// it sees the new value.
void Window::SetFocused(bool value) {
    if (value == _focused) return;
    _focused = value;
    focusChanged.Invoke(value);
}

// A null `input` still drains the queue, so quit and focus keep working. The screen size is passed
// on after the events, so a resize among them is already included.
void Window::PumpEvents(InputSystem* input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) ProcessEvent(e, input);
    if (input) input->SetScreenSize(drawableWidth(), drawableHeight());
}

void Window::ProcessEvent(const SDL_Event& e, InputSystem* input) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    const float dw = static_cast<float>(drawableWidth()), dh = static_cast<float>(drawableHeight());
    // Mouse coordinates are window points from the top left; the engine wants drawable pixels from the
    // bottom left.
    auto fromWindow = [&](float x, float y) {
        // For an 800x600 window with a 1600x1200 drawable, the point (100, 50) becomes x = 100 * 2
        // = 200 and y = 1200 - 50 * 2 = 1100.
        const float sx = dw / static_cast<float>(ww), sy = dh / static_cast<float>(wh);
        return Vec2(x * sx, dh - y * sy);
    };
    auto push = [&](InputEvents::Kind kind, Vec2 p, KeyCode key = 0) {
        if (input) input->Push(InputEvents::Event{kind, p, key});
    };
    switch (e.type) {
        // Phones send these instead of window focus events when the app leaves the screen.
        case SDL_APP_WILLENTERBACKGROUND:
            SetFocused(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            // An app that returns while its window is still minimised stays unfocused until the
            // restore event.
            SetFocused(!_minimised);
            break;
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            // The queue serves the whole process, so a window event may belong to another window.
            if (e.window.windowID != SDL_GetWindowID(_window)) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // A focus gain while minimised is ignored; SDL_WINDOWEVENT_RESTORED clears the
                    // flag and then sets the focus itself.
                    if (!_minimised) SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimised = true;
                    SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    _minimised = false;
                    SetFocused(true);
                    break;
                default:
                    break;
            }
            break;
        // Touch also arrives as synthesized mouse events; those are dropped so a tap counts once.
        case SDL_MOUSEBUTTONDOWN:
            // Of the mouse buttons only the left one acts as the pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            push(InputEvents::Kind::PointerDown,
                 fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            push(InputEvents::Kind::PointerUp,
                 fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            push(InputEvents::Kind::PointerMove,
                 fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            // One finger at a time drives the pointer, and a negative id means none does. A second
            // finger that lands meanwhile is ignored, so the pointer cannot jump between two
            // touches.
            if (_primaryFinger >= 0) break;
            _primaryFinger = static_cast<long long>(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window from the top left, so they
            // scale by the drawable directly: (0.25, 0.1) on 1600x1200 becomes (400, 1080).
            push(InputEvents::Kind::PointerDown, Vec2(e.tfinger.x * dw, (1.0f - e.tfinger.y) * dh));
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(e.tfinger.fingerId) != _primaryFinger) break;
            push(InputEvents::Kind::PointerMove, Vec2(e.tfinger.x * dw, (1.0f - e.tfinger.y) * dh));
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) != _primaryFinger) break;
            // A finger still resting on the screen does not take over; the next new touch becomes
            // the pointer.
            _primaryFinger = -1;
            push(InputEvents::Kind::PointerUp, Vec2(e.tfinger.x * dw, (1.0f - e.tfinger.y) * dh));
            break;
        case SDL_KEYDOWN:
            // Repeats sent while a key is held are dropped, so one press gives one KeyDown.
            if (e.key.repeat) break;
            // keysym.sym is the key as the keyboard layout names it, not its physical place. Key
            // events carry a zero position.
            push(InputEvents::Kind::KeyDown, Vec2(0.0f), e.key.keysym.sym);
            break;
        case SDL_KEYUP:
            push(InputEvents::Kind::KeyUp, Vec2(0.0f), e.key.keysym.sym);
            break;
        default:
            break;
    }
}

}  // namespace engine
