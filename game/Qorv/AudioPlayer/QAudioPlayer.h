#pragma once
// Plays its clip through the scene's QAduioPlayerManager each time it is enabled, when playOnAwake.
#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

class QAudioPlayer : public engine::Component {
  public:
    /// Minimum seconds between two plays of the same clip.
    static constexpr float kPlayRate = 0.1f;

    bool playOnAwake = false;
    engine::AudioClipPtr clip;
    float volume = 1.0f;

  protected:
    void OnEnable() override;
};
