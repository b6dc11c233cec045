#pragma once
// Binds a PanelEvent to the panel on the same object while this connector is enabled. The connector
// enabled last wins; disabling or destroying any connector of an event leaves that event empty.
#include "engine/core/Core.h"
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"
#include "game/_UI/PanelPopUpManager/PanelEvent.h"

namespace Fernwick {

class UIPanelEventConnector : public engine::Component {
  public:
    /// A data asset; outlives the connector.
    PanelEvent* panelEvent = nullptr;
    /// The panel on this object, found when the connector wakes.
    engine::Ref<GameUIPanel> uiPanel;

    explicit UIPanelEventConnector(PanelEvent* event = nullptr) : panelEvent(event) {}

    /// Empties both callbacks of the event.
    void UnregisterListeners();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Fernwick
