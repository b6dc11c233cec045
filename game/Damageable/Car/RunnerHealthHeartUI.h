#pragma once
// One heart of the heart display. Starts out; Activate plays "GainHeath" and Deactivate "LostHeart",
// each only when the heart actually changes state.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RunnerHealthHeartUI : public engine::Component {
  public:
    static constexpr const char* kGainClip = "GainHeath";
    static constexpr const char* kLostClip = "LostHeart";

    /// Authored: plays kGainClip and kLostClip.
    engine::Ref<engine::Animation> anim;

    bool IsActive() const { return _isActive; }
    void Activate();
    void Deactivate();

  private:
    void Play(const char* clip);

    bool _isActive = false;
};
