/*
 * AllSource remembers each source the pool created, and EmptySources queues those free to use.
 * Play refills the queue by scanning for sources that have stopped, so a finished sound needs no
 * callback.
 */
#include "game/Fernwick/Audio/AudioSourcePool.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace Fernwick {

bool AudioSourcePool::IsQueued(const engine::AudioSource& source) const {
    return std::any_of(EmptySources.begin(), EmptySources.end(),
                       [&](const auto& queued) { return queued.Get() == &source; });
}

void AudioSourcePool::Release(engine::AudioSource& source) {
    // A source queued twice could be handed to two sounds, the second cutting off the first.
    if (!IsQueued(source)) EmptySources.emplace_back(source);
}

engine::AudioSource& AudioSourcePool::Play(const engine::AudioClipPtr& clip, float Volume, bool loop) {
    for (const auto& ref : AllSource)
        if (auto* source = ref.Get(); source && !source->isPlaying()) Release(*source);
    // Sources destroyed with their object cannot be handed out.
    std::erase_if(EmptySources, [](const auto& ref) { return ref.IsEmpty(); });
    // Three overlapping sounds create three sources; a fourth sound reuses one if any has finished
    // by then.
    if (EmptySources.empty()) {
        auto& added = gameObject().AddComponent<engine::AudioSource>();
        engine::AudioDevice::AssignBus(added, bus);
        AllSource.emplace_back(added);
        EmptySources.emplace_back(added);
    }
    auto& source = *EmptySources.front().Get();
    EmptySources.pop_front();
    // A reused source still carries its previous sound's settings, so all three are overwritten
    // before it plays.
    source.SetVolume(Volume);
    source.SetClip(clip);
    source.SetLoop(loop);
    source.Play();
    return source;
}

}  // namespace Fernwick
