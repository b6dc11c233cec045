/*
 * Turns a tap into a reported click once Cash has reached unlockRound; otherwise the toast names
 * the required chapter, or says coming soon from 1000 upwards.
 */
#include "game/_UI/MiniBar/LockableMiniBarButton.h"

#include "engine/core/TextFormat.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/_UI/MiniBar/MiniBarToast.h"

bool LockableMiniBarButton::IsUnlocked() const {
    return Fernwick::Cash::Value() >= unlockRound;
}

void LockableMiniBarButton::OnClicked() {
    if (IsUnlocked()) {
        ClickComplete();
        return;
    }
    ShowMiniBarToast(unlockRound < kComingSoonRound ? engine::Format(lockedToast, unlockRound)
                                                    : comingSoonToast);
}
