/*
 * Reports the tap once a defeat is counted, otherwise shows lockedToast.
 */
#include "game/_UI/MiniBar/TalentTreeMiniBarButton.h"

#include "game/_UI/MiniBar/MiniBarToast.h"

void TalentTreeMiniBarButton::OnClicked() {
    if (IsUnlocked()) {
        ClickComplete();
    } else {
        ShowMiniBarToast(lockedToast);
    }
}
