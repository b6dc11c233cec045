#pragma once
// The base of the smaller zombie sources of a level (area groups, trigger streams). StartAttacking is
// what a building's release or the path-progress schedule calls; the base does nothing. The protected
// helpers hold what every spawner does alike: find the vehicle, read the wave index, copy and load a
// zombie, and end its own zombies when it goes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/Damageable/IDamageable.h"

class Enemy;
struct DamageableTypeHolder;
struct EnemyData;

class EnemySpawner : public engine::Component {
  public:
    /// Walkable points are searched this far around a drawn spawn point.
    static constexpr float kSpawnSearchDistance = 10.0f;

    virtual void StartAttacking() {}

    /// Element 0 of the "Car" list, or nullptr (logged) when no vehicle is registered.
    static IDamageable* CarTarget(const DamageableTypeHolder* typeHolder);
    /// The wave manager's current wave index, 0 without one.
    static int CurrentWaveIndex();
    /// The nearest walkable point within kSpawnSearchDistance of `point`, else `point` itself.
    static engine::Vec3 NearestWalkable(const engine::Scene& scene, engine::Vec3 point);
    /// A copy of `kind` at `position` (no rotation) with the wave's health (multiplier 1) and damage
    /// loaded and, when given, its target.
    static Enemy& SpawnZombie(const EnemyData& kind, engine::Vec3 position, int waveIndex,
                              IDamageable* target, const DamageableTypeHolder* typeHolder);

  protected:
    /// Ends every zombie still listed, first to last, after dropping this spawner's handler from each.
    template <class T>
    void EndZombies(std::vector<DamageableRef>& zombies, void (T::*handler)(IDamageable*)) {
        while (!zombies.empty()) {
            const DamageableRef front = zombies.front();
            zombies.erase(zombies.begin());
            if (IDamageable* zombie = front.Get()) {
                zombie->DamageableDestroyedEvent.Remove(static_cast<T*>(this), handler);
                EndZombie(*zombie);
            }
        }
    }

  private:
    static void EndZombie(IDamageable& zombie);
};
