#pragma once
// Puts the weapon loader on the car: "WeaponHolder" and one "WeaponSpawnPoint <i>" child per authored
// mount, and the SkillWeaponLoader that fills them. Both assets must outlive the scene.
#include "engine/core/GameObject.h"

class SkillDataHolder;
struct WeaponLooks;
class SkillWeaponLoader;

/// Call while building the car (before the scene's first frame); the equipped weapon is mounted when
/// the loader first runs, and every skill learned later the moment it is learned.
SkillWeaponLoader& InstallWeaponLoader(engine::GameObject& car, SkillDataHolder& skills,
                                       const WeaponLooks& looks);
