/*
 * Writes an amount against a price into a label, coloured by whether it suffices, and hands
 * messages to the toast panel.
 */
#include "game/_UI/SkillUpgradePanel/ArmoryText.h"

#include "engine/core/TextFormat.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/_UI/Transitions/ToastPanel.h"

void ShowPrice(engine::ui::Text& label, const std::string& format, float amount, float price,
               const MetaScreensSetup* setup) {
    const MetaScreensLooks looks = setup ? setup->looks : MetaScreensLooks{};
    label.text = engine::Format(format, amount, price);
    // An exact match is affordable: 100 against 100 takes the affordable colour.
    label.color = amount >= price ? looks.affordable : looks.unaffordable;
}

void ShowToast(const std::string& message) {
    if (ToastPanel* toast = ToastPanel::Instance()) toast->ShowNormalToasts(message);
}
