/*
 * Hides the start screen first, then raises the game start event.
 */
#include "game/_UI/Home/StartPanel.h"

#include "game/Fernwick/Events/GameStartEvent.h"

void StartPanel::TapToStart() {
    Hide();
    Fernwick::GameStartEvent::Invoke();
}
