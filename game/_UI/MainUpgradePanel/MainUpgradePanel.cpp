/*
 * Turns the weapon list into buttons and routes every press to the detail area. Start shows the
 * panel, instantiates a button for each non-null weapon and subscribes to its event, then passes
 * the first non-null weapon to the same press handler, so the detail area is filled before any
 * press. The buttons kept in _loadedButton are the ones OnDestroy unsubscribes from.
 */
#include "game/_UI/MainUpgradePanel/MainUpgradePanel.h"

#include "game/Skills/SkillBaseData.h"
#include "game/_UI/MainUpgradePanel/MainSkillBaseDataUI.h"
#include "game/_UI/MainUpgradePanel/UpgradeMenuButton.h"

void MainUpgradePanel::Start() {
    Show();
    engine::GameObject* parent = upgradeMenuButtonsParent.Get();
    if (upgradeMenuButton) {
        for (SkillBaseData* skill : skillBaseDatas) {
            if (!skill) continue;
            engine::GameObject& object =
                engine::Instantiate(upgradeMenuButton, parent ? &parent->transform() : &transform());
            auto* button = object.GetComponent<UpgradeMenuButton>();
            if (!button) continue;
            button->LoadButton(*skill);
            button->pressedEvent.Add(this, &MainUpgradePanel::OnPressed);
            _loadedButton.emplace_back(*button);
        }
    }
    // An empty list leaves the detail area without a weapon.
    for (SkillBaseData* skill : skillBaseDatas) {
        // Leading null entries are passed over: a list of {null, A, B} opens on A.
        if (skill) {
            OnPressed(*skill);
            break;
        }
    }
}

void MainUpgradePanel::OnDestroy() {
    for (const auto& ref : _loadedButton) {
        if (UpgradeMenuButton* button = ref.Get())
            button->pressedEvent.Remove(this, &MainUpgradePanel::OnPressed);
    }
    GameUIPanel::OnDestroy();
}

void MainUpgradePanel::OnPressed(SkillBaseData& skill) {
    if (MainSkillBaseDataUI* detail = mainSkillBaseDataUI.Get()) detail->ShowPanel(skill);
}
