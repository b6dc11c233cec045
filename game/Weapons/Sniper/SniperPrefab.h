#pragma once
// The sniper's template and its aim marker's, assigned by the app to the sniper skill's skillObject.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/Weapons/WeaponSkillRefs.h"

struct SkillAssets;

inline constexpr const char* kSniperName = "Sniper";
inline constexpr const char* kSniperAimName = "SniperAim";

/// Where the sniper's aim marker goes: the touch controls' panel once it exists. Called when the sniper
/// first runs; nullptr (or an empty function) puts the marker on the scene's first canvas.
using SniperAimParent = std::function<engine::Transform*()>;

/// The marker: a ring on the UI with its show, hide and hit clips. `look` must outlive the template.
engine::Prefab MakeSniperAimPrefab(const SniperAimLook& look);
/// Data holder, gun body with launch clip and muzzle flash, attack area, bullet, sound and marker.
/// `skill` and `looks` are process-lifetime assets; the template points into both.
engine::Prefab MakeSniperPrefab(const WeaponSkillRefs& skill, const WeaponLooks& looks,
                                SniperAimParent aimParent = {});
/// The same with the sniper's refs taken from the loaded skills.
engine::Prefab MakeSniperPrefab(const SkillAssets& skills, const WeaponLooks& looks,
                                SniperAimParent aimParent = {});
