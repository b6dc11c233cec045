/*
 * Turns IsActive changes into a running count and raises events at its edges.
 */
#include "game/_UI/PanelPopUpManager/GameUIPanelsManager.h"

#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

namespace Fernwick {

void GameUIPanelsManager::PanelUpdate(const GameUIPanel& panel) {
    if (panel.IsPopup()) return;
    if (panel.IsActive) {
        // Listeners run before the increment, so IsAnyPanelActive() is still false for them.
        if (activePanels == 0) OnAnyPanelShow.Invoke();
        ++activePanels;
    } else {
        const int before = activePanels--;
        if (before == 1) OnAllPanelsHide.Invoke();
    }
}

}  // namespace Fernwick
