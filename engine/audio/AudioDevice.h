#pragma once
// The process's sound output, opened once by the app. Sound never stops the game: when no device can be
// opened it falls back to SDL's "dummy" driver (samples are mixed and thrown away), and with no output
// at all every source call is a silent no-op that still keeps its state (isPlaying, time).
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

class Object;

/// The mixer's key for the voices of a sound source (or any object that plays).
uint64_t AudioOwnerKey(const Object& source);

enum class AudioOutput {
    Auto,   // the platform's device, else the dummy driver, else none
    Dummy,  // SDL's dummy driver: real mixing at real speed, no sound (tests)
    None,   // no output (headless runs)
};

struct AudioDeviceOptions {
    AudioOutput output = AudioOutput::Auto;
    int frequency = 44100;
    int bufferFrames = 1024;
    AudioMixerSettings mixer{};
};

class AudioDevice {
  public:
    /// Opens the output (closing any earlier one) and returns what is now open; never fails.
    static AudioOutput Open(const AudioDeviceOptions& options = {});
    /// Stops the output; playing voices end. Safe when nothing is open.
    static void Close();
    /// True while a device (real or dummy) pulls samples from the mixer.
    static bool HasOutput();
    /// SDL's name of the driver in use ("pulseaudio", "dummy", ...), empty without output.
    static const std::string& DriverName();
    /// The mixer of the open output, or nullptr without one. Valid until Close.
    static AudioMixer* Mixer();

    /// Scales everything; kept across Open/Close and without any output.
    static void SetMasterVolume(float volume);
    static float masterVolume();
    /// Scales one bus (sound effects, music); kept across Open/Close and without any output.
    static void SetBusVolume(AudioBus bus, float volume);
    static float busVolume(AudioBus bus);
    /// Puts every voice `source` starts from now on into `bus` (sources start in Effects). Music sources
    /// say so, so the music switch reaches them.
    static void AssignBus(const Object& source, AudioBus bus);
    /// The bus of the voices of the source with mixer key `owner`.
    static AudioBus BusOf(uint64_t owner);
    /// Forgets the bus of a source that is gone.
    static void ForgetBus(uint64_t owner);

    /// Hears every buffer the output sends to the speakers (interleaved stereo), on the audio thread: what
    /// the player would hear, for tests and meters. An empty function removes it.
    using OutputTap = std::function<void(std::span<const float>)>;
    static void SetOutputTap(OutputTap tap);
};

}  // namespace engine
