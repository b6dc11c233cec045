#pragma once
// The talent-tree bar button: it opens after the first lost run (the defeat counter reaches 1).
#include <string>

#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/_UI/MiniBar/QMiniBarButton.h"

class TalentTreeMiniBarButton : public QMiniBarButton {
  public:
    /// The all-time defeat counter (a process-lifetime asset); locked while it is missing.
    const QDataCollector* loseCounter = nullptr;
    std::string lockedToast = "Unlock After <color=red>losing Game</color>";

    bool IsUnlocked() const override { return loseCounter && loseCounter->Value() >= 1.0f; }
    void OnClicked() override;
};
