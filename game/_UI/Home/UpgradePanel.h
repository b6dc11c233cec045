#pragma once
// The weapon-upgrade page of the home scene; its content is its child components.
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"

class UpgradePanel : public Fernwick::GameUIPanelSingletone<UpgradePanel> {
  protected:
    void OnShow() override {}
    void OnHide() override {}
};
