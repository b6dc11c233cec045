/*
 * Start turns each authored curve time into a world position, instantiates a holder there, hands
 * it a kind and records a reference to it. SpawnExplosive shares only that position, so the
 * explosive is placed even when the holder copy turns out unusable.
 */
#include "game/Hostages/HostageSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Hostages/HostageDataHolder.h"
#include "game/Hostages/HostageHolder.h"

void HostageSpawner::Start() {
    engine::PathCreator* curve = path.Get();
    if (!curve || !curve->HasPath() || !hostageDataHolder) {
        if (!spawnPoints.empty())
            engine::Log::Error("HostageSpawner '{}': no path or no hostage kinds; its {} hostages stay away",
                               gameObject().name(), spawnPoints.size());
        return;
    }
    for (float t : spawnPoints) {
        const engine::Vec3 at = curve->GetPointAtTime(t, engine::EndOfPathInstruction::Loop);
        HostageData* kind = hostageDataHolder->GetHostage();
        engine::GameObject& copy = engine::Instantiate(hostageHolder, at, engine::IdentityQuat());
        SpawnExplosive(at);
        auto* holder = copy.GetComponent<HostageHolder>();
        if (!holder) {
            engine::Log::Error("HostageSpawner '{}': the holder template has no HostageHolder",
                               gameObject().name());
            // Leaves _holders shorter than spawnPoints, so an index into one need not match the
            // other.
            continue;
        }
        holder->LoadHostage(*kind);
        _holders.emplace_back(*holder);
    }
}

void HostageSpawner::SpawnExplosive(engine::Vec3 at) {
    if (!explosive) return;
    // The upper bound is inclusive, hence 359: 360 would repeat 0 and give that direction a double
    // chance.
    const int degrees = engine::Random::Sim().RangeInclusive(0, 359);
    const engine::Vec3 side = engine::Euler(0.0f, static_cast<float>(degrees), 0.0f) * engine::kForward;
    engine::Instantiate(explosive, at + side * explosiveDistance, engine::IdentityQuat());
}
