/*
 * Builds the Runner's health from all three stat sources, while its two regeneration values each
 * come from a single one.
 */
#include "game/Skills/DataHolders/RunnerSkillDataLoader.h"

float RunnerSkillDataLoader::GetHealth() const {
    return Talent("Health") + Base("Health") + Slot("Health");
}

float RunnerSkillDataLoader::GetHealthRegen() const {
    return Base("HealthRegen");
}

float RunnerSkillDataLoader::HealthRegenCooldown() const {
    return Talent("HealthRegen");
}
