/*
 * Shows one talent's icon, name and value, and rewrites the value when the talent's level event
 * fires. LoadTalentData may be called again for another talent: it detaches from the old one,
 * subscribes to the new one and calls the handler once to fill in the value.
 */
#include "game/_UI/TalentTreePanel/TalentDataUI.h"

#include "engine/core/TextFormat.h"
#include "game/Meta/Talents/TalentTreeUpgradeData.h"

void TalentDataUI::LoadTalentData(TalentTreeUpgradeData& data) {
    if (_talentTreeUpgradeData)
        _talentTreeUpgradeData->levelChangedEvent.Remove(this, &TalentDataUI::OnLevelChanged);
    _talentTreeUpgradeData = &data;
    if (engine::ui::Image* image = icon.Get())
        (iconLook ? iconLook(data.icon) : ImageLook{data.icon}).ApplyTo(*image);
    if (engine::ui::Text* name = txtName.Get()) name->text = data.upgradeName;
    data.levelChangedEvent.Add(this, &TalentDataUI::OnLevelChanged);
    OnLevelChanged(data.Level());
}

// The argument is ignored and the value is read from the talent; with the default format, a sign
// of "+" and a value of 5 give "+5".
void TalentDataUI::OnLevelChanged(int32_t) {
    if (engine::ui::Text* value = txtValue.Get(); value && _talentTreeUpgradeData)
        value->text =
            engine::Format(valueFormat, _talentTreeUpgradeData->valueSign, _talentTreeUpgradeData->Value());
}

void TalentDataUI::OnDestroy() {
    if (_talentTreeUpgradeData)
        _talentTreeUpgradeData->levelChangedEvent.Remove(this, &TalentDataUI::OnLevelChanged);
    _talentTreeUpgradeData = nullptr;
}
