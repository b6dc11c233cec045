/*
 * Collects device, scripted or substituted events and turns them into one pointer and key state
 * per frame. InputSystem::BeginFrame() picks the frame's events, shows them to the observer and
 * applies them to InputState, which works out what went down or up. ScriptedInput hands over one
 * queued batch per frame. Input's static methods read the live system through g_input, which the
 * constructor sets and the destructor clears.
 */
#include "engine/input/Input.h"

#include <cassert>

namespace engine {

void InputState::BeginFrame(const InputEvents& arrived) {
    _pointerDown = false;
    _pointerUp = false;
    _keysDown.clear();
    _keysUp.clear();
    const Vec2 before = _position;
    for (const auto& e : arrived.events) {
        switch (e.kind) {
            case InputEvents::Kind::PointerDown:
                _position = e.position;
                // Only a change from released to held is an edge. A press and release in one batch
                // sets both edges and leaves the pointer not held.
                if (!_pointerHeld) _pointerDown = true;
                _pointerHeld = true;
                break;
            case InputEvents::Kind::PointerUp:
                _position = e.position;
                if (_pointerHeld) _pointerUp = true;
                _pointerHeld = false;
                break;
            case InputEvents::Kind::PointerMove:
                _position = e.position;
                break;
            case InputEvents::Kind::KeyDown:
                // Key repeats arrive while the key is held, so they give no new edge.
                if (!_keysHeld.count(e.key)) _keysDown.insert(e.key);
                _keysHeld.insert(e.key);
                break;
            case InputEvents::Kind::KeyUp:
                if (_keysHeld.erase(e.key)) _keysUp.insert(e.key);
                break;
        }
    }
    _delta = _position - before;
}

void ScriptedInput::Tap(Vec2 position) {
    Hold(position, 1);
}

// Hold(p, 3) queues the press, two empty frames and the release, four batches in all; frames below
// 1 act as 1.
void ScriptedInput::Hold(Vec2 position, int frames) {
    using K = InputEvents::Kind;
    InputEvents down;
    down.events.push_back({K::PointerMove, position, 0});
    down.events.push_back({K::PointerDown, position, 0});
    _frames.push_back(std::move(down));
    for (int i = 1; i < frames; ++i) _frames.push_back({});
    InputEvents up;
    up.events.push_back({K::PointerUp, position, 0});
    _frames.push_back(std::move(up));
}

void ScriptedInput::PressKey(KeyCode key) {
    using K = InputEvents::Kind;
    _frames.push_back(InputEvents{{{K::KeyDown, {}, key}}});
    _frames.push_back(InputEvents{{{K::KeyUp, {}, key}}});
}

void ScriptedInput::Queue(InputEvents events) {
    _frames.push_back(std::move(events));
}

InputEvents ScriptedInput::TakeFrame() {
    if (_frames.empty()) return {};
    InputEvents e = std::move(_frames.front());
    _frames.pop_front();
    return e;
}

namespace {
InputSystem* g_input = nullptr;
}

InputSystem::InputSystem() {
    assert(!g_input && "Only one InputSystem may exist at a time");
    g_input = this;
}

InputSystem::~InputSystem() {
    g_input = nullptr;
}

InputSystem* InputSystem::Current() {
    return g_input;
}

void InputSystem::SetScreenSize(int width, int height) {
    _width = width;
    _height = height;
}

void InputSystem::BeginFrame() {
    // Taking the batch and emptying _live leaves later pushes for the next frame.
    InputEvents frame = std::move(_live);
    _live = {};
    // Taken even when _source replaces it, so the script moves on and its events are dropped.
    InputEvents scripted = _scripted.TakeFrame();
    if (_source) {
        frame = _source();
    } else {
        frame.events.insert(frame.events.end(), scripted.events.begin(), scripted.events.end());
    }
    if (_observer) _observer(frame);
    _state.BeginFrame(frame);
}

bool Input::GetMouseButtonDown(int button) {
    // The single pointer answers as button 0; other buttons read false, as does a missing
    // InputSystem.
    return button == 0 && g_input && g_input->state().pointerDown();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && g_input && g_input->state().pointerHeld();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && g_input && g_input->state().pointerUp();
}
Vec2 Input::mousePosition() {
    return g_input ? g_input->state().pointerPosition() : Vec2(0.0f);
}
bool Input::GetKeyDown(KeyCode key) {
    return g_input && g_input->state().keyDown(key);
}
bool Input::GetKey(KeyCode key) {
    return g_input && g_input->state().key(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return g_input && g_input->state().keyUp(key);
}
bool Input::anyKeyDown() {
    return g_input && g_input->state().anyKeyDown();
}

}  // namespace engine
