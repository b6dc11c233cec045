/*
 * Flips IsActive, toggles the content and fires hooks and events on show and hide, reporting each
 * change to GameUIPanelsManager.
 */
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

#include "game/_UI/PanelPopUpManager/GameUIPanelsManager.h"

namespace Fernwick {

void GameUIPanel::Show() {
    if (!gameObject().activeInHierarchy() || IsActive) return;
    IsActive = true;
    if (auto* c = content.Get()) c->SetActive(true);
    OnShow();
    OpenedEvent.Invoke();
    GameUIPanelsManager::PanelUpdate(*this);
}

void GameUIPanel::Hide() {
    if (!gameObject().activeInHierarchy() || !IsActive) return;
    // Must change before PanelUpdate, which reads it to decide whether to count the panel in or
    // out.
    IsActive = false;
    GameUIPanelsManager::PanelUpdate(*this);
    OnHide();
    ClosedEvent.Invoke();
    if (auto* c = content.Get()) c->SetActive(false);
}

void GameUIPanel::OnDestroy() {
    if (!IsActive) return;
    IsActive = false;
    GameUIPanelsManager::PanelUpdate(*this);
}

}  // namespace Fernwick
