/*
 * Connects an AudioMixer to SDL_mixer's music hook and keeps the output's state in one static
 * object. Open closes any earlier output, tries drivers in turn and builds a mixer for the first
 * that works; from then on SDL's audio thread calls FillStream, which pulls samples from that
 * mixer and shows them to the tap. Volumes and bus assignments live in the static state, so they
 * can be set before Open and outlast Close.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

constexpr int kChannels = 2;

struct DeviceState {
    std::unique_ptr<AudioMixer> mixer;
    std::string driver;
    bool sdlAudio = false;  // we hold a reference on SDL's audio subsystem
    float master = 1.0f;
    std::array<float, kAudioBusCount> buses{1.0f, 1.0f};
    // Guards tap alone, which one thread may replace while the audio thread calls it.
    std::mutex tapMutex;
    std::unordered_map<uint64_t, AudioBus> owners;  // sources not in Effects (game thread only)
    AudioDevice::OutputTap tap;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

void SDLCALL FillStream(void*, Uint8* stream, int bytes) {
    AudioMixer* mixer = State().mixer.get();
    // A stereo float frame takes 8 bytes, so a request for 8192 bytes is 1024 frames.
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * kChannels);
    if (mixer) {
        mixer->Mix(reinterpret_cast<float*>(stream), frames);
    } else {
        std::fill_n(reinterpret_cast<float*>(stream), frames * kChannels, 0.0f);
    }
    // Held during the call, so once SetOutputTap returns the old tap is no longer running. A tap
    // must not call SetOutputTap itself: the mutex is not recursive.
    std::lock_guard lock(State().tapMutex);
    if (State().tap)
        State().tap(std::span<const float>(reinterpret_cast<const float*>(stream), frames * kChannels));
}

/// Tries one driver (nullptr: SDL's own choice); on success the mixer is hooked up.
bool TryOpen(const char* driver, const AudioDeviceOptions& options) {
    DeviceState& s = State();
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The hint is read during initialisation; resetting it afterwards keeps a forced driver from
    // sticking to a later Auto open.
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) {
        Log::Debug("Audio: driver {} unavailable: {}", driver ? driver : "(default)", SDL_GetError());
        return false;
    }
    // The mixer wants exactly this format; SDL converts for devices that differ.
    if (Mix_OpenAudioDevice(options.frequency, AUDIO_F32SYS, kChannels, options.bufferFrames, nullptr, 0) !=
        0) {
        Log::Debug("Audio: no device on driver {}: {}",
                   SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", Mix_GetError());
        // Gives back the reference taken above, so the next driver can be initialised from
        // scratch.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    AudioMixerSettings settings = options.mixer;
    // The opened format wins over any rate or channel count the caller put in options.mixer.
    settings.outputRate = options.frequency;
    settings.outputChannels = kChannels;
    s.mixer = std::make_unique<AudioMixer>(settings);
    // A new mixer knows nothing of volumes set earlier, so they are copied in before the first
    // buffer is mixed.
    s.mixer->SetMasterVolume(s.master);
    for (size_t bus = 0; bus < kAudioBusCount; ++bus)
        s.mixer->SetBusVolume(static_cast<AudioBus>(bus), s.buses[bus]);
    s.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    s.sdlAudio = true;
    // SDL_mixer's own channels are not needed, since the voices are mixed by AudioMixer.
    Mix_AllocateChannels(0);
    // Hooked last, so the audio thread first meets a fully set up mixer.
    Mix_HookMusic(FillStream, nullptr);
    return true;
}

}  // namespace

AudioOutput AudioDevice::Open(const AudioDeviceOptions& options) {
    Close();
    switch (options.output) {
        case AudioOutput::None:
            Log::Info("Audio: no output (sounds keep their state silently)");
            return AudioOutput::None;
        case AudioOutput::Auto:
            if (TryOpen(nullptr, options)) {
                Log::Info("Audio: playing through '{}'", State().driver);
                return AudioOutput::Auto;
            }
            Log::Warn("Audio: no sound device; continuing without sound");
            [[fallthrough]];
        case AudioOutput::Dummy:
            if (TryOpen("dummy", options)) {
                Log::Info("Audio: mixing on SDL's dummy driver (no sound is heard)");
                return AudioOutput::Dummy;
            }
            Log::Warn("Audio: even the dummy driver failed ({}); sounds keep their state silently",
                      SDL_GetError());
            return AudioOutput::None;
    }
    return AudioOutput::None;
}

void AudioDevice::Close() {
    DeviceState& s = State();
    // Set only by a successful TryOpen, so a second Close does not release SDL's subsystem twice.
    if (!s.sdlAudio) return;
    // The order matters: the callback is unhooked and the device closed before the mixer is
    // destroyed, or FillStream could mix through a freed pointer.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.mixer.reset();
    s.driver.clear();
    s.sdlAudio = false;
}

bool AudioDevice::HasOutput() {
    return State().mixer != nullptr;
}

const std::string& AudioDevice::DriverName() {
    return State().driver;
}

AudioMixer* AudioDevice::Mixer() {
    return State().mixer.get();
}

void AudioDevice::SetMasterVolume(float volume) {
    DeviceState& s = State();
    s.master = std::clamp(volume, 0.0f, 1.0f);
    if (s.mixer) s.mixer->SetMasterVolume(s.master);
}

float AudioDevice::masterVolume() {
    return State().master;
}

void AudioDevice::SetBusVolume(AudioBus bus, float volume) {
    DeviceState& s = State();
    s.buses[static_cast<size_t>(bus)] = std::clamp(volume, 0.0f, 1.0f);
    if (s.mixer) s.mixer->SetBusVolume(bus, s.buses[static_cast<size_t>(bus)]);
}

float AudioDevice::busVolume(AudioBus bus) {
    return State().buses[static_cast<size_t>(bus)];
}

uint64_t AudioOwnerKey(const Object& source) {
    const ObjectId id = source.Id();
    // Index 3 with generation 2 gives 0x0000000300000002, so an object that reuses an index under
    // a new generation gets a different key.
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

void AudioDevice::AssignBus(const Object& source, AudioBus bus) {
    const uint64_t owner = AudioOwnerKey(source);
    // Effects is what BusOf answers for an unknown owner, so it is stored as the absence of an
    // entry.
    if (bus == AudioBus::Effects) {
        State().owners.erase(owner);
    } else {
        State().owners[owner] = bus;
    }
}

AudioBus AudioDevice::BusOf(uint64_t owner) {
    const auto& owners = State().owners;
    const auto found = owners.find(owner);
    return found == owners.end() ? AudioBus::Effects : found->second;
}

void AudioDevice::ForgetBus(uint64_t owner) {
    State().owners.erase(owner);
}

void AudioDevice::SetOutputTap(OutputTap tap) {
    DeviceState& s = State();
    std::lock_guard lock(s.tapMutex);
    s.tap = std::move(tap);
}

}  // namespace engine
