#pragma once
// The barrel template a path segment's ExplosiveSpawner copies: Explosive, ExplosiveHealth (with its hit
// flash), ExplosiveDeath, a "Damageable" trigger cylinder, the intact and wrecked looks, and the blast
// ring and fire left behind. `types` must outlive the template.
#include "engine/core/Engine.h"

struct DamageableTypeHolder;
struct ExplosiveSettings;

engine::Prefab MakeExplosivePrefab(const ExplosiveSettings& settings, const DamageableTypeHolder* types);
