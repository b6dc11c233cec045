#pragma once
// A screen of the game: a component that owns a content object and shows or hides it, with hooks for
// its subclass and callbacks for anyone else. Every show and hide is counted by GameUIPanelsManager.
#include "engine/core/Core.h"

namespace Fernwick {

class GameUIPanel : public engine::Component {
  public:
    /// The visible content; shown and hidden with the panel. May be left empty.
    engine::Ref<engine::GameObject> content;
    /// True while the panel is shown.
    bool IsActive = false;
    /// Raised after the panel has been shown.
    engine::Event<> OpenedEvent;
    /// Raised while the panel is being hidden, before its content disappears.
    engine::Event<> ClosedEvent;

    /// Pop-ups are kept out of the open-panel count. No panel of the game is one.
    virtual bool IsPopup() const { return false; }
    /// Does nothing while the panel's object is inactive or the panel is already shown.
    virtual void Show();
    /// Does nothing while the panel's object is inactive or the panel is already hidden.
    virtual void Hide();

  protected:
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    /// A panel destroyed while shown leaves the open-panel count without hooks or callbacks.
    void OnDestroy() override;
};

}  // namespace Fernwick
