/*
 * Turns named animation events into calls on the shared AudioPlayer. Awake hooks one handler to
 * the Animation and the Animator found on this object, the handler chooses play or stop by the
 * event's name, and OnDestroy unhooks it from both.
 */
#include "game/Qorv/AudioPlayer/AnimatorAudioPlayer.h"

#include "engine/audio/AudioClips.h"
#include "game/Qorv/AudioPlayer/AudioPlayer.h"

void AnimatorAudioPlayer::PlayAudio(const engine::AudioClipPtr& clip) {
    // The flag is read at the moment of play, so setting it does not cut off a sound already
    // started; StopAudio works regardless of it.
    if (!mute) AudioPlayer::Play(clip);
}

void AnimatorAudioPlayer::PlayAudio(std::string_view clipName) {
    if (!mute) AudioPlayer::Play(engine::AudioClips::Get(clipName));
}

void AnimatorAudioPlayer::StopAudio() {
    AudioPlayer::Stop();
}

void AnimatorAudioPlayer::Awake() {
    if (auto* a = GetComponent<engine::Animation>()) {
        _animation = a;
        a->animationEvent.Add(this, &AnimatorAudioPlayer::OnAnimationEvent);
    }
    if (auto* a = GetComponent<engine::Animator>()) {
        _animator = a;
        a->animationEvent.Add(this, &AnimatorAudioPlayer::OnAnimationEvent);
    }
}

void AnimatorAudioPlayer::OnDestroy() {
    if (auto* a = _animation.Get()) a->animationEvent.Remove(this, &AnimatorAudioPlayer::OnAnimationEvent);
    if (auto* a = _animator.Get()) a->animationEvent.Remove(this, &AnimatorAudioPlayer::OnAnimationEvent);
}

void AnimatorAudioPlayer::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.name == "PlayAudio") {
        PlayAudio(std::string_view(e.text));
    } else if (e.name == "StopAudio") {
        StopAudio();
    }
}
