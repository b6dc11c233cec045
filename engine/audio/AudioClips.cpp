/*
 * Keeps one process-wide table of shared clips, which the first function to touch it fills with
 * the synthesized built-ins. Lookups return shared pointers, so replacing an entry leaves the old
 * clip alive for whoever still holds it.
 */
#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <cassert>
#include <map>

#include <fmt/format.h>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The transparent std::less<> lets find take a string_view without building a std::string.
std::map<std::string, AudioClipPtr, std::less<>>& Table() {
    static std::map<std::string, AudioClipPtr, std::less<>> table = [] {
        std::map<std::string, AudioClipPtr, std::less<>> built;
        for (std::string_view name : synth::BuiltInNames())
            built.emplace(std::string(name), synth::Build(name));
        return built;
    }();
    return table;
}

}  // namespace

AudioClipPtr AudioClips::Get(std::string_view name) {
    AudioClipPtr clip = Find(name);
    if (!clip) Log::Error("AudioClips: no clip '{}' (known: {})", name, fmt::join(Names(), ", "));
    return clip;
}

AudioClipPtr AudioClips::Find(std::string_view name) {
    auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

bool AudioClips::Has(std::string_view name) {
    return Find(name) != nullptr;
}

void AudioClips::Register(AudioClipPtr clip) {
    assert(clip && "AudioClips::Register: pass a clip, not nullptr");
    // std::move is only a cast here; the pointer is emptied inside the assignment, after
    // clip->name() has been read.
    Table()[clip->name()] = std::move(clip);
}

void AudioClips::Preload() {
    (void)Table();
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : Table()) out.push_back(name);
    return out;
}

}  // namespace engine
