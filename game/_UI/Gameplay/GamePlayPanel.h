#pragma once
// The container of the run's heads-up display (wave display, kill counter, health, pause button). Its
// content is visible from the scene's start; nothing opens or closes it.
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

class GamePlayPanel : public Fernwick::GameUIPanel {
  protected:
    void OnShow() override {}
    void OnHide() override {}
};
