#pragma once
// The authored sound settings and sound-event assets, read from content/audio.json.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"
#include "game/Fernwick/Audio/HyperAudioEvent.h"
#include "game/Fernwick/Setting/SettingsDrawerBuilder.h"

namespace Fernwick {
/// Lives for the whole process; components hold plain pointers to its events.
struct AudioAssets {
    engine::AudioClipPtr backgroundMusic;
    float musicVolume = 0.23f;
    float musicPlayRate = 0.1f;
    float soundEffectPlayRate = 0.1f;
    engine::Vec2 listenerArea{30.0f, 30.0f};
    SettingsDrawerArt settingsDrawer;
    std::vector<std::unique_ptr<HyperAudioEvent>> events;

    /// The event called `name`, or nullptr.
    HyperAudioEvent* FindEvent(std::string_view name) const;
};

/// Loads "audio.json". Errors name the file, the JSON pointer and the fault (schema faults, a clip name
/// the engine does not know, a volume range whose minimum exceeds its maximum, a repeated event name).
engine::Result<std::unique_ptr<AudioAssets>> LoadAudio(engine::content::ContentRoot& content);
}  // namespace Fernwick
