#pragma once
// The desktop's Escape (and a phone's back key) on the home screen: it folds an open settings drawer,
// else it closes the window open on top of the page (as that window's close button does), else it takes
// the bar from any other page back to its start page (home). On the start page with nothing open it does
// nothing, so a stray key never quits.
#include "engine/core/Core.h"
#include "game/_UI/MiniBar/QMiniBar.h"

class HomeBackKey : public engine::Component {
  public:
    engine::Ref<QMiniBar> bar;

    /// What the key does; false when there was nothing to go back from.
    bool GoBack();

  protected:
    void Update() override;
};
