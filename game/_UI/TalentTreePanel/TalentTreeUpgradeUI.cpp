/*
 * Shows one chain node and carries out its purchase. LoadUpgradeData fills in the texts and icon,
 * CanUpgrade sets the two state flags, and both finish in UpdateUI, which refreshes the price,
 * lock and completed mark. Upgrade raises the talent's level and tells listeners, but leaves the
 * flags for a later CanUpgrade call.
 */
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"

#include "engine/core/TextFormat.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/Meta/Talents/TalentTreeUpgradeData.h"
#include "game/Qorv/QResource/QResource.h"

void TalentTreeUpgradeUI::Start() {
    if (engine::ui::Image* image = resourceIcon.Get(); image && upgradeResource) resourceLook.ApplyTo(*image);
}

void TalentTreeUpgradeUI::LoadUpgradeData(TalentTreeUpgradeData& data, int localLevel, int talentLevel) {
    // The label counts from 1 along the whole chain, so index 0 reads "LV 1", while the value
    // below uses the talent's own localLevel.
    if (engine::ui::Text* label = txtLevel.Get()) label->text = engine::Format(levelFormat, talentLevel + 1);
    _data = &data;
    if (engine::ui::Image* image = icon.Get()) {
        (iconLook ? iconLook(data.icon) : ImageLook{data.icon}).ApplyTo(*image);
    }
    _level = localLevel;
    if (engine::ui::Text* value = txtValue.Get())
        value->text = engine::Format(valueFormat, data.valueSign, data.GetValue(localLevel));
    UpdateUI();
}

void TalentTreeUpgradeUI::CanUpgrade(bool canUpgrade, bool isComplete) {
    _canUpgrade = canUpgrade;
    _isComplete = isComplete;
    // Later calls leave the fill alone; a purchase fills it in Upgrade.
    if (!_isLoaded) {
        if (engine::ui::Image* fill = filler.Get()) fill->fillAmount = isComplete ? 1.0f : 0.0f;
        _isLoaded = true;
    }
    UpdateUI();
}

int TalentTreeUpgradeUI::UpgradeCost() const {
    return _data ? _data->UpgradeCost() : 0;
}

void TalentTreeUpgradeUI::UpdateUI() {
    if (engine::ui::Text* cost = txtUpgradeCost.Get()) cost->text = engine::Format(costFormat, UpgradeCost());
    // The layout is rebuilt after the price text is set, so that it measures the new text.
    if (engine::ui::RectTransform* rect = fitter.Get())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (engine::GameObject* locked = lockContent.Get()) locked->SetActive(!_canUpgrade);
    if (engine::GameObject* done = completeContent.Get()) done->SetActive(_isComplete);
}

void TalentTreeUpgradeUI::OnClicked() {
    if (_canUpgrade) ClickedEvent.Invoke(*this);
}

// Neither checks _canUpgrade nor takes payment, so both are up to the caller. Without loaded data
// nothing happens and no event is raised.
void TalentTreeUpgradeUI::Upgrade() {
    if (!_data) return;
    _data->SetLevel(_data->Level() + 1);
    if (engine::ui::Image* fill = filler.Get()) fill->fillAmount = 1.0f;
    if (engine::Animation* a = anim.Get()) {
        a->Rewind(kBuyCompleteClip);
        a->Play(kBuyCompleteClip);
    }
    UpgradeCompleteEvent.Invoke();
}
