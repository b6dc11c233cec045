/*
 * Builds the hittable buildings, zombie spawners and explosives of a path segment from their
 * definitions. InstallLevelContentBuilders stores three callbacks in
 * LevelContentBuilders::Current(), and each fills an object its caller supplies. The obstacle and
 * building callbacks share BuildHittableBuilding, which ties health, bar and death to one
 * Building; the building callback then adds the optional zombie release. The path callback makes
 * the spawners and gathers those with a start time into one sorted schedule for ZombieSpawnerData.
 * Materials and effect templates come from one shared set, while meshes are made to fit each size.
 */
#include "game/Damageable/Buildings/LevelContent.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/Buildings/Building.h"
#include "game/Damageable/Buildings/BuildingHealth.h"
#include "game/Damageable/Buildings/BuildingHealthUI.h"
#include "game/Damageable/Buildings/BuildingPart.h"
#include "game/Damageable/Buildings/BuildingZombieSpawner.h"
#include "game/Damageable/Buildings/WorldFillBar.h"
#include "game/Damageable/Buildings/buildingDeath.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/Zombie/AreaEnemySpawner.h"
#include "game/Damageable/Enemies/Zombie/SingleZombieSpawner.h"
#include "game/Damageable/Enemies/Zombie/TriggerEnemySpawner.h"
#include "game/Damageable/Enemies/Zombie/ZombieSpawnerData.h"
#include "game/Damageable/Explosives/BurstEffect.h"
#include "game/Damageable/Explosives/ExplosiveSpawner.h"
#include "game/Damageable/Explosives/ExplosiveTemplate.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveSeams.h"

namespace {
// Hittable like everything else (shots on their way strike it); never chosen as a target, as a building is
// never active.
constexpr const char* kBuildingTag = "Damageable";
constexpr float kBarWidth = 4.0f;
constexpr float kBarHeight = 0.35f;
// Height of the health bar above the building's top; the release bar sits another 0.6 higher.
constexpr float kBarGap = 1.0f;

engine::Mat4 At(engine::Vec3 position) {
    return glm::translate(engine::Mat4(1.0f), position);
}

// Shared by every building of the process: they differ only in size, so meshes are made per building
// but materials and effect templates once.
struct SharedLook {
    // Mesh parts carry their own colours, so one white material serves barricades, houses and
    // ruins alike.
    std::shared_ptr<engine::Material> white = FlatMaterial("HittableBuilding", engine::Vec4(1.0f));
    std::shared_ptr<engine::Material> barBack =
        GlowMaterial("BarBack", engine::Vec4(0.08f, 0.08f, 0.1f, 0.85f));
    std::shared_ptr<engine::Material> healthFill =
        GlowMaterial("HealthFill", engine::Vec4(1.0f, 0.45f, 0.2f, 1.0f));
    std::shared_ptr<engine::Material> releaseFill =
        GlowMaterial("ReleaseFill", engine::Vec4(0.95f, 0.85f, 0.25f, 1.0f));
    engine::Prefab smoke = MakeBurstPrefab(
        "BuildingSmoke", {engine::Vec4(0.45f, 0.45f, 0.48f, 0.8f), 50, 2.5f, 1.2f, 2.5f, 1.5f});
    engine::Prefab blast =
        MakeBurstPrefab("BuildingBlast", {engine::Vec4(1.0f, 0.65f, 0.2f, 1.0f), 60, 8.0f, 0.7f, 0.6f, 0.0f});
};

const SharedLook& Look() {
    // A function-local static is made at the first call, so no material or template is created
    // during program start-up, only when a building needs one.
    static const SharedLook look;
    return look;
}

// A concrete road block with hazard stripes on both faces.
std::shared_ptr<engine::Mesh> BarricadeMesh(engine::Vec3 size) {
    std::vector<engine::Mesh::Part> parts;
    // The parts are placed around the origin, from -size/2 to +size/2, so the object's node has to
    // sit in the middle of the volume and not on the ground.
    parts.push_back({engine::Mesh::Box(size), engine::Mat4(1.0f), engine::Vec4(0.52f, 0.52f, 0.5f, 1.0f)});
    // Whole steps of 1.2 across the width, but at least two stripes so that both colours appear: a
    // width of 7 gives 5 stripes of 1.4, a width of 1 gives 2 of 0.5.
    const int stripes = std::max(2, static_cast<int>(size.x / 1.2f));
    const float w = size.x / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const engine::Vec4 color =
            i % 2 == 0 ? engine::Vec4(0.95f, 0.75f, 0.1f, 1.0f) : engine::Vec4(0.12f, 0.12f, 0.12f, 1.0f);
        // The half step moves from a stripe's edge to its centre: for a width of 7 the centres are
        // -2.8, -1.4, 0, 1.4 and 2.8.
        const float x = -0.5f * size.x + (static_cast<float>(i) + 0.5f) * w;
        for (float side : {-1.0f, 1.0f}) {
            // Centred 0.02 outside the block and 0.04 thick, the strip stands wholly in front of
            // the face, so the two do not fight for the same depth.
            parts.push_back({engine::Mesh::Box({w, size.y * 0.3f, 0.04f}),
                             At({x, size.y * 0.15f, side * (0.5f * size.z + 0.02f)}), color});
        }
    }
    return engine::Mesh::Combine(parts);
}

// A brick house with boarded windows and a red door: the ones zombies pour out of.
std::shared_ptr<engine::Mesh> HouseMesh(engine::Vec3 size) {
    std::vector<engine::Mesh::Part> parts;
    parts.push_back({engine::Mesh::Box(size), engine::Mat4(1.0f), engine::Vec4(0.5f, 0.3f, 0.24f, 1.0f)});
    const engine::Vec4 plank(0.42f, 0.33f, 0.2f, 1.0f);
    // One floor for each full 4 units of height and never less than one: a height of 10 gives 2.
    const int floors = std::max(1, static_cast<int>(size.y / 4.0f));
    for (int f = 0; f < floors; ++f) {
        // Puts the upper board 60% of the way up its floor: with a height of 10 and 2 floors, at
        // -2 and 3 from the centre.
        const float y = -0.5f * size.y + (static_cast<float>(f) + 0.6f) * size.y / static_cast<float>(floors);
        for (float side : {-1.0f, 1.0f}) {
            for (float x : {-0.25f * size.x, 0.25f * size.x}) {
                parts.push_back({engine::Mesh::Box({size.x * 0.18f, 0.35f, 0.08f}),
                                 At({x, y, side * (0.5f * size.z + 0.04f)}), plank});
                parts.push_back({engine::Mesh::Box({size.x * 0.18f, 0.35f, 0.08f}),
                                 At({x, y - 0.6f, side * (0.5f * size.z + 0.04f)}), plank});
            }
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        // The door keeps its size whatever the house measures; its centre is 1.3 above the base,
        // half its height, so it stands on the ground.
        parts.push_back({engine::Mesh::Box({1.6f, 2.6f, 0.1f}),
                         At({0.0f, -0.5f * size.y + 1.3f, side * (0.5f * size.z + 0.05f)}),
                         engine::Vec4(0.7f, 0.12f, 0.1f, 1.0f)});
    }
    return engine::Mesh::Combine(parts);
}

// What is left: a few low heaps.
std::shared_ptr<engine::Mesh> RuinMesh(engine::Vec3 size, bool barricade) {
    const engine::Vec4 dust =
        barricade ? engine::Vec4(0.45f, 0.45f, 0.43f, 1.0f) : engine::Vec4(0.38f, 0.26f, 0.22f, 1.0f);
    // A quarter of the building's height, capped so that tall houses leave low heaps too: 4 high
    // gives 1, 10 high gives 1.5. The tallest heap is 1.6 times this.
    const float h = std::min(size.y * 0.25f, 1.5f);
    // Each heap's centre is raised from here by half its own height (0.5h, 0.8h and 0.65h for
    // heights of h, 1.6h and 1.3h), so all three rest on the base.
    const float floor = -0.5f * size.y;
    return engine::Mesh::Combine({
        {engine::Mesh::Box({size.x * 0.9f, h, size.z * 0.8f}), At({0.0f, floor + h * 0.5f, 0.0f}), dust},
        {engine::Mesh::Box({size.x * 0.35f, h * 1.6f, size.z * 0.4f}),
         At({-0.2f * size.x, floor + h * 0.8f, 0.1f * size.z}), dust * 0.85f},
        {engine::Mesh::Box({size.x * 0.25f, h * 1.3f, size.z * 0.3f}),
         At({0.25f * size.x, floor + h * 0.65f, -0.15f * size.z}), dust * 0.75f},
    });
}

// A bar over the building turned to the camera; returns its fill.
WorldFillBar& MakeBar(engine::Scene& scene, engine::GameObject& parent, const std::string& name, float height,
                      const std::shared_ptr<engine::Material>& fill) {
    engine::GameObject& bar = scene.CreateObject(name, &parent.transform());
    // The height counts from the parent's centre, so callers add half the building's height
    // themselves.
    bar.transform().SetLocalPosition({0.0f, height, 0.0f});
    WorldFillBar& fillBar = AddWorldFillBar(bar, kBarWidth, kBarHeight, Look().barBack, fill);
    return fillBar;
}

std::vector<const EnemyData*> Kinds(const EnemyAssets& enemies, const std::vector<std::string>& names,
                                    const std::string& where) {
    // Keeps the order and any repeats of `names`. Unknown names are skipped, so the result can be
    // empty, which callers take as a reason to build no spawner.
    std::vector<const EnemyData*> kinds;
    for (const std::string& name : names) {
        if (const EnemyData* kind = enemies.Find(name)) {
            kinds.push_back(kind);
        } else {
            engine::Log::Error("{}: zombie kind '{}' is not in enemies.json; it is left out", where, name);
        }
    }
    return kinds;
}

TriggerEnemySpawner* AddStream(engine::GameObject& object, const ZombieStreamDefinition& stream,
                               const EnemyAssets& enemies, const DamageableTypeHolder* types,
                               const std::string& where) {
    std::vector<const EnemyData*> kinds = Kinds(enemies, stream.enemyPrefab, where);
    // Null tells the caller that no spawner was added; the object it made stays in the scene,
    // unmoved and empty.
    if (kinds.empty()) return nullptr;
    object.transform().SetPosition(stream.position);
    auto& spawner = object.AddComponent<TriggerEnemySpawner>();
    spawner.typeHolder = types;
    spawner.enemyPrefab = std::move(kinds);
    spawner.spawnRate = stream.spawnRate;
    spawner.spawnCount = stream.spawnCount;
    spawner.spawnRange = stream.spawnRange;
    return &spawner;
}

engine::GameObject& AreaNode(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                             const LevelBox& box) {
    // The spawner is handed only this node, so the box's size travels as the node's scale. The
    // height is fixed at 0, whatever the box's centre says.
    engine::GameObject& node = scene.CreateObject(name, &parent);
    node.transform().SetPosition({box.center.x, 0.0f, box.center.z});
    node.transform().SetLocalScale(box.size);
    return node;
}
}  // namespace

Building& BuildHittableBuilding(engine::GameObject& object, engine::Vec3 size, float health, bool barricade,
                                const DamageableTypeHolder* types) {
    // `size` is the full extent of the volume and sets the meshes, a new collider and the bar's
    // height alike. The object must already be in a scene, since the children are created there.
    engine::Scene& scene = object.scene();
    // A tag the object already carries is kept, as other code may depend on it; only a missing or
    // default one is replaced.
    if (object.tag().empty() || object.tag() == "Untagged") object.SetTag(kBuildingTag);
    // A collider already on the object is used as it is, without being resized. Either way `box`
    // is the one the death component gets below.
    engine::BoxCollider* box = object.GetComponent<engine::BoxCollider>();
    if (!box) box = &object.AddComponent<engine::BoxCollider>(size);

    engine::GameObject& complete = scene.CreateObject("Complete", &object.transform());
    complete.AddComponent<engine::MeshRenderer>(barricade ? BarricadeMesh(size) : HouseMesh(size),
                                                Look().white);
    // The intact and ruined graphics are both made up front as separate children, so no mesh has
    // to be built at the moment the building falls.
    engine::GameObject& ruin = scene.CreateObject("Destroyed", &object.transform());
    ruin.AddComponent<engine::MeshRenderer>(RuinMesh(size, barricade), Look().white);
    // No offset is set, so projectiles aim at the middle of the volume.
    engine::GameObject& hitPoint = scene.CreateObject("HitPoint", &object.transform());

    auto& building = object.AddComponent<Building>();
    building.typeHolder = types;
    building.hitPoint = engine::Ref<engine::GameObject>(hitPoint);
    // BuildingHealth::Start asserts on `building` and loads maxHealth, so both must be set before
    // its first run.
    auto& buildingHealth = object.AddComponent<BuildingHealth>();
    buildingHealth.building = engine::Ref<Building>(building);
    buildingHealth.maxHealth = health;

    WorldFillBar& bar = MakeBar(scene, object, "HealthBar", 0.5f * size.y + kBarGap, Look().healthFill);
    auto& ui = object.AddComponent<BuildingHealthUI>();
    ui.buildingHealth = engine::Ref<BuildingHealth>(buildingHealth);
    ui.canvasGroup = engine::Ref<engine::GameObject>(bar.gameObject());
    ui.filler = engine::Ref<WorldFillBar>(bar);

    auto& death = object.AddComponent<buildingDeath>();
    death.building = engine::Ref<Building>(building);
    death.buildingCollider = engine::Ref<engine::Collider>(static_cast<engine::Collider*>(box));
    death.deathParticle = Look().smoke;
    death.explosionParticle = Look().blast;
    death.completeGraphic = engine::Ref<engine::GameObject>(complete);
    death.destroyedGraphic = engine::Ref<engine::GameObject>(ruin);
    // BuildingHealthUI tests its references at each use, so a health change after the bar is gone
    // just goes unshown.
    death.destroyOnDeath = {engine::Ref<engine::GameObject>(bar.gameObject())};
    return building;
}

void AddBuildingRelease(engine::GameObject& object, Building& building, const BuildingDefinition& definition,
                        const EnemyAssets& enemies, const DamageableTypeHolder* types) {
    // Call this after BuildHittableBuilding: it needs the Building, and the buildingDeath made
    // there takes over the release bar below.
    if (!definition.release) return;
    const BuildingReleaseDefinition& release = *definition.release;
    engine::Scene& scene = object.scene();
    engine::GameObject& streamObject = scene.CreateObject("ZombieRelease", &object.transform());
    TriggerEnemySpawner* stream =
        AddStream(streamObject, release.stream, enemies, types, "Building '" + object.name() + "' release");
    // With no known zombie kind there is nothing to let out, so the volume, bar and timer are not
    // made either.
    if (!stream) return;

    engine::GameObject& approach = scene.CreateObject("Approach", &object.transform());
    // Centred on the building. As a trigger it reports what enters without blocking the vehicle.
    approach.AddComponent<engine::BoxCollider>(release.approachSize).SetTrigger(true);
    auto& trigger = approach.AddComponent<SimpleTrigger>();

    // Sits above the health bar so both can show at once: for a building 6 high they are at 4.6
    // and 4, and a bar height of 0.35 leaves a gap of 0.25.
    WorldFillBar& bar = MakeBar(scene, object, "ReleaseBar", 0.5f * definition.volume.size.y + kBarGap + 0.6f,
                                Look().releaseFill);
    auto& spawner = object.AddComponent<BuildingZombieSpawner>();
    spawner.building = engine::Ref<Building>(building);
    spawner.enemySpawner = engine::Ref<EnemySpawner>(static_cast<EnemySpawner*>(stream));
    spawner.trigger = engine::Ref<SimpleTrigger>(trigger);
    spawner.spawnDuration = release.spawnDuration;
    spawner.fillerImage = engine::Ref<WorldFillBar>(bar);
    // Lets the release bar go with the health bar when the building falls; the timer itself is
    // stopped by BuildingZombieSpawner through the destroyed event.
    if (auto* death = object.GetComponent<buildingDeath>())
        death->destroyOnDeath.push_back(engine::Ref<engine::GameObject>(bar.gameObject()));
}

void BuildPathContent(engine::GameObject& pathRoot, const PathSegmentDefinition& definition,
                      const EnemyAssets& enemies, const DamageableTypeHolder* types) {
    // PathCreator and PathData are looked up on pathRoot further down, so they have to be added
    // before this call. Everything built here becomes a child or component of pathRoot.
    engine::Scene& scene = pathRoot.scene();
    const std::string where = "Path '" + definition.name + "'";
    std::vector<SpawnerData> schedule;

    for (size_t i = 0; i < definition.areaGroups.size(); ++i) {
        const ZombieAreaGroupDefinition& group = definition.areaGroups[i];
        std::vector<const EnemyData*> kinds = Kinds(enemies, group.enemyPrefab, where);
        // A skipped group leaves a gap in the numbering, so "AreaGroup 2" still matches entry 2 of
        // the definition.
        if (kinds.empty()) continue;
        engine::GameObject& object =
            scene.CreateObject("AreaGroup " + std::to_string(i), &pathRoot.transform());
        object.transform().SetPosition({group.area.center.x, 0.0f, group.area.center.z});
        object.transform().SetLocalRotation(engine::Euler(0.0f, group.area.yaw, 0.0f));
        // The object carries the area's place and yaw, while the size goes on a child alone, so
        // the scale does not reach the spawner's own node.
        auto& spawner = object.AddComponent<AreaEnemySpawner>();
        spawner.enemyCount = group.enemyCount;
        spawner.typeHolder = types;
        spawner.enemyPrefab = std::move(kinds);
        engine::GameObject& area = scene.CreateObject("SpawnArea", &object.transform());
        area.transform().SetLocalScale(group.area.size);
        spawner.spawnArea = engine::Ref<engine::GameObject>(area);
        // A negative time means the group is built but gets no schedule entry; 0 is a valid time
        // and is scheduled.
        if (group.alertAt >= 0.0f)
            schedule.push_back({group.alertAt, {}, {engine::Ref<EnemySpawner>(spawner)}});
    }
    for (size_t i = 0; i < definition.triggerSpawners.size(); ++i) {
        const ZombieStreamDefinition& stream = definition.triggerSpawners[i];
        engine::GameObject& object =
            scene.CreateObject("ZombieStream " + std::to_string(i), &pathRoot.transform());
        TriggerEnemySpawner* spawner = AddStream(object, stream, enemies, types, where);
        // Follows the same rule as alertAt above, with a null check because AddStream gives no
        // spawner when none of the kinds is known.
        if (spawner && stream.releaseAt >= 0.0f)
            schedule.push_back(
                {stream.releaseAt, {}, {engine::Ref<EnemySpawner>(static_cast<EnemySpawner*>(spawner))}});
    }
    for (size_t i = 0; i < definition.singleSpawners.size(); ++i) {
        const SleeperSpawnerDefinition& sleepers = definition.singleSpawners[i];
        std::vector<const EnemyData*> kinds = Kinds(enemies, sleepers.enemyPrefab, where);
        // Sleepers need a place as well as a kind, so a group with no areas is left out too.
        if (kinds.empty() || sleepers.spawnAreas.empty()) continue;
        engine::GameObject& object =
            scene.CreateObject("Sleepers " + std::to_string(i), &pathRoot.transform());
        auto& spawner = object.AddComponent<SingleZombieSpawner>();
        spawner.spawnCount = sleepers.spawnCount;
        spawner.enemyPrefab = std::move(kinds);
        spawner.typeHolder = types;
        spawner.triggerArea = MakeZombieTriggerAreaPrefab(sleepers.triggerSize);
        for (size_t a = 0; a < sleepers.spawnAreas.size(); ++a) {
            // AreaNode sets scene positions, so it does not matter that the parent object is never
            // moved to the areas.
            engine::GameObject& area =
                AreaNode(scene, object.transform(), "SpawnArea " + std::to_string(a), sleepers.spawnAreas[a]);
            spawner.spawnAreas.push_back(engine::Ref<engine::GameObject>(area));
        }
    }
    if (definition.explosiveCount > 0) {
        engine::GameObject& object = scene.CreateObject("Explosives", &pathRoot.transform());
        auto& spawner = object.AddComponent<ExplosiveSpawner>();
        spawner.path = engine::Ref<engine::PathCreator>(pathRoot.GetComponent<engine::PathCreator>());
        spawner.spawnCount = definition.explosiveCount;
        spawner.explosive = MakeExplosivePrefab(enemies.explosive, types);
    }
    if (!schedule.empty()) {
        // The entries were added by type, not by time. Equal times keep the order they were added
        // in: a group at 5 with streams at 2 and 5 becomes stream 2, group 5, stream 5.
        std::stable_sort(schedule.begin(), schedule.end(), [](const SpawnerData& a, const SpawnerData& b) {
            return a.triggerTime < b.triggerTime;
        });
        // A segment with no timed spawner gets no ZombieSpawnerData at all. The list is moved in
        // before LoadPathData, so the component is complete by the time it is given the path.
        auto& data = pathRoot.AddComponent<ZombieSpawnerData>();
        data.spawners = std::move(schedule);
        if (auto* path = pathRoot.GetComponent<PathData>()) data.LoadPathData(*path);
    }
}

void InstallLevelContentBuilders(const EnemyAssets& enemies, const DamageableTypeHolder& types) {
    // The callbacks keep plain pointers to `enemies` and `types`, and the buildings they make keep
    // the latter, so both must outlive them. Calling this again replaces all three callbacks.
    LevelContentBuilders& builders = LevelContentBuilders::Current();
    const EnemyAssets* assets = &enemies;
    const DamageableTypeHolder* typeHolder = &types;
    builders.buildObstacle = [typeHolder](engine::GameObject& object,
                                          const ObstacleDefinition& obstacle) -> IDamageable* {
        Building& building =
            BuildHittableBuilding(object, obstacle.volume.size, obstacle.health, true, typeHolder);
        // Zombies go round a standing barricade; the path takes the cut out again once it has fallen.
        object.AddComponent<engine::NavMeshObstacle>(obstacle.volume.size);
        // The barricade's own object carries the path's obstacle tag; stray shots strike it by this face.
        // Weapons never aim at it (a building is never active), yet shots at the crowd behind it bring
        // it down soon enough.
        engine::GameObject& face = object.scene().CreateObject("HitFace", &object.transform());
        face.SetTag(kBuildingTag);
        auto& faceCollider = face.AddComponent<engine::BoxCollider>(obstacle.volume.size);
        // A trigger, so the face takes hits without adding a second solid body over the
        // barricade's own collider.
        faceCollider.SetTrigger(true);
        face.AddComponent<BuildingPart>().building = engine::Ref<Building>(building);
        // buildingDeath is given only the barricade's own collider, so the face has to be switched
        // off here or the ruin would go on taking hits. The lambda holds a Ref and checks it when
        // called, as the face may be gone by then; switching it off twice changes nothing.
        building.DamageableDestroyedEvent.Add(
            [faceRef =
                 engine::Ref<engine::Collider>(static_cast<engine::Collider*>(&faceCollider))](IDamageable*) {
                if (engine::Collider* collider = faceRef.Get()) collider->SetEnabled(false);
            });
        return &building;
    };
    builders.buildBuilding = [assets, typeHolder](engine::GameObject& object,
                                                  const BuildingDefinition& definition) {
        // A building without health is not hittable: the object is left as it came, and false
        // tells the caller so.
        if (definition.health <= 0.0f) return false;
        Building& building =
            BuildHittableBuilding(object, definition.volume.size, definition.health, false, typeHolder);
        AddBuildingRelease(object, building, definition, *assets, typeHolder);
        return true;
    };
    builders.buildPathContent = [assets, typeHolder](engine::GameObject& root,
                                                     const PathSegmentDefinition& definition) {
        // The definition is read during the call; the lambda itself holds just the two pointers.
        BuildPathContent(root, definition, *assets, typeHolder);
    };
}
