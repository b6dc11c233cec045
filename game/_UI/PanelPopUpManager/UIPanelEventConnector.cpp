#include "game/_UI/PanelPopUpManager/UIPanelEventConnector.h"

namespace Fernwick {

void UIPanelEventConnector::Awake() {
    uiPanel = GetComponent<GameUIPanel>();
}

void UIPanelEventConnector::OnEnable() {
    if (!panelEvent) return;
    // The callbacks hold a weak reference: a panel gone before its connector cleared them is skipped.
    const engine::Ref<GameUIPanel> panel = uiPanel;
    panelEvent->RegisterShowListener([panel] {
        if (auto* p = panel.Get()) p->Show();
    });
    panelEvent->RegisterHideListener([panel] {
        if (auto* p = panel.Get()) p->Hide();
    });
}

void UIPanelEventConnector::OnDisable() {
    UnregisterListeners();
}

void UIPanelEventConnector::OnDestroy() {
    UnregisterListeners();
}

void UIPanelEventConnector::UnregisterListeners() {
    if (panelEvent) panelEvent->Clear();
}

}  // namespace Fernwick
