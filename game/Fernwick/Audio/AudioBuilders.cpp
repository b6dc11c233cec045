/*
 * Creates the scene's sound object and copies the authored music settings and listener area into
 * its components.
 */
#include "game/Fernwick/Audio/AudioBuilders.h"

#include "game/Fernwick/Audio/AudioManager.h"
#include "game/Qorv/AudioPlayer/AudioPlayer.h"
#include "game/Qorv/AudioPlayer/QAduioPlayerManager.h"

namespace Fernwick {
engine::GameObject& BuildAudioManagers(engine::Scene& scene, const AudioAssets& assets) {
    auto& root = scene.CreateObject("Audio");
    auto& manager = root.AddComponent<QAduioPlayerManager>();
    manager.backgroundMusic = assets.backgroundMusic;
    manager.backgroundMusicVolume = assets.musicVolume;
    manager.backgroundMusicPlayRate = assets.musicPlayRate;
    root.AddComponent<AudioPlayer>();
    // A second AudioManager destroys its whole object when it wakes, which would take the other
    // two players on this object with it.
    auto& pooled = root.AddComponent<AudioManager>();
    pooled.ListenerArea = assets.listenerArea;
    return root;
}
}  // namespace Fernwick
