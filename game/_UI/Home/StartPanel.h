#pragma once
// A "tap to start" screen: the tap hides it and starts the run (GameStartEvent).
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

class StartPanel : public Fernwick::GameUIPanel {
  public:
    /// Needs the scene's run events (a GameEventsManager).
    void TapToStart();

  protected:
    void OnShow() override {}
    void OnHide() override {}
};
