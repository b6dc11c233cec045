#pragma once
// The shop page of the home scene; its content is its child components.
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"

class ShoppingPanel : public Fernwick::GameUIPanelSingletone<ShoppingPanel> {
  protected:
    void OnShow() override {}
    void OnHide() override {}
};
