#include "game/Skills/SkillUpgradePack.h"

namespace {
// C++ integer division and remainder truncate toward zero, as the step rule wants; a divisor of 0 is
// defined here as "no steps" (the quotient) and "L itself" (the remainder) instead of a crash.
int32_t CappedLevel(const SkillUpgradePack& pack, int32_t level) {
    return (pack.haveMax && level > pack.maxLevel) ? pack.maxLevel : level;
}
}  // namespace

float SkillUpgradePack::GetValue(int32_t level) const {
    const int32_t capped = CappedLevel(*this, level);
    const int32_t steps = upgradeEachLevel == 0 ? 0 : capped / upgradeEachLevel;
    return baseValue + valuePerLevel * static_cast<float>(steps);
}

bool SkillUpgradePack::CanUpgrade(int32_t level) const {
    const int32_t capped = CappedLevel(*this, level);
    const int32_t remainder = upgradeEachLevel == 0 ? capped : capped % upgradeEachLevel;
    return remainder == 0;
}
