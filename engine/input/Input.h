#pragma once
// Touch and mouse unified as one primary pointer, plus keys, sampled once per frame (step 2 of the
// frame). Sources (the SDL window, a scripted source for tests and the bot) feed an InputState between
// frames; `Input` is the static view game code reads during the frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"

namespace engine {

/// Key codes: SDL keycodes (SDLK_*), so any key the window reports can be asked for.
using KeyCode = int32_t;

/// What happened to the pointer and keys between two frames, collected by a source.
struct InputEvents {
    enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        Vec2 position{0.0f};  // pointer events: window pixels, origin bottom-left
        KeyCode key = 0;
    };
    std::vector<Event> events;
};

/// The per-frame view. Positions are in window pixels with the origin at the bottom left.
class InputState {
  public:
    /// Applies everything that arrived since the last frame and computes this frame's edges.
    void BeginFrame(const InputEvents& arrived);

    bool pointerDown() const { return _pointerDown; }
    bool pointerHeld() const { return _pointerHeld; }
    bool pointerUp() const { return _pointerUp; }
    Vec2 pointerPosition() const { return _position; }
    Vec2 pointerDelta() const { return _delta; }
    bool keyDown(KeyCode k) const { return _keysDown.count(k) != 0; }
    bool key(KeyCode k) const { return _keysHeld.count(k) != 0; }
    bool keyUp(KeyCode k) const { return _keysUp.count(k) != 0; }
    bool anyKeyDown() const { return !_keysDown.empty() || _pointerDown; }

  private:
    bool _pointerDown = false, _pointerHeld = false, _pointerUp = false;
    Vec2 _position{0.0f}, _delta{0.0f};
    std::unordered_set<KeyCode> _keysDown, _keysHeld, _keysUp;
};

/// Scripted input for tests and the bot: queue pointer and key actions; each frame takes what is due.
class ScriptedInput {
  public:
    /// A tap: down on one frame, up on the next, at `position` (window pixels, bottom-left origin).
    void Tap(Vec2 position);
    /// Pointer held at `position` for `frames` frames, then released.
    void Hold(Vec2 position, int frames);
    void PressKey(KeyCode key);
    /// Queues raw events to arrive together in one frame.
    void Queue(InputEvents events);
    /// The events due this frame (empty when the script is idle).
    InputEvents TakeFrame();
    bool Idle() const { return _frames.empty(); }

  private:
    std::deque<InputEvents> _frames;
};

/// The frame hook that samples input: merges every attached source into the global state.
class InputSystem : public FrameHooks {
  public:
    InputSystem();
    ~InputSystem() override;
    void BeginFrame() override;

    /// Events from a live device (the window); delivered at the next BeginFrame.
    void Push(const InputEvents::Event& e) { _live.events.push_back(e); }
    ScriptedInput& scripted() { return _scripted; }
    /// Hears each frame's events exactly as sampled (window and scripted sources merged), before they
    /// apply: what a recorder writes down. Empty to stop.
    void SetFrameObserver(std::function<void(const InputEvents&)> observer) {
        _observer = std::move(observer);
    }
    /// Replaces every other source: each frame's events come from `source` alone, and live and scripted
    /// events are dropped (a replay must not mix in what happens now). Empty to go back.
    void SetFrameSource(std::function<InputEvents()> source) { _source = std::move(source); }
    InputState& state() { return _state; }
    const InputState& state() const { return _state; }
    /// Window size in pixels, for conversions (viewport, UI canvas scale).
    void SetScreenSize(int width, int height);
    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }

    static InputSystem* Current();

  private:
    InputEvents _live;
    ScriptedInput _scripted;
    std::function<void(const InputEvents&)> _observer;
    std::function<InputEvents()> _source;
    InputState _state;
    int _width = 1080;
    int _height = 1920;
};

/// Static view of the current InputSystem for game code (all false/zero when there is none).
class Input {
  public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
};

}  // namespace engine
