#pragma once
// Counts the open panels for the whole process (the count spans scene changes) and tells listeners when
// the first one opens and the last one closes.
#include "engine/core/Event.h"

namespace Fernwick {

class GameUIPanel;

class GameUIPanelsManager {
  public:
    GameUIPanelsManager() = delete;

    /// Raised when a panel opens while none was open.
    static inline engine::Event<> OnAnyPanelShow;
    /// Raised when the last open panel closes.
    static inline engine::Event<> OnAllPanelsHide;
    static inline int activePanels = 0;

    static bool IsAnyPanelActive() { return activePanels > 0; }

    /// Counts `panel` in or out by its IsActive. Only Show, Hide and a panel's destruction call this.
    static void PanelUpdate(const GameUIPanel& panel);
};

}  // namespace Fernwick
