#include "game/Weapons/MissileLauncher/WeaponSound.h"

#include <unordered_map>

#include "engine/core/Time.h"

void WeaponSound::Play() const {
    if (!event) return;
    // Keyed by event, so every blade of a ring shares one limit.
    static std::unordered_map<const Fernwick::HyperAudioEvent*, double> lastPlay;
    const double now = engine::Time::unscaledTimeAsDouble();
    auto [it, fresh] = lastPlay.try_emplace(event, now);
    // A clock that went back belongs to a new engine: forget the old time.
    if (!fresh && now >= it->second && now - it->second < minInterval) return;
    it->second = now;
    event->PlayClip();
}
