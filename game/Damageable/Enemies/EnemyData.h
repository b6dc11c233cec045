#pragma once
// One kind of zombie: the template a spawner copies and the numbers from which it computes the health and
// damage of each copy. A process-lifetime asset (owned by EnemyAssets).
#include <string>

#include "engine/core/Engine.h"

struct EnemyData {
    /// The kind's name as plans refer to it ("walker").
    std::string name;
    /// The zombie template to copy.
    engine::Prefab enemy;
    float baseHealth = 0.0f;
    float healthPerWorld = 0.0f;
    float healthPerRound = 0.0f;
    float baseDamage = 0.0f;
    float damagePerWorld = 0.0f;
    float damagePerRound = 0.0f;
    /// In-run experience a kill of this kind grants.
    float experience = 0.0f;

    /// (baseHealth + healthPerWorld * chapter progress) * (healthPerRound * roundIndex + 1) * multiplier,
    /// chapter progress read from Cash at the call (0 when no resource manager bound it yet).
    float CalculateHealth(int roundIndex, float multiplier) const;
    /// (baseDamage + damagePerWorld * chapter progress) * (damagePerRound * roundIndex + 1).
    float CalculateDamage(int roundIndex) const;

    /// The formulas with the chapter progress given.
    float CalculateHealth(int roundIndex, float multiplier, int chapterProgress) const;
    float CalculateDamage(int roundIndex, int chapterProgress) const;
};
