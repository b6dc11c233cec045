/*
 * Holds a clip's mono samples and works out its length and loudness by scanning them anew on each
 * call, so a caller that needs Peak or Rms often should keep the result.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)) {
    assert(_sampleRate > 0 && "AudioClip: the sample rate must be positive (e.g. 44100)");
}

float AudioClip::length() const {
    return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioClip::Rms() const {
    if (_samples.empty()) return 0.0f;
    double sum = 0.0;
    // Summing in double keeps small squares from vanishing in a long clip's total.
    for (float s : _samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(_samples.size())));
}

}  // namespace engine
