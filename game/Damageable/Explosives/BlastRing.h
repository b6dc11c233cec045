#pragma once
// What an explosion leaves for a moment: the blast ring grows to its full size and goes, and the phone
// shakes three medium pulses 0.05 s apart. It lives apart from the explosive (which is gone at the end of
// its frame) so that the ring and the pulses play out.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class BlastRing : public engine::Component {
  public:
    static constexpr int kPulses = 3;
    static constexpr float kPulseGap = 0.05f;

    /// Game seconds the ring takes to reach its size, and how long it stays after.
    float growDuration = 0.2f;
    float holdDuration = 0.25f;

    /// Starts growing to `diameter` and the pulses.
    void Play(float diameter);
    int PulsesPlayed() const { return _pulses; }

  private:
    engine::Routine Grow(float diameter);
    engine::Routine Pulses();

    int _pulses = 0;
};
