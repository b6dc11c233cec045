#include "game/_UI/Home/PageWindowClose.h"

#include "engine/ui/UiDriver.h"

engine::ui::Button* PageWindowClose::Reachable(engine::Scene& scene) {
    for (PageWindowClose* mark : engine::FindObjectsByType<PageWindowClose>(false)) {
        // A touch at the button's centre must land on it: a closed window is inactive, a covered one
        // loses the touch to what lies over it, and a page scrolled away is off the screen. The close
        // buttons' names are unique, so the lookup by name finds this one.
        auto* button = mark->gameObject().GetComponent<engine::ui::Button>();
        if (button && button->IsInteractable() && engine::ui::IsTouchable(scene, mark->gameObject().name()))
            return button;
    }
    return nullptr;
}

void PageWindowClose::Mark(engine::ui::Button& button) {
    if (!button.gameObject().GetComponent<PageWindowClose>())
        button.gameObject().AddComponent<PageWindowClose>();
}
