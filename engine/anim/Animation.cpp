/*
 * Plays named clips on a game object and its hierarchy by layering the clips that are running into
 * one pose. Play and PlayQueued only mark states as playing or put names in a queue; the work
 * happens in Advance, which Update runs with the frame's time and Sample with zero. Each step
 * moves every playing state's time on, raises the events it passed, blends its sample over the
 * earlier ones, applies the result, and starts the next queued clip once nothing plays. Handlers
 * run in the middle of that step, so what they may change is limited.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::string Animation::Owner() const {
    return fmt::format("Animation on {}", gameObject().name());
}

void Animation::Awake() {
    _rest.SetOwner(Owner());
    if (clip && !Find(clip->name)) AddClip(clip);
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play(clip->name);
}

void Animation::AddClip(AnimationClipPtr newClip) {
    if (!newClip) return;
    // Copied before the move: argument evaluation order is unspecified, so reading the name in the
    // same call could find newClip already emptied.
    std::string name = newClip->name;
    AddClip(std::move(newClip), std::move(name));
}

// A name already in use keeps its state, so time, weight and playing flag carry over to the new
// clip.
void Animation::AddClip(AnimationClipPtr newClip, std::string name) {
    if (!newClip) return;
    if (AnimationState* existing = Find(name)) {
        existing->_clip = std::move(newClip);
        return;
    }
    // Held by pointer, so an AnimationState* stays valid when the list grows, even if an event
    // handler adds a clip during a step.
    auto state = std::make_unique<AnimationState>();
    state->_name = std::move(name);
    state->_clip = std::move(newClip);
    _states.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    // Advance holds raw pointers to the playing states while handlers run; erasing one would leave
    // it dangling.
    assert(!_advancing &&
           "Animation::RemoveClip inside one of its own animation events: remove the clip later "
           "(e.g. from a routine on the next frame)");
    std::erase_if(_states, [&](const auto& s) { return s->_name == name; });
    std::erase(_queue, std::string(name));
}

AnimationState* Animation::Find(std::string_view name) {
    for (auto& s : _states)
        if (s->_name == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& s : _states)
        if (s->_name == name) return s.get();
    return nullptr;
}

// Find with an error logged on a miss, for callers that expect the clip to exist.
AnimationState* Animation::State(std::string_view name) {
    AnimationState* s = Find(name);
    if (!s) Log::Error("{}: no clip '{}'", Owner(), name);
    return s;
}

AnimationClipPtr Animation::GetClip(std::string_view name) {
    AnimationState* s = State(name);
    return s ? s->_clip : nullptr;
}

float Animation::ClipLength(std::string_view name) {
    AnimationState* s = State(name);
    return s ? s->length() : 0.0f;
}

// A state that is already playing is left alone, so calling Play every frame does not restart it.
void Animation::Start(AnimationState& state) {
    if (state._playing) return;
    state._playing = true;
    state.time = 0.0f;
    state._eventCursor = -1.0f;  // events at 0 fire on the first step
    state._playOrder = ++_nextOrder;
}

bool Animation::Play() {
    if (!clip) {
        Log::Error("{}: Play() with no default clip", Owner());
        return false;
    }
    return Play(clip->name);
}

// An unknown name returns before anything is stopped, so the current clip and the queue survive a
// failed call.
bool Animation::Play(std::string_view name) {
    AnimationState* state = State(name);
    if (!state) return false;
    for (auto& s : _states)
        if (s.get() != state) s->_playing = false;
    _queue.clear();
    Start(*state);
    return true;
}

// PlayNow leaves other clips running and layers this one on top. Otherwise the name waits until
// every playing clip has ended or been stopped, so behind a looping clip it waits for a stop.
bool Animation::PlayQueued(std::string_view name, QueueMode mode) {
    AnimationState* state = State(name);
    if (!state) return false;
    if (mode == QueueMode::PlayNow || !isPlaying()) {
        Start(*state);
    } else {
        _queue.emplace_back(name);
    }
    return true;
}

void Animation::Rewind() {
    for (auto& s : _states) {
        s->time = 0.0f;
        s->_eventCursor = -1.0f;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = State(name)) {
        s->time = 0.0f;
        s->_eventCursor = -1.0f;
    }
}

void Animation::Stop() {
    for (auto& s : _states) {
        s->_playing = false;
        s->time = 0.0f;
    }
    _queue.clear();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = State(name)) {
        s->_playing = false;
        s->time = 0.0f;
    }
    std::erase(_queue, std::string(name));
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = Find(name);
    return s && s->_playing;
}

// Pending names count as playing, which keeps queued clips in order; IsPlaying(name) looks only at
// the state itself.
bool Animation::isPlaying() const {
    if (!_queue.empty()) return true;
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->_playing; });
}

// Raises events in the half-open span (from, to], measured in clip lengths, so one on a step's
// boundary fires once. A looping clip going from 0.9 to 1.1 checks cycles 0 and 1: an event at
// 0.95 fires, then one at 0 fires as 1.0.
void Animation::RaiseEvents(AnimationState& state, float from, float to) {
    const AnimationClip& c = *state._clip;
    if (c.events.empty() || to <= from) return;
    const bool repeats =
        state.effectiveWrap() == WrapMode::Loop || state.effectiveWrap() == WrapMode::PingPong;
    // The starting cursor of -1 is raised to 0 here; otherwise cycle -1 would fire an event at 0.5
    // as -0.5.
    const int firstCycle = repeats ? static_cast<int>(std::floor(std::max(from, 0.0f))) : 0;
    const int lastCycle = repeats ? static_cast<int>(std::floor(to)) : 0;
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& e : c.events) {
            const float at = static_cast<float>(cycle) + e.normalizedTime;
            if (at <= from || at > to) continue;
            animationEvent.Invoke(e);
            if (e.callback) e.callback(gameObject());
        }
    }
}

void Animation::Advance(float seconds) {
    assert(!_advancing &&
           "Animation::Advance/Sample inside one of its own animation events: play or stop clips there "
           "instead; the pose follows on the next step");
    _advancing = true;
    // A snapshot taken before any handler runs: a clip that a handler starts from rest is first
    // sampled on the next step.
    std::vector<AnimationState*>& playing = _playingScratch;
    playing.clear();
    for (auto& s : _states)
        if (s->_playing) playing.push_back(s.get());
    // Later starts blend over earlier ones, whatever order the clips were added in.
    std::sort(playing.begin(), playing.end(),
              [](const AnimationState* a, const AnimationState* b) { return a->_playOrder < b->_playOrder; });

    AnimationPose& pose = _pose;
    AnimationPose& layer = _layer;
    pose.Clear();
    for (AnimationState* s : playing) {
        const float length = s->length();
        s->time += seconds * s->speed;
        const WrapMode wrap = s->effectiveWrap();
        const bool ends = wrap == WrapMode::Once && (length <= 0.0f || s->time >= length);
        // Time is not wrapped, so this also counts finished loops: 5 seconds into a 2 second clip
        // gives 2.5. Clips that do not repeat are capped at 1, so their events cannot fire again.
        const float reached = length > 0.0f ? s->time / length : 1.0f;
        const float eventTo =
            wrap == WrapMode::Once || wrap == WrapMode::ClampForever ? std::min(reached, 1.0f) : reached;
        RaiseEvents(*s, s->_eventCursor, eventTo);
        s->_eventCursor = std::max(s->_eventCursor, eventTo);
        if (!s->_playing) continue;  // an event handler stopped it
        layer.Clear();
        layer.SampleClip(*s->_clip, WrapTime(wrap, s->time, length), gameObject(), _rest);
        pose.BlendToward(layer, std::clamp(s->weight, 0.0f, 1.0f), _rest, false);
        // Reset only after sampling, so the step that finishes a clip still contributes its last
        // pose.
        if (ends) {
            s->_playing = false;
            s->time = 0.0f;
        }
    }
    pose.Apply(_rest);

    if (!_queue.empty() &&
        std::none_of(_states.begin(), _states.end(), [](const auto& s) { return s->_playing; })) {
        const std::string next = _queue.front();
        _queue.erase(_queue.begin());
        if (AnimationState* s = Find(next)) Start(*s);
    }
    _advancing = false;
}

void Animation::Sample() {
    Advance(0.0f);
}

void Animation::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
