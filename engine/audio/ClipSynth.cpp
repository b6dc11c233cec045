/*
 * Renders named sounds into sample buffers by evaluating a formula once per sample. A recipe sets
 * up its oscillators, filters and noise, then passes Render a function of time; those helpers step
 * one sample per call, so they rely on Render going through time in order, without gaps or
 * repeats. Build looks a name up in the recipe table, renders it, scales it to its peak, ramps the
 * ends of effects and wraps the result in a clip. Helper state lives inside a single recipe call,
 * so one build never influences the next.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>

namespace engine::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Short ramps at both ends so a clip never starts or stops with a click.
constexpr float kEdgeRampSeconds = 0.002f;

/// Deterministic white noise in [-1, 1].
class Noise {
  public:
    // Zero would stay zero through all the shifts below and give a constant, so it is replaced by
    // 1.
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on zero.
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t _state;
};

/// One-pole low-pass whose cutoff may change every sample.
class LowPass {
  public:
    float Process(float x, float cutoffHz) {
        // The share of the gap to the input that is closed per sample. A cutoff of 3500 Hz gives
        // about 0.39; a higher cutoff moves it toward 1, where the input passes unchanged, and a
        // cutoff of 0 freezes the output.
        const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
        _y += a * (x - _y);
        return _y;
    }

  private:
    float _y = 0.0f;
};

/// Low-pass minus a slower low-pass: a soft band around the two cutoffs.
class BandPass {
  public:
    float Process(float x, float lowHz, float highHz) {
        // Content below lowHz passes both filters and mostly cancels. Both must run on every
        // sample to keep their states in step.
        return _high.Process(x, highHz) - _low.Process(x, lowHz);
    }

  private:
    LowPass _low, _high;
};

// Falls to about 0.37 after `tau` seconds and to about 0.05 after three times that.
float Decay(float t, float tau) {
    return std::exp(-t / tau);
}
// Also used as a plain 0..1 progress value for pitch slides. With `seconds` at 0 it returns 1
// without dividing.
float Attack(float t, float seconds) {
    return t >= seconds ? 1.0f : t / seconds;
}
float Sine(float phase) {
    return std::sin(kTwoPi * phase);
}
float Saw(float phase) {
    // Phase counts cycles, not radians: 0.25 gives 0.5, 0.75 gives -0.5, and whole numbers give 0.
    return 2.0f * (phase - std::floor(phase + 0.5f));
}
// A square softened by its third harmonic only: bright but not harsh.
float SoftSquare(float phase) {
    return Sine(phase) + Sine(3.0f * phase) / 3.0f;
}
// Twelve semitones double the frequency: -24 is 110 Hz and 3 is about 523 Hz.
float NoteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

/// Fills `seconds` of samples from `f(t)`, keeping a running phase for swept oscillators.
std::vector<float> Render(float seconds, const std::function<float(float t)>& f) {
    const size_t count = static_cast<size_t>(seconds * kSampleRate);
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = f(static_cast<float>(i) / kSampleRate);
    return out;
}

/// Integrates a frequency that changes over time into a phase.
class Sweep {
  public:
    float Next(float hz) {
        // Adding up small steps lets the pitch change without a jump in the wave, which
        // multiplying a changing frequency by t would not do.
        _phase += hz / kSampleRate;
        // Keeping only the fraction holds the phase small, so float precision does not wear off in
        // long sounds.
        _phase -= std::floor(_phase);
        return _phase;
    }

  private:
    float _phase = 0.0f;
};

void Normalise(std::vector<float>& samples, float peak) {
    float current = 0.0f;
    for (float s : samples) current = std::max(current, std::fabs(s));
    // A silent buffer has no peak to scale from, and dividing by it would spoil every sample.
    if (current <= 0.0f) return;
    const float gain = peak / current;
    for (float& s : samples) s *= gain;
}

void RampEdges(std::vector<float>& samples) {
    // At most half the buffer, so the two ramps never overlap. At 44100 Hz the ramp is 88 samples,
    // and the very first and last samples become 0.
    const size_t ramp = std::min(samples.size() / 2, static_cast<size_t>(kEdgeRampSeconds * kSampleRate));
    for (size_t i = 0; i < ramp; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(ramp);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

// Mixes low-passed noise with a sine whose pitch falls to 60% over the whole length, so a 140 Hz
// thump ends near 84 Hz. Each part has its own decay.
std::vector<float> Gunshot(float seconds, float noiseTau, float cutoffHz, float thumpHz, float thumpTau,
                           uint32_t seed) {
    Noise noise(seed);
    LowPass lp;
    Sweep thump;
    return Render(seconds, [&](float t) {
        const float crack = lp.Process(noise.Next(), cutoffHz) * Decay(t, noiseTau);
        const float body =
            Sine(thump.Next(thumpHz * (1.0f - 0.4f * Attack(t, seconds)))) * Decay(t, thumpTau);
        return crack + 0.7f * body;
    });
}

std::vector<float> Rifle() {
    return Gunshot(0.16f, 0.025f, 3500.0f, 140.0f, 0.035f, 11);
}
std::vector<float> Minigun() {
    return Gunshot(0.07f, 0.010f, 6000.0f, 220.0f, 0.015f, 12);
}

std::vector<float> Sniper() {
    Noise noise(13);
    LowPass tail;
    Sweep boom;
    return Render(0.6f, [&](float t) {
        // Drawn once and shared, so the crack and the rumble are shaped from the same noise.
        const float n = noise.Next();
        const float crack = n * Decay(t, 0.004f);
        const float body = Sine(boom.Next(95.0f - 50.0f * Attack(t, 0.3f))) * Decay(t, 0.12f);
        const float rumble = tail.Process(n, 700.0f) * Decay(t, 0.2f) * 2.0f;
        return crack + body + rumble;
    });
}

std::vector<float> MissileLaunch() {
    Noise noise(14);
    BandPass whoosh;
    Sweep tone;
    return Render(0.7f, [&](float t) {
        const float env = Attack(t, 0.04f) * Decay(t, 0.25f);
        // The band climbs and widens, from 300-1500 Hz at the start to about 930-4300 Hz at 0.7 s.
        const float air = whoosh.Process(noise.Next(), 300.0f + 900.0f * t, 1500.0f + 4000.0f * t) * 3.0f;
        const float rise = Sine(tone.Next(220.0f + 500.0f * t)) * 0.3f;
        return (air + rise) * env;
    });
}

std::vector<float> Explosion() {
    Noise noise(15);
    LowPass lp;
    Sweep sub;
    return Render(1.3f, [&](float t) {
        const float rumble = lp.Process(noise.Next(), 200.0f + 2500.0f * Decay(t, 0.15f)) * 2.5f;
        const float low = Sine(sub.Next(60.0f - 25.0f * Attack(t, 0.8f))) * 0.8f;
        return (rumble + low) * Attack(t, 0.005f) * Decay(t, 0.35f);
    });
}

std::vector<float> Bite() {
    Noise noise(16);
    BandPass crunch;
    return Render(0.2f, [&](float t) {
        const float first = Decay(t, 0.015f);
        // The second crunch starts 75 ms in. Without the test, Decay would get a negative time and
        // start at about 42 instead of 0.
        const float second = t >= 0.075f ? Decay(t - 0.075f, 0.02f) : 0.0f;
        return crunch.Process(noise.Next(), 700.0f, 2500.0f) * (first + 0.8f * second) * 3.0f;
    });
}

std::vector<float> Groan() {
    Sweep voice;
    LowPass throat;
    Noise breath(17);
    const float seconds = 1.0f;
    return Render(seconds, [&](float t) {
        // An 85 Hz voice wavers by 6 Hz five times a second while sinking 15 Hz over the second.
        const float pitch = 85.0f + 6.0f * Sine(5.0f * t) - 15.0f * t;
        const float raw = Saw(voice.Next(pitch)) + 0.2f * breath.Next();
        const float env = Attack(t, 0.2f) * std::min(1.0f, (seconds - t) / 0.3f);
        return throat.Process(raw, 600.0f + 250.0f * Sine(1.5f * t)) * env;
    });
}

std::vector<float> Hit() {
    Noise noise(18);
    Sweep thud;
    return Render(0.1f, [&](float t) {
        // Slides from 190 Hz to 100 Hz over the 0.1 s; a clip longer than about 0.21 s would drive
        // this frequency below zero.
        return Sine(thud.Next(190.0f - 900.0f * t)) * Decay(t, 0.03f) +
               0.4f * noise.Next() * Decay(t, 0.004f);
    });
}

std::vector<float> UiClick() {
    return Render(0.045f, [](float t) { return Sine(2000.0f * t) * Decay(t, 0.008f); });
}

std::vector<float> CardReveal() {
    Sweep sweep, shimmer;
    return Render(0.4f, [&](float t) {
        const float hz = 500.0f + 2500.0f * t;
        const float env = Attack(t, 0.02f) * Decay(t, 0.15f);
        // The second tone lies slightly above the octave, so it drifts against the first instead
        // of locking to it.
        return (Sine(sweep.Next(hz)) + 0.3f * Sine(shimmer.Next(hz * 2.01f))) * env;
    });
}

/// Notes one after another, each `step` seconds apart and ringing with its own decay.
std::vector<float> Arpeggio(const std::vector<int>& notes, float step, float tau, float seconds, bool soft) {
    return Render(seconds, [&](float t) {
        float sum = 0.0f;
        for (size_t i = 0; i < notes.size(); ++i) {
            const float start = step * static_cast<float>(i);
            // Starts only grow with the index, so no later note can be sounding yet. Earlier notes
            // ring on and overlap; the sum may exceed 1, which Normalise corrects.
            if (t < start) break;
            const float local = t - start;
            const float phase = NoteHz(notes[i]) * local;
            sum += (soft ? Sine(phase) : SoftSquare(phase)) * Attack(local, 0.005f) * Decay(local, tau);
        }
        return sum;
    });
}

std::vector<float> LevelUp() {
    return Arpeggio({3, 7, 10, 15}, 0.12f, 0.25f, 0.9f, false);
}
std::vector<float> Coin() {
    return Arpeggio({14, 19}, 0.07f, 0.08f, 0.3f, true);
}
std::vector<float> Victory() {
    return Arpeggio({-9, -5, -2, 3, 7}, 0.14f, 0.6f, 1.8f, false);
}

std::vector<float> Defeat() {
    Sweep slide;
    std::vector<float> notes = Arpeggio({-2, -6, -9}, 0.3f, 0.35f, 1.8f, true);
    // Adds a layer one step after the third note, at 0.9 s. The sweep is first advanced there, so
    // its phase begins near 0 and the tone enters without a jump.
    for (size_t i = 0; i < notes.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        if (t < 0.9f) continue;
        // The last note sags a semitone and fades: a sinking end.
        const float local = t - 0.9f;
        notes[i] += 0.8f * Sine(slide.Next(NoteHz(-21) * (1.0f - 0.06f * local))) * Decay(local, 0.4f);
    }
    return notes;
}

/// Four bars of Am-F-C-G at 120 beats per minute: bass on each beat, a soft pad, a ticking hat.
/// Every voice starts and ends on bar lines, so the end joins the start without a click.
std::vector<float> MusicLoop() {
    constexpr float kBeat = 0.5f;
    constexpr int kBeatsPerBar = 4;
    constexpr std::array<std::array<int, 3>, 4> kChords{{{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}}};
    constexpr std::array<int, 4> kBass{-24, -28, -33, -26};
    const float seconds = kBeat * kBeatsPerBar * static_cast<float>(kChords.size());
    Noise hat(19);
    LowPass padFilter;
    return Render(seconds, [&](float t) {
        // Bars last 2 s, so t = 5 falls in bar 2, 1 s into it. The upper limit keeps a rounded-up
        // t from indexing past the last chord.
        const int bar =
            std::min(static_cast<int>(t / (kBeat * kBeatsPerBar)), static_cast<int>(kChords.size()) - 1);
        const float inBar = t - static_cast<float>(bar) * kBeat * kBeatsPerBar;
        const float inBeat = std::fmod(t, kBeat);
        const float barLength = kBeat * kBeatsPerBar;
        // The pad is silent at each bar line, which hides the jump in the waves when the chord
        // changes.
        const float padEnv = Attack(inBar, 0.3f) * std::min(1.0f, (barLength - inBar) / 0.3f);
        float pad = 0.0f;
        for (int note : kChords[static_cast<size_t>(bar)]) pad += Saw(NoteHz(note - 12) * t);
        // By the end of a beat the decay has only reached about 0.14, so the last 10 ms are faded
        // to 0 before the next note.
        const float bass = Sine(NoteHz(kBass[static_cast<size_t>(bar)]) * t) * Decay(inBeat, 0.25f) *
                           std::min(1.0f, (kBeat - inBeat) / 0.01f);
        // Shifted by half a beat, so the tick peaks 0.25 s after each bass note.
        const float offBeat = std::fmod(t + kBeat / 2.0f, kBeat);
        const float tick = hat.Next() * Decay(offBeat, 0.01f) * 0.15f;
        return 0.25f * padFilter.Process(pad, 900.0f) * padEnv + 0.8f * bass + tick;
    });
}

// Names a sound and the function that renders it on demand; `music` selects the lower peak and
// leaves the edges unramped.
struct Recipe {
    std::string_view name;
    std::vector<float> (*make)();
    bool music;
};

const std::vector<Recipe>& Recipes() {
    // Built on first use and kept. The names view string literals, so they stay valid, and the
    // table order is the order BuiltInNames reports.
    static const std::vector<Recipe> recipes{
        {"rifle_shot", Rifle, false},    {"minigun_shot", Minigun, false},
        {"sniper_shot", Sniper, false},  {"missile_launch", MissileLaunch, false},
        {"explosion", Explosion, false}, {"bite", Bite, false},
        {"zombie_groan", Groan, false},  {"hit", Hit, false},
        {"ui_click", UiClick, false},    {"card_reveal", CardReveal, false},
        {"level_up", LevelUp, false},    {"coin", Coin, false},
        {"victory", Victory, false},     {"defeat", Defeat, false},
        {"music_loop", MusicLoop, true},
    };
    return recipes;
}

}  // namespace

const std::vector<std::string_view>& BuiltInNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Recipe& r : Recipes()) out.push_back(r.name);
        return out;
    }();
    return names;
}

// Nothing is cached: each call renders the sound again.
AudioClipPtr Build(std::string_view name) {
    for (const Recipe& r : Recipes()) {
        if (r.name != name) continue;
        std::vector<float> samples = r.make();
        Normalise(samples, r.music ? kMusicPeak : kEffectPeak);
        // A ramp on music would dip to silence at every loop join. For effects it follows the
        // scaling, so the end samples stay at 0.
        if (!r.music) RampEdges(samples);
        return std::make_shared<const AudioClip>(std::string(name), kSampleRate, std::move(samples));
    }
    return nullptr;
}

}  // namespace engine::synth
