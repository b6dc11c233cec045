#pragma once
// A sound held in memory as mono float PCM. Clips are immutable once made and shared by every source
// that plays them; hold them through std::shared_ptr<const AudioClip>.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return _name; }
    int frequency() const { return _sampleRate; }
    size_t sampleCount() const { return _samples.size(); }
    /// Seconds.
    float length() const;
    const std::vector<float>& samples() const { return _samples; }
    /// Largest absolute sample.
    float Peak() const;
    /// Root mean square over the whole clip (0 for silence).
    float Rms() const;

  private:
    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
