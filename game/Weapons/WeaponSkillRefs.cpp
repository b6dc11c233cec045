/*
 * Builds a weapon's asset refs by looking its base data up by holder name; where assertions are
 * compiled out, an unknown name yields null skill pointers but still the talents.
 */
#include "game/Weapons/WeaponSkillRefs.h"

#include <cassert>

#include "engine/core/Log.h"
#include "game/Skills/SkillLoader.h"

WeaponSkillRefs SkillRefsFor(const SkillAssets& skills, std::string_view holderName) {
    SkillBaseData* base = skills.FindBaseForHolder(holderName);
    if (!base) engine::Log::Error("No skill in skills.json is read by the data holder '{}'", holderName);
    assert(base && "SkillRefsFor: skills.json must hold a weapon for this data holder");
    return WeaponSkillRefs{base ? base->skillData : nullptr, base, skills.talentTreeData};
}
