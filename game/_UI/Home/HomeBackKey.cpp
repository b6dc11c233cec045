/*
 * Takes one step back for a key press: Update watches both keys, and GoBack tries its cases in
 * order and returns at the first that applies, so one call undoes one thing.
 */
#include "game/_UI/Home/HomeBackKey.h"

#include <SDL2/SDL_keycode.h>

#include "engine/input/Input.h"
#include "game/Fernwick/Setting/Setting.h"
#include "game/_UI/Home/PageWindowClose.h"

void HomeBackKey::Update() {
    if (engine::Input::GetKeyDown(SDLK_ESCAPE) || engine::Input::GetKeyDown(SDLK_AC_BACK)) GoBack();
}

bool HomeBackKey::GoBack() {
    for (Fernwick::Setting* drawer : engine::FindObjectsByType<Fernwick::Setting>()) {
        if (drawer->isOpen) {
            drawer->OnGearClick();
            return true;
        }
    }
    if (engine::ui::Button* close = PageWindowClose::Reachable(gameObject().scene())) {
        close->Press();
        return true;
    }
    QMiniBar* miniBar = bar.Get();
    QMiniBarButton* start = miniBar ? miniBar->startButton.Get() : nullptr;
    // A null start also covers a null bar, so miniBar can be used from here on.
    if (!start || miniBar->CurrentButtonIndex() == start->ButtonIndex) return false;
    miniBar->OnButtonCLicked(*start, start->ButtonIndex);
    return true;
}
