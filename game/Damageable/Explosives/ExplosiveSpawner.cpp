/*
 * Places explosives along a path at Start and keeps a list of those still standing. Each one's
 * destroyed event takes it off that list, and the wave's unload event sets off whatever remains.
 * Both subscriptions are undone in OnDestroy, so no event calls a spawner that is gone.
 */
#include "game/Damageable/Explosives/ExplosiveSpawner.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Damageable/Explosives/Explosive.h"
#include "game/WaveManager/WaveManager.h"

void ExplosiveSpawner::Start() {
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->UnLoadWaveEvent.Add(this, &ExplosiveSpawner::OnUnloadWave);
        _waveManager = engine::Ref<WaveManager>(waves);
    }
    engine::PathCreator* curve = path.Get();
    // Without a usable path nothing is spawned, and a later unload finds an empty list.
    if (!curve || !curve->HasPath()) return;
    engine::RandomStream& random = engine::Random::Sim();
    for (int i = 0; i < spawnCount; ++i) {
        const float t = random.Range(0.0f, 1.0f);
        const engine::Vec3 point = curve->GetPointAtTime(t, engine::EndOfPathInstruction::Loop);
        const engine::Vec3 r = random.InsideUnitSphere();
        // Only x and z are scattered, and the height stays the curve's: r of (0.5, 0.9, -0.2)
        // moves the point by 1.5 in x and -0.6 in z.
        const engine::Vec3 at(point.x + r.x * kSideScatter, point.y, point.z + r.z * kSideScatter);
        engine::GameObject& copy = engine::Instantiate(explosive, at, glm::identity<engine::Quat>());
        auto* made = copy.GetComponent<Explosive>();
        assert(made && "ExplosiveSpawner: the explosive template must carry an Explosive at its root");
        _explosives.push_back(DamageableRef(made));
        made->DamageableDestroyedEvent.Add(this, &ExplosiveSpawner::OnExplosiveDestroyed);
    }
}

void ExplosiveSpawner::OnDestroy() {
    StopListening();
    for (const DamageableRef& ref : _explosives) {
        if (IDamageable* d = ref.Get())
            d->DamageableDestroyedEvent.Remove(this, &ExplosiveSpawner::OnExplosiveDestroyed);
    }
}

void ExplosiveSpawner::StopListening() {
    if (WaveManager* waves = _waveManager.Get())
        waves->UnLoadWaveEvent.Remove(this, &ExplosiveSpawner::OnUnloadWave);
    _waveManager = {};
}

void ExplosiveSpawner::OnExplosiveDestroyed(IDamageable* damageable) {
    // The list entry is matched by identity and may already be gone, in which case nothing is
    // erased.
    damageable->DamageableDestroyedEvent.Remove(this, &ExplosiveSpawner::OnExplosiveDestroyed);
    auto it = std::find_if(_explosives.begin(), _explosives.end(),
                           [damageable](const DamageableRef& entry) { return entry.Is(damageable); });
    if (it != _explosives.end()) _explosives.erase(it);
}

void ExplosiveSpawner::OnUnloadWave() {
    StopListening();
    // The front is read anew on every turn because one explosion can set off others in the list,
    // and their events erase entries while this loop runs. An iterator or index held across
    // DestroyDamageable could go stale.
    while (!_explosives.empty()) {
        IDamageable* front = _explosives.front().Get();
        if (!front) {
            _explosives.erase(_explosives.begin());
            continue;
        }
        // Unsubscribed and erased here, before the explosion, so OnExplosiveDestroyed is not
        // called for this one.
        front->DamageableDestroyedEvent.Remove(this, &ExplosiveSpawner::OnExplosiveDestroyed);
        _explosives.erase(_explosives.begin());
        // This path goes round ExplosiveHealth, so the flag is cleared here; a chained blast then
        // skips this barrel instead of ending it twice.
        if (auto* barrel = dynamic_cast<Explosive*>(front)) barrel->CanExplode = false;
        front->DestroyDamageable();
    }
}
