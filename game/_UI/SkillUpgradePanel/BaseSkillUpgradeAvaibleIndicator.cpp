/*
 * Counts the weapons whose next level costs no more than the currency held, and drives a badge
 * object and a number from that count. Start subscribes to the currency and to each weapon's level
 * event, then evaluates once; later events lead back to Evaluate, which recounts from scratch.
 * OnDestroy takes the same subscriptions off again.
 */
#include "game/_UI/SkillUpgradePanel/BaseSkillUpgradeAvaibleIndicator.h"

#include "engine/core/TextFormat.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Skills/BaseSkillDataHolder.h"

int BaseSkillUpgradeAvaibleIndicator::CountAffordable(const BaseSkillDataHolder& holder, float amount) {
    int n = 0;
    for (const SkillBaseData* skill : holder.skillsBaseData) {
        // The comparison is inclusive: with 100 held, costs of 80, 100 and 120 give a count of 2.
        // Null entries are skipped.
        if (skill && skill->NextUpgradeCost() <= amount) ++n;
    }
    return n;
}

void BaseSkillUpgradeAvaibleIndicator::Start() {
    if (!upgradeResource) return;
    upgradeResource->ValueChangedEvent.Add(this, &BaseSkillUpgradeAvaibleIndicator::Evaluate);
    _subscribed = true;
    if (skillDataHolder) {
        for (SkillBaseData* skill : skillDataHolder->skillsBaseData) {
            if (skill) skill->LevelChangeEvent.Add(this, &BaseSkillUpgradeAvaibleIndicator::OnLevelChanged);
        }
    }
    Evaluate(upgradeResource->Value());
}

void BaseSkillUpgradeAvaibleIndicator::OnDestroy() {
    // _subscribed is set only once Start is past its null check, so a component destroyed before
    // that removes nothing.
    if (_subscribed && upgradeResource)
        upgradeResource->ValueChangedEvent.Remove(this, &BaseSkillUpgradeAvaibleIndicator::Evaluate);
    if (_subscribed && skillDataHolder) {
        for (SkillBaseData* skill : skillDataHolder->skillsBaseData) {
            if (skill)
                skill->LevelChangeEvent.Remove(this, &BaseSkillUpgradeAvaibleIndicator::OnLevelChanged);
        }
    }
    _subscribed = false;
}

void BaseSkillUpgradeAvaibleIndicator::OnLevelChanged(int32_t) {
    if (upgradeResource) Evaluate(upgradeResource->Value());
}

void BaseSkillUpgradeAvaibleIndicator::Evaluate(float amount) {
    _count = skillDataHolder ? CountAffordable(*skillDataHolder, amount) : 0;
    if (engine::GameObject* badge = indicator.Get()) badge->SetActive(_count > 0);
    if (engine::ui::Text* text = txtCount.Get()) text->text = engine::Format("{0}", _count);
}
