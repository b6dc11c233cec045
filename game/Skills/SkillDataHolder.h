#pragma once
// The run's skill registry: the pool of skills that may be offered and the skills learned so far. A
// process-lifetime data asset; its run state is cleared by ResetSkills at run end and scene teardown.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"

class SkillDataHolder {
  public:
    /// Raised at the end of LearnSkill with the learned skill.
    engine::Event<SkillData&> SkillLearnedEvent;
    /// The pool every run starts from (the equipped weapon is not in it; the weapon loader appends it).
    std::vector<SkillData*> mainSkillsData;
    /// The run's pool; starts as mainSkillsData.
    std::vector<SkillData*> skillsData;
    /// Every weapon's permanent layer; the weapon loader picks the equipped one from it.
    std::vector<SkillBaseData*> skillsBaseData;

    /// skillData.Learn(point, skillData, upgrade), records it as learned once per type, then raises
    /// SkillLearnedEvent. The caller has already raised `upgrade`'s level.
    void LearnSkill(SkillData& skillData, UpgradePackSlot& upgrade, engine::Vec3 point);
    /// The learned skills of `skillType` in learning order; if fewer than maxCount, followed by every
    /// eligible skill of skillsData (not IsMax, unlocked, appearLevel ≤ level, of the type) in random order
    /// (simulation stream). Not cut down to maxCount when the eligible ones follow.
    std::vector<SkillData*> GetAvailableSkills(int32_t level, SkillType skillType, int32_t maxCount) const;
    /// Resets every skill of skillsData, restores skillsData to mainSkillsData, forgets learned skills.
    void ResetSkills();

    /// The skills learned this run of `type`, in learning order (empty when none).
    const std::vector<SkillData*>& LearnedSkills(SkillType type) const;
    /// The equipped weapon's permanent layer (first of skillsBaseData whose IsEquipped), or nullptr.
    SkillBaseData* EquippedSkill() const;

  private:
    std::map<SkillType, std::vector<SkillData*>> _learnedSkills;
};
