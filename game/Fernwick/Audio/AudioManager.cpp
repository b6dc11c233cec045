/*
 * Static calls find the one live manager, pick the pool for the clip type and let it play the
 * sound; without a manager nothing plays. Pools are created on first use as child objects.
 * Positional calls add a distance test and then follow the same path.
 */
#include "game/Fernwick/Audio/AudioManager.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "game/Qorv/AudioPlayer/SoundSwitches.h"

namespace Fernwick {
namespace {
engine::Ref<AudioManager> g_instance;
}  // namespace

AudioManager* AudioManager::instance() {
    return g_instance.Get();
}

void AudioManager::Awake() {
    if (g_instance && g_instance.Get() != this) {
        // The early return leaves the first manager's registration untouched.
        engine::Destroy(gameObject());
        return;
    }
    g_instance = this;
    // With no current listener, one assigned beforehand is kept.
    if (auto* listener = engine::AudioListener::Current()) Listener = listener;
    Sources.clear();
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not unregister the surviving manager.
    if (g_instance.Get() == this) g_instance = nullptr;
}

AudioSourcePool& AudioManager::PoolFor(ClipType type) {
    // An entry whose pool has been destroyed counts as missing and is overwritten below.
    if (auto found = Sources.find(type); found != Sources.end() && found->second) return *found->second;
    auto& child = gameObject().scene().CreateObject(std::string(ClipTypeName(type)), &transform());
    auto& pool = child.AddComponent<AudioSourcePool>();
    // Must be set before the first Play, since the pool assigns the bus to a source only when it
    // creates that source.
    pool.bus = type == ClipType::music ? engine::AudioBus::Music : engine::AudioBus::Effects;
    Sources[type] = pool;
    return pool;
}

engine::AudioSource* AudioManager::PlayClip(const engine::AudioClipPtr& targetClip, ClipType clipType,
                                            float volume, bool loop) {
    auto* manager = instance();
    if (!manager || !targetClip) return nullptr;
    AudioSourcePool& pool = manager->PoolFor(clipType);
    // The saved volume of the kind scales every event, weapon shots included.
    return &pool.Play(targetClip, volume * SoundSwitches::SavedVolume(pool.bus), loop);
}

engine::AudioSource* AudioManager::PlayClipAt(const engine::AudioClipPtr& targetClip, ClipType clipType,
                                              float volume, bool loop, engine::Vec3 position) {
    auto* manager = instance();
    if (!manager) return nullptr;
    if (auto* listener = manager->Listener.Get()) {
        const engine::Vec3 offset = position - listener->transform().position();
        // A box test that ignores height; ListenerArea.y holds the z half-extent. With 30 by 30,
        // an offset of (30, 100, -30) is heard and one of 31 on x is not. It is made once, when
        // the sound starts.
        if (std::abs(offset.x) > manager->ListenerArea.x || std::abs(offset.z) > manager->ListenerArea.y)
            return nullptr;
    }
    return PlayClip(targetClip, clipType, volume, loop);
}

void AudioManager::StopSource(ClipType type, engine::AudioSource& source) {
    if (!source.loop()) return;
    // Comes before the manager lookup so that the loop falls silent even when no manager is left.
    source.Stop();
    auto* manager = instance();
    if (!manager) return;
    // `type` must be the one the source was played with, or it would join another pool's queue.
    // Using find avoids creating a pool just to stop a sound.
    if (auto found = manager->Sources.find(type); found != manager->Sources.end() && found->second)
        found->second->Release(source);
}

}  // namespace Fernwick
