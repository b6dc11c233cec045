/*
 * Forwards Show and Hide to whichever callbacks are registered; an empty one is skipped.
 */
#include "game/_UI/PanelPopUpManager/PanelEvent.h"

namespace Fernwick {

void PanelEvent::Show() const {
    if (showListener) showListener();
}

void PanelEvent::Hide() const {
    if (hideListener) hideListener();
}

void PanelEvent::Clear() {
    showListener = {};
    hideListener = {};
}

}  // namespace Fernwick
