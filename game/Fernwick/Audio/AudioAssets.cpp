/*
 * LoadAudio walks the JSON once, copying the settings first and then building one event object per
 * entry. Faults are recorded on the readers instead of returned at once, so the code relies on a
 * fault noted through a child reader showing in root.Ok() and root.Finish(). Finish is the last
 * gate: after a fault the partly filled assets are dropped and only the error is returned.
 */
#include "game/Fernwick/Audio/AudioAssets.h"

#include <set>
#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/content/Reader.h"

namespace Fernwick {
namespace {

constexpr const char* kAudioFile = "audio.json";

engine::AudioClipPtr ReadClip(const engine::content::Reader& r) {
    const auto name = r.As<std::string>();
    // A value that is not a string has already been recorded as a fault, so the lookup is skipped
    // and no second message about an unknown clip is added.
    if (!r.Ok()) return nullptr;
    auto clip = engine::AudioClips::Find(name);
    if (!clip) (void)r.Fail("the name of a known clip, got '" + name + "'");
    return clip;
}

// Element 0 becomes x and element 1 becomes y: [0.5, 0.8] gives a minimum of 0.5 and a maximum of
// 0.8 when read as a volume range.
engine::Vec2 ReadPair(const engine::content::Reader& r) {
    return {r.At(0).As<float>(), r.At(1).As<float>()};
}

// `clips` must not be empty, because the single-clip kinds take its front. A kind other than the
// three compared here yields a simple event.
std::unique_ptr<HyperAudioEvent> MakeEvent(const std::string& kind, std::vector<engine::AudioClipPtr> clips) {
    if (kind == "random") {
        auto e = std::make_unique<HyperAudioEvent_Random>();
        e->clips = std::move(clips);
        return e;
    }
    if (kind == "sequenced") {
        auto e = std::make_unique<HyperAudioEvent_Sequenced>();
        e->clips = std::move(clips);
        return e;
    }
    if (kind == "loop") {
        auto e = std::make_unique<HyperAudioEvent_loop>();
        e->clip = clips.front();
        return e;
    }
    auto e = std::make_unique<HyperAudioEvent_Simple>();
    e->clip = clips.front();
    return e;
}

}  // namespace

HyperAudioEvent* AudioAssets::FindEvent(std::string_view name) const {
    // LoadAudio rejects repeated names, so the first match is the only one.
    for (const auto& e : events)
        if (e->name == name) return e.get();
    return nullptr;
}

engine::Result<std::unique_ptr<AudioAssets>> LoadAudio(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kAudioFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kAudioFile, document.value());

    auto assets = std::make_unique<AudioAssets>();
    const auto music = root.Child("music");
    assets->backgroundMusic = ReadClip(music.Child("backgroundMusic"));
    assets->musicVolume = music.Require<float>("volume");
    assets->musicPlayRate = music.Require<float>("playRate");
    assets->soundEffectPlayRate = root.Child("soundEffects").Require<float>("playRate");
    assets->listenerArea = ReadPair(root.Child("listenerArea"));

    const auto drawer = root.Child("settingsDrawer");
    SettingsDrawerArt& art = assets->settingsDrawer;
    art.slideSeconds = drawer.Require<float>("slideSeconds");
    const auto sprites = drawer.Child("sprites");
    // Pairs each JSON key with the field it fills; a new sprite needs a row here as well as its
    // field.
    const std::pair<const char*, std::string*> spriteFields[] = {
        {"gear", &art.gear},       {"vibrateOn", &art.vibrateOn}, {"vibrateOff", &art.vibrateOff},
        {"soundOn", &art.soundOn}, {"soundOff", &art.soundOff},   {"mute", &art.mute},
        {"unMute", &art.unMute},
    };
    for (const auto& [key, field] : spriteFields) *field = sprites.Require<std::string>(key);

    std::set<std::string> names;
    for (const auto& item : root.Child("events").Items()) {
        const auto name = item.Require<std::string>("name");
        const auto kind = item.Require<std::string>("kind");
        std::vector<engine::AudioClipPtr> clips;
        for (const auto& clipName : item.Child("clips").Items()) clips.push_back(ReadClip(clipName));
        const auto volumes = item.Child("volumeRange");
        const engine::Vec2 range = ReadPair(volumes);
        // Has to come before MakeEvent, which reads the first clip, and before the checks below,
        // which would otherwise judge values that failed to read.
        if (!item.Ok() || clips.empty()) continue;
        // Equal ends are allowed: [0.5, 0.5] is a fixed volume, while [0.9, 0.5] is a fault.
        if (range.x > range.y) (void)volumes.Fail("a minimum volume no larger than the maximum");
        if ((kind == "simple" || kind == "loop") && clips.size() != 1)
            (void)item.Child("clips").Fail("exactly one clip for a '" + kind + "' event");
        // insert reports false in `second` when the name is already in the set.
        if (!names.insert(name).second)
            (void)item.Child("name").Fail("a name no other event uses, '" + name + "'");
        // Once a fault is recorded the whole result will be discarded, so no further event is
        // built.
        if (!root.Ok()) continue;
        auto event = MakeEvent(kind, std::move(clips));
        event->name = name;
        // A missing clipType counts as "sfx", and only the exact text "music" selects the music
        // type.
        event->clipType =
            item.Optional<std::string>("clipType", "sfx") == "music" ? ClipType::music : ClipType::sfx;
        event->volumeRange = range;
        assets->events.push_back(std::move(event));
    }

    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return assets;
}
}  // namespace Fernwick
