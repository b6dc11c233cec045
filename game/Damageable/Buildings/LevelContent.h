#pragma once
// What stands in a level besides scenery, built from the chapter's definitions: hittable buildings
// (the blocking barricades of path segments and the houses that let zombies out) and, per path segment,
// the dormant groups, zombie streams, sleepers and explosives with the progress schedule that wakes
// them. Every reference must outlive the scenes built after the call.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "game/ChapterData/LevelDefinition.h"

class Building;
class EnemyAssets;
struct DamageableTypeHolder;
class IDamageable;

/// Fills LevelContentBuilders::Current()'s buildObstacle, buildBuilding and buildPathContent. Call it
/// once at start-up, before the run scene is first built.
void InstallLevelContentBuilders(const EnemyAssets& enemies, const DamageableTypeHolder& types);

/// Makes `object` (already placed, with or without its box collider) a hittable building of `size` with
/// `health`: Building, BuildingHealth, its bar, its fall and both looks. `barricade` picks the striped
/// road-block look instead of a boarded-up house.
Building& BuildHittableBuilding(engine::GameObject& object, engine::Vec3 size, float health, bool barricade,
                                const DamageableTypeHolder* types);

/// Adds a house's zombie release to a hittable building: the approach volume, the release bar and a
/// stream spawner with the definition's kinds (unknown names are left out, logged).
void AddBuildingRelease(engine::GameObject& object, Building& building, const BuildingDefinition& definition,
                        const EnemyAssets& enemies, const DamageableTypeHolder* types);

/// The segment's zombies and explosives under `pathRoot` (which carries the PathData and its curve).
void BuildPathContent(engine::GameObject& pathRoot, const PathSegmentDefinition& definition,
                      const EnemyAssets& enemies, const DamageableTypeHolder* types);
