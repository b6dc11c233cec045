#pragma once
// The game's sounds, built from oscillators, noise and envelopes so no audio files ship. Each recipe is
// deterministic (a fixed noise seed), so a clip is bit-identical from run to run.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

inline constexpr int kSampleRate = 44100;
/// Loudest sample of an effect after normalising; leaves headroom for the mixer.
inline constexpr float kEffectPeak = 0.8f;
/// The music sits well under the effects.
inline constexpr float kMusicPeak = 0.5f;

/// Names of every built-in clip, in a stable order.
const std::vector<std::string_view>& BuiltInNames();
/// Synthesizes the built-in clip `name`; nullptr for a name that has no recipe.
AudioClipPtr Build(std::string_view name);

}  // namespace engine::synth
