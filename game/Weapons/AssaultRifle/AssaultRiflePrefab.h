#pragma once
// The assault rifle's template, assigned by the app to the rifle skill's skillObject.
#include "engine/core/Engine.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/Weapons/WeaponSkillRefs.h"

struct SkillAssets;

inline constexpr const char* kAssaultRifleName = "AssaultRifle";

/// Data holder, gun body with recoil clip and muzzle flash, attack area, bullet and sound, from `looks`.
/// `skill` and `looks` are process-lifetime assets; the template points into both.
engine::Prefab MakeAssaultRiflePrefab(const WeaponSkillRefs& skill, const WeaponLooks& looks);
/// The same with the rifle's refs taken from the loaded skills (its data holder's weapon).
engine::Prefab MakeAssaultRiflePrefab(const SkillAssets& skills, const WeaponLooks& looks);
