/*
 * Keeps the run's pool of skills and the record of those learned. LearnSkill feeds that record,
 * GetAvailableSkills puts it ahead of fresh candidates from the pool, and ResetSkills clears it.
 */
#include "game/Skills/SkillDataHolder.h"

#include <algorithm>

#include "game/Fernwick/Utilities/EnumerableExtension.h"

namespace {
bool Contains(const std::vector<SkillData*>& list, const SkillData* skill) {
    return std::find(list.begin(), list.end(), skill) != list.end();
}
}  // namespace

void SkillDataHolder::LearnSkill(SkillData& skillData, UpgradePackSlot& upgrade, engine::Vec3 point) {
    skillData.Learn(point, skillData, upgrade);
    std::vector<SkillData*>& learned = _learnedSkills[skillData.type];
    if (!Contains(learned, &skillData)) learned.push_back(&skillData);
    // Raised last, so listeners already find the skill in LearnedSkills.
    SkillLearnedEvent.Invoke(skillData);
}

std::vector<SkillData*> SkillDataHolder::GetAvailableSkills(int32_t level, SkillType skillType,
                                                            int32_t maxCount) const {
    std::vector<SkillData*> result = LearnedSkills(skillType);
    // With three learned and a maxCount of 3, only those three return; with two learned and four
    // other eligible skills, all six do. Learned skills stay in the result even at their maximum.
    if (static_cast<int64_t>(result.size()) >= maxCount) return result;

    std::vector<SkillData*> candidates;
    for (SkillData* skill : skillsData) {
        if (!skill->IsMax() && skill->IsUnlocked() && skill->appearLevel <= level &&
            skill->type == skillType) {
            candidates.push_back(skill);
        }
    }
    // Drawing one at a time without replacement is a uniform random order of the candidates; the
    // equipped weapon may sit in the pool twice, hence the check before appending.
    for (SkillData* skill : Fernwick::EnumerableExtension::Shuffle(std::move(candidates))) {
        if (!Contains(result, skill)) result.push_back(skill);
    }
    return result;
}

void SkillDataHolder::ResetSkills() {
    // Must run before the pool is restored, or skills added during the run would keep their
    // levels.
    for (SkillData* skill : skillsData) skill->Reset();
    skillsData = mainSkillsData;
    _learnedSkills.clear();
}

const std::vector<SkillData*>& SkillDataHolder::LearnedSkills(SkillType type) const {
    // Static, so the returned reference stays valid when the type has no entry.
    static const std::vector<SkillData*> kNone;
    const auto it = _learnedSkills.find(type);
    return it == _learnedSkills.end() ? kNone : it->second;
}

SkillBaseData* SkillDataHolder::EquippedSkill() const {
    for (SkillBaseData* base : skillsBaseData) {
        if (base->IsEquipped()) return base;
    }
    return nullptr;
}
