#pragma once
// A modal panel that waits its turn in the pop-up queue. It must raise PanelCloseEvent once it has
// closed, or every later pop-up waits behind it.
#include "engine/core/Event.h"

class IPopUpPanel {
  public:
    virtual ~IPopUpPanel() = default;
    /// Higher opens first.
    virtual int Priority() const = 0;
    virtual void PanelOpen() = 0;
    virtual engine::Event<>& PanelCloseEvent() = 0;
};
