#pragma once
// Lets a control open or close a panel it holds no reference to: the panel's connector fills the two
// callbacks, the control calls Show or Hide. A data asset: lives for the whole process.
#include <string>

#include "engine/core/Event.h"

namespace Fernwick {

class PanelEvent {
  public:
    std::string name;
    /// At most one of each; empty = none.
    engine::Action<> showListener;
    engine::Action<> hideListener;

    /// Calls the show callback when there is one.
    void Show() const;
    /// Calls the hide callback when there is one.
    void Hide() const;
    /// Replaces the show callback.
    void RegisterShowListener(engine::Action<> action) { showListener = std::move(action); }
    /// Replaces the hide callback.
    void RegisterHideListener(engine::Action<> action) { hideListener = std::move(action); }
    void UnregisterShowListener() { showListener = {}; }
    void UnregisterHideListener() { hideListener = {}; }
    void Clear();
};

}  // namespace Fernwick
