#pragma once
// Sources of one clip type, reused once they finish. Grows as needed and never shrinks.
#include <deque>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"

namespace Fernwick {
class AudioSourcePool : public engine::Component {
  public:
    std::vector<engine::Ref<engine::AudioSource>> AllSource;
    std::deque<engine::Ref<engine::AudioSource>> EmptySources;
    /// The mix group of the pool's sources (the music pool's are music).
    engine::AudioBus bus = engine::AudioBus::Effects;

    /// Plays `clip` on a free source (reclaiming finished ones first) and returns that source.
    engine::AudioSource& Play(const engine::AudioClipPtr& clip, float Volume, bool loop);
    /// Queues `source` as free unless it is queued already.
    void Release(engine::AudioSource& source);

  private:
    bool IsQueued(const engine::AudioSource& source) const;
};
}  // namespace Fernwick
