#pragma once
// Animation events on an animated object play their sounds through the shared AudioPlayer: events named
// "PlayAudio" (the event text names the clip) and "StopAudio" on an Animation or Animator beside it
// (added before this component).
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

class AnimatorAudioPlayer : public engine::Component {
  public:
    bool mute = false;

    void PlayAudio(const engine::AudioClipPtr& clip);
    /// For animation events, which name their clip.
    void PlayAudio(std::string_view clipName);
    void StopAudio();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnAnimationEvent(const engine::AnimationEvent& e);

    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::Animator> _animator;
};
