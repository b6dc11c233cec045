#pragma once
// The simple clip player: named clips, Play/PlayQueued/Rewind/Stop, per-state time and speed. Play on a
// clip that already plays continues it (Rewind first to restart); Play stops every other clip and drops
// the queue. Driven by game time (frozen at time scale 0) unless useUnscaledTime. An unknown clip name
// is a logged authoring error ("Animation on <object>: no clip 'X'"), never a crash.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPose.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

/// The play state of one clip on one Animation. Valid as long as its Animation and clip are.
class AnimationState {
  public:
    const std::string& name() const { return _name; }
    const AnimationClip& clip() const { return *_clip; }
    float length() const { return _clip->length; }
    /// Seconds of playback (unwrapped: a looping clip's time keeps growing).
    float time = 0.0f;
    float speed = 1.0f;
    float weight = 1.0f;
    WrapMode wrapMode = WrapMode::Default;
    bool enabled() const { return _playing; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 1.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }
    WrapMode effectiveWrap() const { return wrapMode == WrapMode::Default ? _clip->wrapMode : wrapMode; }

  private:
    friend class Animation;
    std::string _name;
    AnimationClipPtr _clip;
    bool _playing = false;
    float _eventCursor = 0.0f;  // normalised time up to which events were raised
    uint64_t _playOrder = 0;
};

enum class QueueMode { CompleteOthers, PlayNow };

class Animation : public Component {
  public:
    // After the game's own Update, so clips played this frame show this frame.
    static constexpr int kExecutionOrder = 1000;

    /// The clip Play() without a name plays; played on enable when playAutomatically.
    AnimationClipPtr clip;
    bool playAutomatically = true;
    /// Overrides the wrap mode of every clip unless Default.
    WrapMode wrapMode = WrapMode::Default;
    bool useUnscaledTime = false;
    /// Raised for every clip event passed while playing (before the event's own callback).
    Event<const AnimationEvent&> animationEvent;

    /// Adds `clip` under its own name (or `name`), replacing a clip of that name.
    void AddClip(AnimationClipPtr clip);
    void AddClip(AnimationClipPtr clip, std::string name);
    /// Not from inside an animation event of this player.
    void RemoveClip(std::string_view name);
    size_t clipCount() const { return _states.size(); }
    /// The clip under `name`; nullptr and a logged error when none.
    AnimationClipPtr GetClip(std::string_view name);
    /// Its length in seconds; 0 and a logged error when there is no such clip.
    float ClipLength(std::string_view name);
    /// The state of `name`; nullptr and a logged error when none.
    AnimationState* State(std::string_view name);
    AnimationState* operator[](std::string_view name) { return State(name); }

    /// Plays the default clip; false when there is none.
    bool Play();
    /// Plays `name`, stopping the others; false (logged) when unknown.
    bool Play(std::string_view name);
    /// Plays `name` once everything playing now has ended (CompleteOthers) or at once (PlayNow).
    bool PlayQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
    /// Back to the start, without changing what plays.
    void Rewind();
    void Rewind(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    /// True while any clip plays (queued ones included).
    bool isPlaying() const;

    /// Advances by `seconds` and writes the pose. Update calls it with the frame's time.
    void Advance(float seconds);
    /// Writes the current pose without advancing.
    void Sample();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    AnimationState* Find(std::string_view name);
    const AnimationState* Find(std::string_view name) const;
    void Start(AnimationState& state);
    void RaiseEvents(AnimationState& state, float from, float to);
    std::string Owner() const;

    std::vector<std::unique_ptr<AnimationState>> _states;
    std::vector<std::string> _queue;
    AnimationPose::Rest _rest;
    AnimationPose _pose, _layer;  // reused every step: no allocation per frame
    std::vector<AnimationState*> _playingScratch;
    uint64_t _nextOrder = 0;
    bool _advancing = false;
};

}  // namespace engine
