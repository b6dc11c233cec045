#pragma once
// Small chapters and doubles for the run-spine tests: straight path segments of a chosen length and
// speed, a damageable that does nothing but announce its end, and a scene with the run managers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/ChapterData/LoadedChapterData.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/IDamageable.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/WaveManager/PathTemplates.h"

#include "tests/support/EngineFixture.h"

namespace world_test {

/// A straight segment along +Z from `start`, `length` long, driven at `speed`.
inline std::shared_ptr<PathSegmentDefinition> StraightPath(std::string name, float length, float speed,
                                                           engine::Vec3 start = engine::Vec3(0.0f)) {
    auto definition = std::make_shared<PathSegmentDefinition>();
    definition->name = std::move(name);
    definition->speed = speed;
    definition->anchors = {start, start + engine::Vec3(0.0f, 0.0f, length)};
    return definition;
}

/// A chapter of `waves` straight segments (`length` at `speed`), each with the same camera offsets.
inline std::unique_ptr<LoadedChapterData> StraightChapter(int waves, float length, float speed,
                                                          std::vector<CameraOffsetChangeData> angles = {}) {
    auto chapter = std::make_unique<LoadedChapterData>();
    for (int i = 0; i < waves; ++i) {
        WaveData wave;
        wave.pathDefinition = StraightPath("wave" + std::to_string(i), length, speed);
        wave.path = MakePathTemplate(wave.pathDefinition);
        wave.cameraAngleManager = MakeCameraAngleTemplate("camera" + std::to_string(i), angles);
        wave.spawnData.maxSpawnCount = 100 + i;
        chapter->waveDatas.push_back(std::move(wave));
    }
    return chapter;
}

/// A damageable whose health lives elsewhere; DestroyDamageable only announces the end.
class FakeDamageable : public engine::Component, public IDamageable {
  public:
    explicit FakeDamageable(std::string type = "Building") : _type(std::move(type)) {}
    const std::string& DamageableType() const override { return _type; }
    engine::GameObject& SceneObject() override { return gameObject(); }
    engine::Transform& SceneNode() override { return transform(); }
    engine::Transform& HitPoint() override { return transform(); }
    bool IsActive() const override { return active; }
    void TakeDamage(DamagePack& damage) override { TakeDamageEvent.Invoke(damage); }
    void DestroyDamageable() override { DamageableDestroyedEvent.Invoke(this); }

    bool active = true;

  private:
    std::string _type;
};

/// An engine with the events manager and the damageables registry awake in its scene. The assets
/// outlive the engine, as they outlive every scene in the game.
struct RunWorld {
    RunWorld() {
        engine::GameObject& managers = world.scene().CreateObject("Managers");
        managers.AddComponent<Fernwick::GameEventsManager>(events);
        managers.AddComponent<DamageablesManager>();
    }
    void Frames(int count) { world.Frames(count); }
    void Seconds(float seconds) { world.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::Scene& scene() { return world.scene(); }

    Fernwick::GameEventAssets events;
    DamageableTypeHolder types;
    testing_support::EngineFixture world;
};

}  // namespace world_test
