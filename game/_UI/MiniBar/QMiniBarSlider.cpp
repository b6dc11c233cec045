/*
 * Links the bar and the page view in both directions. A new button index scrolls the view, and a
 * settled page is passed to its button as a click; the comparison with CurrentButtonIndex stops
 * the two from answering each other endlessly.
 */
#include "game/_UI/MiniBar/QMiniBarSlider.h"

QMiniBar* QMiniBarSlider::Bar() const {
    if (QMiniBar* bar = miniBar.Get()) return bar;
    return QMiniBar::Instance();
}

void QMiniBarSlider::Start() {
    QMiniBar* bar = Bar();
    auto* snap = horizontalScrollSnap.Get();
    if (!bar || !snap) {
        engine::Log::Error("QMiniBarSlider on '{}' needs a bar and a page view", gameObject().name());
        return;
    }
    bar->buttonIndexChangedEvent.Add(this, &QMiniBarSlider::OnButtonIndexChanged);
    snap->onPageChanged.Add(this, &QMiniBarSlider::OnPageChanged);
    _subscribedBar = engine::Ref<QMiniBar>(*bar);
    _subscribedSnap = engine::Ref<engine::ui::HorizontalScrollSnap>(*snap);
    // The bar may have selected its start button before this ran.
    snap->SetPageImmediate(bar->CurrentButtonIndex());
}

void QMiniBarSlider::OnDestroy() {
    // Uses the references saved in Start, since Bar() could search the scene and return a
    // different bar.
    if (QMiniBar* bar = _subscribedBar.Get())
        bar->buttonIndexChangedEvent.Remove(this, &QMiniBarSlider::OnButtonIndexChanged);
    if (auto* snap = _subscribedSnap.Get()) snap->onPageChanged.Remove(this, &QMiniBarSlider::OnPageChanged);
}

void QMiniBarSlider::OnButtonIndexChanged(int newIndex, int) {
    if (auto* snap = horizontalScrollSnap.Get()) snap->GoToPage(newIndex);
}

void QMiniBarSlider::OnPageChanged(int page) {
    QMiniBar* bar = Bar();
    auto* snap = horizontalScrollSnap.Get();
    if (!bar || !snap || page == bar->CurrentButtonIndex()) return;
    if (QMiniBarButton* button = bar->GetMiniBarButtonByIndex(page)) button->OnClicked();
    // If a locked button 3 refuses while 2 is selected, the index is still 2 and the view returns
    // there. A page without a button ends the same way.
    if (bar->CurrentButtonIndex() != page) snap->GoToPage(bar->CurrentButtonIndex());
}
