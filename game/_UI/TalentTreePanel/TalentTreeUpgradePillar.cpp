/*
 * Links node purchases to a block of weapons that is sold as a whole. Each pillar counts its
 * nodes' purchases in a saved level and raises LevelChangedEvent, which makes the block choose its
 * background again. The block opens its pop-up only when its pillars are complete and it is not
 * yet bought; Buy then takes the price, unlocks the weapons and saves the bought flag. Both
 * classes read their state from the store on each query, so a value must be saved before its event
 * is raised.
 */
#include "game/_UI/TalentTreePanel/TalentTreeUpgradePillar.h"

#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Skills/SkillData.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"
#include "game/_UI/Transitions/ToastPanel.h"

int TalentTreeUpgradePillar::Level() const {
    return engine::Prefs::Store().GetInt(presKey, 0);
}

bool TalentTreeUpgradePillar::IsBlockComplete() const {
    const TalentTreeLockBlocke* block = lockBlock.Get();
    // A pillar with no block above it counts as unblocked.
    return !block || block->IsComplete();
}

void TalentTreeUpgradePillar::Start() {
    for (const auto& ref : upgrades) {
        if (TalentTreeUpgradeUI* node = ref.Get())
            node->UpgradeCompleteEvent.Add(this, &TalentTreeUpgradePillar::OnNodeComplete);
    }
}

void TalentTreeUpgradePillar::OnDestroy() {
    for (const auto& ref : upgrades) {
        if (TalentTreeUpgradeUI* node = ref.Get())
            node->UpgradeCompleteEvent.Remove(this, &TalentTreeUpgradePillar::OnNodeComplete);
    }
}

void TalentTreeUpgradePillar::OnNodeComplete() {
    // Saved before the event, because listeners work out completion from the stored level. With
    // three nodes, a stored level going from 2 to 3 completes the pillar.
    engine::Prefs::Store().SetInt(presKey, Level() + 1);
    LevelChangedEvent.Invoke();
}

bool TalentTreeLockBlocke::IsUnlock() const {
    for (const auto& ref : upgradePillars) {
        const TalentTreeUpgradePillar* pillar = ref.Get();
        // One unfinished pillar is enough to keep the block shut. Empty references are ignored, so
        // a block with no pillars counts as unlocked.
        if (pillar && !pillar->IsComplete()) return false;
    }
    return true;
}

bool TalentTreeLockBlocke::IsComplete() const {
    return Fernwick::BoolPrefs::GetBool(presKey, false);
}

void TalentTreeLockBlocke::Start() {
    if (engine::GameObject* menu = buyMenuContent.Get()) menu->SetActive(false);
    if (engine::ui::Image* icon = resourceIcon.Get(); icon && resource)
        icon->sprite = resource->resourceSprite;
    if (engine::ui::Text* t = txtUnlockingSkills.Get())
        t->text = engine::Format(newSkillsFormat, static_cast<int>(targetSkills.size()));
    // A pillar's level change may be the one that unlocks the block, so each pillar triggers a
    // fresh look at the background.
    for (const auto& ref : upgradePillars) {
        if (TalentTreeUpgradePillar* pillar = ref.Get())
            pillar->LevelChangedEvent.Add(this, &TalentTreeLockBlocke::UpdateBackground);
    }
    UpdateBackground();
}

void TalentTreeLockBlocke::OnDestroy() {
    for (const auto& ref : upgradePillars) {
        if (TalentTreeUpgradePillar* pillar = ref.Get())
            pillar->LevelChangedEvent.Remove(this, &TalentTreeLockBlocke::UpdateBackground);
    }
}

// The bought state is tested first, so it wins over the pillars' state.
void TalentTreeLockBlocke::UpdateBackground() {
    engine::ui::Image* image = background.Get();
    if (!image) return;
    (IsComplete() ? completedBackground : IsUnlock() ? activeBackground : inactiveBackground).ApplyTo(*image);
}

void TalentTreeLockBlocke::OnClicked() {
    if (!IsUnlock() || IsComplete()) {
        if (ToastPanel* toast = ToastPanel::Instance()) toast->ShowNormalToasts(perksFirstToast);
        return;
    }
    if (engine::GameObject* menu = buyMenuContent.Get()) menu->SetActive(true);
    if (engine::ui::Text* price = txtPrice.Get()) price->text = engine::Format("{0}", unlockPrice);
    if (engine::Animation* a = buyMenuAnim.Get()) a->Play(kShowClip);
}

void TalentTreeLockBlocke::Buy() {
    // A balance equal to the price is enough: 50 held against a price of 50 passes and leaves 0. A
    // missing currency or a block already bought makes the call do nothing.
    if (!resource || resource->Value() < static_cast<float>(unlockPrice) || IsComplete()) return;
    resource->SetValue(resource->Value() - static_cast<float>(unlockPrice));
    for (SkillData* skill : targetSkills) {
        if (skill) skill->SetIsUnlocked(true);
    }
    // Set before completeEvent and UpdateBackground, so that both see IsComplete return true.
    Fernwick::BoolPrefs::SetBool(presKey, true);
    completeEvent.Invoke();
    StartCoroutine(HideMenu());
    UpdateBackground();
}

engine::Routine TalentTreeLockBlocke::HideMenu() {
    float length = 0.0f;
    if (engine::Animation* a = buyMenuAnim.Get()) {
        a->Play(kHideClip);
        length = a->ClipLength(kHideClip);
    }
    // The pop-up stays active until the hide clip has run its length; with no animation or a zero
    // length it is switched off at once.
    if (length > 0.0f) co_await engine::WaitForSeconds(length);
    if (engine::GameObject* menu = buyMenuContent.Get()) menu->SetActive(false);
}
