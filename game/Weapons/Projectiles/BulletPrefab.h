#pragma once
// The hitscan bullet's template: a RaycastProjectile with its tracer line and its three effects.
#include "engine/core/Engine.h"
#include "game/Weapons/WeaponLooks.h"

/// "Bullet": tracer and effects from `look`, which must outlive the template (a WeaponLooks member).
engine::Prefab MakeRaycastBulletPrefab(const BulletLook& look);
