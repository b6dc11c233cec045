/*
 * Scales a zombie's base health and damage linearly with chapter progress and with the round, then
 * multiplies the two results; the shorter overloads look up the progress and forward to the full
 * formulas.
 */
#include "game/Damageable/Enemies/EnemyData.h"

#include "game/Fernwick/GameResources/Cash.h"

namespace {
int ChapterProgress() {
    return Fernwick::Cash::ResourceObject() ? Fernwick::Cash::Value() : 0;
}
}  // namespace

float EnemyData::CalculateHealth(int roundIndex, float multiplier) const {
    return CalculateHealth(roundIndex, multiplier, ChapterProgress());
}

float EnemyData::CalculateDamage(int roundIndex) const {
    return CalculateDamage(roundIndex, ChapterProgress());
}

// With base 100, 20 per world, progress 2, 0.1 per round, round 3 and multiplier 1: 140 * 1.3 =
// 182.
float EnemyData::CalculateHealth(int roundIndex, float multiplier, int chapterProgress) const {
    return (baseHealth + healthPerWorld * static_cast<float>(chapterProgress)) *
           (healthPerRound * static_cast<float>(roundIndex) + 1.0f) * multiplier;
}

float EnemyData::CalculateDamage(int roundIndex, int chapterProgress) const {
    return (baseDamage + damagePerWorld * static_cast<float>(chapterProgress)) *
           (damagePerRound * static_cast<float>(roundIndex) + 1.0f);
}
