#pragma once
// The pooled sound-event player: one pool of sources per clip type, on child objects named after the
// type. At most one lives at a time; a second one removes its own object when created.
#include <map>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/Fernwick/Audio/AudioSourcePool.h"
#include "game/Fernwick/Audio/ClipType.h"

namespace Fernwick {
class AudioManager : public engine::Component {
  public:
    /// Half-extents (x, z) around the listener inside which positional sounds are heard.
    engine::Vec2 ListenerArea{30.0f, 30.0f};
    std::map<ClipType, engine::Ref<AudioSourcePool>> Sources;
    /// The scene's sound listener (its transform is where positional sounds are heard from).
    engine::Ref<engine::AudioListener> Listener;

    /// The live manager, or nullptr.
    static AudioManager* instance();

    /// The source now playing `targetClip`, or nullptr (nothing played) when no manager exists.
    static engine::AudioSource* PlayClip(const engine::AudioClipPtr& targetClip, ClipType clipType,
                                         float volume, bool loop);
    /// As PlayClip, but only when `position` lies within ListenerArea of the listener (always without one).
    static engine::AudioSource* PlayClipAt(const engine::AudioClipPtr& targetClip, ClipType clipType,
                                           float volume, bool loop, engine::Vec3 position);
    /// Stops a looping source and frees it for reuse; one-shots are left to finish.
    static void StopSource(ClipType type, engine::AudioSource& source);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    AudioSourcePool& PoolFor(ClipType type);
};
}  // namespace Fernwick
