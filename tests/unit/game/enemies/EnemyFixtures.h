#pragma once
// A run scene for zombie tests: events, the damageables registry, chapter progress, the kill counter,
// an optional baked floor, a stand-in vehicle and a zombie kind built in code. Assets and the store
// outlive the engine, as they outlive every scene in the game.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/IDamageable.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/Qorv/QDataCollector/QDataManager.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace enemy_test {

/// A damageable whose health lives elsewhere; counts what reaches it.
class FakeTarget : public engine::Component, public IDamageable {
  public:
    explicit FakeTarget(std::string type = "Car") : _type(std::move(type)) {}
    const std::string& DamageableType() const override { return _type; }
    engine::GameObject& SceneObject() override { return gameObject(); }
    engine::Transform& SceneNode() override { return transform(); }
    engine::Transform& HitPoint() override { return transform(); }
    bool IsActive() const override { return true; }
    void TakeDamage(DamagePack& damage) override {
        ++hits;
        total += damage.Damage;
        TakeDamageEvent.Invoke(damage);
    }
    void DestroyDamageable() override { DamageableDestroyedEvent.Invoke(this); }

    int hits = 0;
    float total = 0.0f;

  private:
    std::string _type;
};

/// A walker that trails on the navigation mesh; tests change what they need before MakeKind.
inline std::unique_ptr<EnemyKind> WalkerKind(std::string name = "walker") {
    auto kind = std::make_unique<EnemyKind>();
    kind->data.name = std::move(name);
    kind->data.baseHealth = 100.0f;
    kind->data.baseDamage = 4.0f;
    kind->speed = 3.0f;
    kind->attackSpeed = 1.0f;
    kind->attackRange = 2.0f;
    return kind;
}

struct ZombieWorld {
    ZombieWorld() {
        killCounter.prefKey = "kills";
        engine::GameObject& managers = world.scene().CreateObject("Managers");
        managers.AddComponent<Fernwick::GameEventsManager>(events);
        managers.AddComponent<Fernwick::GameResourceManager>(&resources.cash, &resources.levelNumber);
        managers.AddComponent<DamageablesManager>();
        managers.AddComponent<QDataManager>().killCounter = &killCounter;
    }

    void Frames(int count) { world.Frames(count); }
    void Seconds(float seconds) { world.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::Scene& scene() { return world.scene(); }

    /// A flat walkable floor `size` across, centred on the origin.
    void BakeFloor(float size = 60.0f) {
        engine::NavBuildInput input;
        input.AddGroundRect(engine::Vec3(0.0f), engine::Vec2(size, size));
        auto baked = scene().Service<engine::NavMeshWorld>().Build(input);
        ASSERT_TRUE(baked.ok()) << baked.error();
    }

    /// The vehicle stand-in, registered as element 0 of the "Car" list.
    FakeTarget& MakeCar(engine::Vec3 at) {
        engine::GameObject& object = scene().CreateObject("Car");
        object.transform().SetPosition(at);
        auto& car = object.AddComponent<FakeTarget>("Car");
        DamageablesManager::Instance()->AddDamageable(&car);
        return car;
    }

    /// Adds `kind` to the assets and gives it its template.
    EnemyKind& AddKind(std::unique_ptr<EnemyKind> kind) {
        kind->data.enemy = MakeZombieTemplate(*kind, assets);
        assets.kinds.push_back(std::move(kind));
        return *assets.kinds.back();
    }

    /// A copy of `kind` at `at`, loaded the way spawners load it.
    Enemy& Spawn(const EnemyKind& kind, engine::Vec3 at, IDamageable* target, float health, float damage) {
        engine::GameObject& copy = engine::Instantiate(kind.data.enemy, at, glm::identity<engine::Quat>());
        Enemy& enemy = *copy.GetComponent<Enemy>();
        if (target) enemy.LoadTarget(target);
        enemy.LoadHealth(health);
        enemy.LoadDamage(damage);
        return enemy;
    }

    testing_support::TempStore store;
    Fernwick::GameEventAssets events;
    Fernwick::GameResourceAssets resources;
    KillCounter killCounter;
    DamageableTypeHolder types;
    EnemyAssets assets;
    testing_support::EngineFixture world;
};

}  // namespace enemy_test
