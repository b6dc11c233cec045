#pragma once
// The hand-aimed gun's template: the gun body under the helicopter with its spinning, glowing barrel,
// muzzle flash, shells and reload smoke, wired to the aim point of the touch controls.
#include "engine/core/Core.h"
#include "game/Weapons/WeaponSkillRefs.h"

struct HelicopterAssets;
struct WeaponLooks;

inline constexpr const char* kMiniGunName = "MiniGun";

engine::Prefab MakeMiniGunPrefab(const WeaponSkillRefs& skill, HelicopterAssets& assets,
                                 const WeaponLooks& looks);
