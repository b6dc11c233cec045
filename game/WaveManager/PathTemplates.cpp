/*
 * Turns a chapter's definitions into prefabs whose build functions assemble a wave's objects under
 * a root. For a path segment the curve comes first, then PathData with its pointer volume, then
 * stations, obstacles and hostage spawners as children of the root, and last whatever else a
 * builder adds. Kinds that belong to other parts of the game go through
 * LevelContentBuilders::Current(), looked up when the build function runs, and an unset or
 * declining builder leaves a plain fallback instead of failing.
 */
#include "game/WaveManager/PathTemplates.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "game/Stations/Station.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/WaveManager/CameraAngleManager.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveSeams.h"

namespace {
// The box is read in the parent's space, so a segment's contents move with its root. Only yaw is
// applied, which keeps boxes upright. The size is not applied here: callers pass it to the
// BoxCollider and the transform's scale stays as it is.
void Place(engine::GameObject& object, const LevelBox& box) {
    object.transform().SetLocalPosition(box.center);
    object.transform().SetLocalRotation(engine::Euler(0.0f, box.yaw, 0.0f));
}
}  // namespace

engine::Result<engine::BezierPath> BuildPathCurve(const PathSegmentDefinition& definition,
                                                  std::string_view where) {
    // Explicit control points win outright: anchors given beside them are ignored.
    if (!definition.controlPoints.empty()) {
        return engine::BezierPath::FromPoints(definition.controlPoints, false, where);
    }
    // 0 or 1 anchors give no stretch to travel, so they fail here; 2 are enough. The source name
    // is put in the message here because FromAnchors is not given it.
    if (definition.anchors.size() < 2) {
        return engine::Fail(std::string(where) + ": a path needs at least two anchors");
    }
    return engine::BezierPath::FromAnchors(definition.anchors, false);
}

engine::Prefab MakePathTemplate(std::shared_ptr<const PathSegmentDefinition> definition) {
    std::string name = "Path " + definition->name;
    // The build function holds its own shared_ptr to the definition, so it can run long after the
    // caller has let go of the chapter data.
    return engine::Prefab{
        name, [definition](engine::GameObject& root) {
            auto curve = BuildPathCurve(*definition, definition->name);
            // A PathCreator is added either way, so the reference PathData gets below always has a
            // component behind it.
            auto& creator = curve ? root.AddComponent<engine::PathCreator>(std::move(curve.value()))
                                  : root.AddComponent<engine::PathCreator>();
            auto& path = root.AddComponent<PathData>();
            path.pathCreator = engine::Ref<engine::PathCreator>(creator);
            path.speed = definition->speed;
            path.navMeshSurface = root.scene().FindService<engine::NavMeshWorld>();

            engine::GameObject& pointer = root.scene().CreateObject("ProgressPointer", &root.transform());
            auto& volume = pointer.AddComponent<engine::BoxCollider>(definition->triggerSize);
            // A trigger volume reports overlaps instead of pushing things away. It sits on the
            // pointer, so it travels along the curve with it.
            volume.SetTrigger(true);
            path.progressPointer = engine::Ref<engine::GameObject>(pointer);
            path.trigger = engine::Ref<SimpleTrigger>(pointer.AddComponent<SimpleTrigger>());

            LevelContentBuilders& builders = LevelContentBuilders::Current();
            for (size_t i = 0; i < definition->stations.size(); ++i) {
                const StationDefinition& station = definition->stations[i];
                engine::GameObject& object =
                    root.scene().CreateObject("Station " + std::to_string(i), &root.transform());
                Place(object, station.volume);
                object.SetTag(Station::kTag);
                object.AddComponent<engine::BoxCollider>(station.volume.size).SetTrigger(true);
                // Kind "Station" never reaches the builder. For another kind, a missing builder
                // and one that returns nullptr both end in a plain Station, so the tagged volume
                // is not left without its component.
                Station* made = station.kind != "Station" && builders.buildStation
                                    ? builders.buildStation(object, station)
                                    : nullptr;
                if (!made) object.AddComponent<Station>();
            }
            for (size_t i = 0; i < definition->obstacles.size(); ++i) {
                const ObstacleDefinition& obstacle = definition->obstacles[i];
                engine::GameObject& object =
                    root.scene().CreateObject("Obstacle " + std::to_string(i), &root.transform());
                Place(object, obstacle.volume);
                object.AddComponent<engine::BoxCollider>(obstacle.volume.size);
                IDamageable* building =
                    builders.buildObstacle ? builders.buildObstacle(object, obstacle) : nullptr;
                // A listed building holds up progress until it is destroyed. A placeholder has no
                // damageable that could fall, so it gets neither the tag nor a place in the list,
                // and the segment does not wait for it.
                if (building) {
                    object.SetTag(PathData::kObstacleTag);
                    path.obstacles.push_back(DamageableRef(building));
                } else {
                    engine::Log::Debug(
                        "Path '{}': obstacle {} ('{}') stands as a placeholder until buildings exist",
                        definition->name, i, obstacle.kind);
                }
            }
            for (size_t i = 0; i < definition->hostageSpawners.size(); ++i) {
                const HostageSpawnerDefinition& spawner = definition->hostageSpawners[i];
                engine::GameObject& object =
                    root.scene().CreateObject("HostageSpawner " + std::to_string(i), &root.transform());
                object.transform().SetLocalPosition(spawner.position);
                IHostageSpawner* made =
                    builders.buildHostageSpawner ? builders.buildHostageSpawner(object, spawner) : nullptr;
                // IHostageSpawner does not derive from Component, so this casts across to the
                // object's other base. It gives null for a null `made` too, so one test covers no
                // builder, a declined spawner and a spawner that is not a component.
                if (auto* component = dynamic_cast<engine::Component*>(made)) {
                    path.hostageSpawners.push_back(engine::Ref<engine::Component>(component));
                }
            }
            if (builders.buildPathContent) builders.buildPathContent(root, *definition);
            // Needs pathCreator and progressPointer, both set above.
            path.LoadPath();
        }};
}

engine::Prefab MakeCameraAngleTemplate(std::string name, std::vector<CameraOffsetChangeData> changes) {
    return engine::Prefab{std::move(name), [changes = std::move(changes)](engine::GameObject& root) {
                              // Each built object gets its own copy of the list; the capture stays
                              // intact for the next build.
                              root.AddComponent<CameraAngleManager>().cameraOffsetChanges = changes;
                          }};
}
