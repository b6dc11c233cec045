/*
 * Shows one kind's state on a card and reacts to taps. LoadHostage stores the kind and fills the
 * parts that stay the same, while UpdateUI redraws the lock, dot and level; it runs on enable and
 * on level changes while the card is enabled.
 */
#include "game/_UI/MilitaryPanel/HostageDataUI.h"

#include "engine/core/TextFormat.h"
#include "game/Hostages/HostageData.h"
#include "game/_UI/Transitions/ToastPanel.h"

std::string HostageCardName(const HostageData& kind) {
    return "HostageCard_" + kind.hostageName;
}

void HostageDataUI::LoadHostage(HostageData& hostageData) {
    _hostageData = &hostageData;
    gameObject().SetName(HostageCardName(hostageData));
    if (engine::ui::Text* name = txtName.Get()) name->text = hostageData.hostageName;
    if (engine::ui::Image* image = icon.Get()) {
        image->sprite = hostageData.hostageIcon;
        const engine::Vec4 c = hostageData.iconColor;
        image->color = engine::ui::Color(c.x, c.y, c.z, c.w);
    }
}

bool HostageDataUI::IsUnlocked() const {
    return _hostageData && _hostageData->IsUnlocked();
}

// LoadHostage neither subscribes nor refreshes the level, so it has to run before the card is
// enabled; without a kind this returns early.
void HostageDataUI::OnEnable() {
    if (!_hostageData) return;
    _hostageData->LevelChangedEvent.Add(this, &HostageDataUI::UpdateUI);
    _listening = true;
    UpdateUI();
}

void HostageDataUI::OnDisable() {
    if (_listening && _hostageData) _hostageData->LevelChangedEvent.Remove(this, &HostageDataUI::UpdateUI);
    _listening = false;
}

void HostageDataUI::UpdateUI() {
    if (!_hostageData) return;
    const bool unlocked = IsUnlocked();
    if (engine::GameObject* cover = lockedContent.Get()) cover->SetActive(!unlocked);
    if (engine::ui::Text* text = txtLockedValue.Get())
        text->text = engine::Format(lockedFormat, _hostageData->unlockLevel);
    // The dot needs both conditions, so a locked kind with enough rescues shows none here.
    if (engine::GameObject* dot = indicator.Get()) dot->SetActive(_hostageData->CanUpgrade() && unlocked);
    // Levels are stored from zero: Level() 0 reads "LEVEL 1" in the default format.
    if (engine::ui::Text* text = txtLevel.Get())
        text->text = engine::Format(levelFormat, _hostageData->Level() + 1);
}

void HostageDataUI::Clicked() {
    if (!_hostageData) return;
    if (IsUnlocked()) {
        ClickedEvent.Invoke(*_hostageData);
        return;
    }
    if (ToastPanel* toast = ToastPanel::Instance())
        toast->ShowNormalToasts(engine::Format(lockedToast, _hostageData->unlockLevel));
}
