#pragma once
// A named, authored-length animation made in code: tracks that drive a Transform channel or a named
// property of some component, below the animated object, plus events at normalised times. Clips are
// immutable once built and shared by every player; hold them through AnimationClipPtr.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class GameObject;

enum class WrapMode {
    Default,       // players: take the clip's own mode
    Once,          // plays to the end, stops there (the end pose stays applied)
    Loop,          // starts over at the end
    PingPong,      // plays forward, then backward, forever
    ClampForever,  // holds the last pose and keeps "playing"
};

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, Step };
/// `t` in [0, 1] through the curve.
float ApplyEase(Ease ease, float t);

/// A named value on a component that tracks can drive. Floats use x; colours xyzw; vectors xyz.
struct PropertyBinding {
    std::string name;
    /// Writes the value onto `target`; false when `target` has nothing to write to.
    std::function<bool(GameObject& target, Vec4 value)> set;
    /// Reads the current value (the rest value additive tracks and blends start from).
    std::function<Vec4(const GameObject& target)> get;
};

enum class TrackTarget { LocalPosition, LocalEulerAngles, LocalScale, Property };

struct AnimationTrack {
    /// Slash-separated child names below the animated object ("Body/Turret"); empty: the object itself.
    std::string path{};
    TrackTarget target = TrackTarget::LocalPosition;
    PropertyBinding property{};  // only for TrackTarget::Property
    /// The value at `seconds` into the clip.
    std::function<Vec4(float seconds)> sample{};
    /// Additive tracks add their value to the rest value instead of replacing it.
    bool additive = false;
};

struct Keyframe {
    float time = 0.0f;
    Vec4 value{0.0f};
    Ease ease = Ease::Linear;  // shape of the segment from this key to the next
};
/// A sampler through `keys` (sorted by time): held flat before the first and after the last key.
std::function<Vec4(float seconds)> Keys(std::vector<Keyframe> keys);

/// A callback at a point of the clip; players raise their animationEvent with it and call `callback`.
struct AnimationEvent {
    float normalizedTime = 0.0f;
    std::string name{};  // e.g. "PlayAudio"
    std::string text{};  // e.g. the clip to play
    std::function<void(GameObject& animated)> callback{};
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds, authored
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationClip& Add(AnimationTrack track) {
        tracks.push_back(std::move(track));
        return *this;
    }
    AnimationClip& AddEvent(AnimationEvent event) {
        events.push_back(std::move(event));
        return *this;
    }
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

/// Seconds into the clip's curves for `seconds` of playback under `mode` (Default: the clip's own).
float WrapTime(WrapMode mode, float seconds, float length);

}  // namespace engine
