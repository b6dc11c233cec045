#pragma once
// Keeps the row of pages on the page of the selected bar button. A swipe that settles on another page
// counts as a tap on that page's button: a locked one refuses (with its toast) and the row goes back.
#include "engine/core/Core.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "game/_UI/MiniBar/QMiniBar.h"

class QMiniBarSlider : public engine::Component {
  public:
    engine::Ref<engine::ui::HorizontalScrollSnap> horizontalScrollSnap;
    /// The bar to follow; QMiniBar::Instance() when empty.
    engine::Ref<QMiniBar> miniBar;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnButtonIndexChanged(int newIndex, int previousIndex);
    void OnPageChanged(int page);
    QMiniBar* Bar() const;

    engine::Ref<QMiniBar> _subscribedBar;
    engine::Ref<engine::ui::HorizontalScrollSnap> _subscribedSnap;
};
