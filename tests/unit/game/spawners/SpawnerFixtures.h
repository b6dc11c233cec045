#pragma once
// The zombie test world plus what the spawner tests share: a vehicle stand-in with a collider tagged
// "Car" that volumes meet, a hit of a given damage, and a guard that leaves the level builders empty.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "game/Damageable/DamagePack.h"
#include "game/WaveManager/WaveSeams.h"

#include "tests/unit/game/enemies/EnemyFixtures.h"

namespace spawner_test {

using enemy_test::FakeTarget;

/// A car with its box (2 x 1.6 x 4) that contact volumes see, registered as element 0 of "Car".
inline FakeTarget& MakeCollidingCar(enemy_test::ZombieWorld& run, engine::Vec3 at) {
    FakeTarget& car = run.MakeCar(at);
    car.gameObject().SetTag("Car");
    car.gameObject()
        .AddComponent<engine::BoxCollider>(engine::Vec3(2.0f, 1.6f, 4.0f))
        .SetCenter({0.0f, 0.8f, 0.0f});
    return car;
}

inline void Hit(IDamageable& target, float damage) {
    DamagePack pack;
    pack.Damage = damage;
    target.TakeDamage(pack);
}

/// Empties the process-wide level builders before and after a test that installs them.
struct BuildersGuard {
    BuildersGuard() { LevelContentBuilders::Current() = {}; }
    ~BuildersGuard() { LevelContentBuilders::Current() = {}; }
};

}  // namespace spawner_test
