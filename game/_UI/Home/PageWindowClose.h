#pragma once
// Marks the close button of a window opened inside a home page (the vault, the challenge list, the
// weapon preview), so the back key can close the window on top just as the button would. Put it on the
// button's own object.
#include "engine/core/Core.h"
#include "engine/ui/Button.h"

class PageWindowClose : public engine::Component {
  public:
    /// The marked button a finger could press right now (open, on the screen and not covered by another
    /// window), or nullptr. Of two stacked windows only the upper one's button is reachable.
    static engine::ui::Button* Reachable(engine::Scene& scene);
    /// Adds the mark to `button`.
    static void Mark(engine::ui::Button& button);
};
