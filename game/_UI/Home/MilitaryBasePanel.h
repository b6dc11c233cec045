#pragma once
// The military-base page (the hostage roster lives on it); it shows itself when it first runs.
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

class MilitaryBasePanel : public Fernwick::GameUIPanel {
  protected:
    void Start() override { Show(); }
    void OnShow() override {}
    void OnHide() override {}
};
