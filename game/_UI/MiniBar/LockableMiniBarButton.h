#pragma once
// A bar button that opens once the chapter progress reaches unlockRound. An unlockRound of
// kComingSoonRound or more marks a page that is not built yet: it always answers "Coming SOON!".
#include <string>

#include "game/_UI/MiniBar/QMiniBarButton.h"

class LockableMiniBarButton : public QMiniBarButton {
  public:
    static constexpr int kComingSoonRound = 1000;

    int unlockRound = 0;
    /// "{0}" is unlockRound.
    std::string lockedToast = "Unlock at <color=red>Chapter {0}</color>";
    std::string comingSoonToast = "Coming SOON!";

    /// Cash.Value >= unlockRound.
    bool IsUnlocked() const override;
    /// Reports the click when unlocked; otherwise shows why not and the page stays.
    void OnClicked() override;
};
