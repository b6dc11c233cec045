/*
 * Shows one kind at a time and spends its rescues on levels. LoadHostage opens the panel and
 * subscribes to the kind, UpdateUI redraws from the kind's current numbers, and CloseMenu or
 * OnDestroy lets go through Forget. A non-null _hostageData therefore means that the panel is
 * subscribed to that kind.
 */
#include "game/_UI/MilitaryPanel/HostageUpgradePanel.h"

#include "engine/core/TextFormat.h"
#include "game/Hostages/HostageData.h"
#include "game/_UI/Transitions/ToastPanel.h"

void HostageUpgradePanel::Start() {
    // If a kind was loaded before Start ran, the panel has to stay open.
    if (!_hostageData) {
        if (engine::GameObject* panel = content.Get()) panel->SetActive(false);
    }
}

void HostageUpgradePanel::OnDestroy() {
    Forget();
}

void HostageUpgradePanel::LoadHostage(HostageData& hostageData) {
    if (engine::GameObject* panel = content.Get()) panel->SetActive(true);
    // Drops the previous kind's subscription before the pointer is replaced; loading the same kind
    // again therefore leaves one subscription, not two.
    Forget();
    _hostageData = &hostageData;
    hostageData.LevelChangedEvent.Add(this, &HostageUpgradePanel::UpdateUI);
    if (engine::ui::Text* name = txtHostageName.Get()) name->text = hostageData.hostageName;
    if (engine::ui::Image* icon = hostageIcon.Get()) {
        icon->sprite = hostageData.hostageIcon;
        const engine::Vec4 c = hostageData.iconColor;
        icon->color = engine::ui::Color(c.x, c.y, c.z, c.w);
    }
    UpdateUI();
}

bool HostageUpgradePanel::CanUpgrade() const {
    return _hostageData && _hostageData->CanUpgrade();
}

void HostageUpgradePanel::UpdateUI() {
    if (!_hostageData) return;
    const int rescues = _hostageData->RescueCount();
    const int cost = _hostageData->UpgradeCost();
    if (engine::ui::Text* level = txtLevel.Get())
        level->text = engine::Format(levelFormat, _hostageData->Level() + 1);
    if (engine::ui::Text* text = txtUpgradeCost.Get()) text->text = engine::Format(costFormat, rescues, cost);
    // A free level (cost 0) reads as a full bar, not a division by zero.
    if (engine::ui::Slider* slider = progressSlider.Get())
        slider->SetValueWithoutNotify(cost > 0 ? static_cast<float>(rescues) / static_cast<float>(cost)
                                               : 1.0f);
    if (engine::ui::Image* button = upgradeButton.Get()) {
        (CanUpgrade() ? activeUpgradeSprite : inactiveUpgradeSprite).ApplyTo(*button);
    }
}

void HostageUpgradePanel::UpgradeHostage() {
    if (!_hostageData) return;
    if (!CanUpgrade()) {
        // The toast gives the shortfall: with a cost of 5 and 3 rescues gathered it asks for 2
        // more.
        if (ToastPanel* toast = ToastPanel::Instance())
            toast->ShowNormalToasts(
                engine::Format(moreToast, _hostageData->UpgradeCost() - _hostageData->RescueCount()));
        return;
    }
    // The cost is read and deducted before the level goes up, so the price charged is the one for
    // the old level. With 7 rescues and a cost of 5, 2 remain.
    _hostageData->SetRescueCount(_hostageData->RescueCount() - _hostageData->UpgradeCost());
    _hostageData->SetLevel(_hostageData->Level() + 1);
    UpdateUI();
}

void HostageUpgradePanel::CloseMenu() {
    // Clearing the kind also makes hostageData() return null, which MilitaryBaseBot reads as a
    // closed panel.
    Forget();
    if (engine::GameObject* panel = content.Get()) panel->SetActive(false);
}

void HostageUpgradePanel::Forget() {
    if (_hostageData) _hostageData->LevelChangedEvent.Remove(this, &HostageUpgradePanel::UpdateUI);
    _hostageData = nullptr;
}
