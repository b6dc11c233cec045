#pragma once
// The level-up drone's template and the scene's drone spawner. The template copies the settings it is
// given; the type names must outlive every copy.
#include "engine/core/Core.h"
#include "game/InGameResource/Progression.h"

struct DamageableTypeHolder;
class LevelUPDroneSpawner;

inline constexpr const char* kLevelUpDroneName = "LevelUpDrone";
inline constexpr const char* kLevelUpDroneTag = "Damageable";

/// A drone: collider tagged "Damageable" (so weapons list it), body and cargo, a hidden smoke trail,
/// the crash clip, and the drone's damageable, health, movement and crash.
engine::Prefab LevelUpDronePrefab(const LevelUpDroneSettings& settings,
                                  const DamageableTypeHolder* typeHolder);

/// A "LevelUPDroneSpawner" object at the chapter's spawner position, with that chapter's waves (none
/// when `spawns` is null: it then brings no drone).
LevelUPDroneSpawner& BuildLevelUpDroneSpawner(engine::Scene& scene, const LevelUpDroneSettings& settings,
                                              const ChapterDroneSpawns* spawns,
                                              const DamageableTypeHolder* typeHolder);
