#include "game/_UI/Gameplay/PauseButton.h"

#include "game/_UI/PausePanel/PausePanel.h"

void PauseButton::OnClick() {
    if (PausePanel* panel = PausePanel::Instance()) panel->ShowPanel();
}
