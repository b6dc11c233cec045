/*
 * Holds which button is selected and tells the rest of the scene when that changes. Start hands
 * out widths and indices, subscribes to the buttons' click events and makes the first selection;
 * from then on an accepted click arrives in OnButtonCLicked, which moves the index, raises the
 * events and restyles the buttons.
 */
#include "game/_UI/MiniBar/QMiniBar.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

QMiniBar* QMiniBar::Instance() {
    // A bar already marked for destruction counts as gone, even while the reference still
    // resolves. A failed search caches an empty reference, so the next call searches again.
    if (QMiniBar* live = _instance.Get(); live && !live->gameObject().IsDestroyRequested()) return live;
    QMiniBar* found = engine::FindFirstObjectByType<QMiniBar>(true);
    _instance = found ? engine::Ref<QMiniBar>(*found) : engine::Ref<QMiniBar>();
    return found;
}

void QMiniBar::Start() {
    auto* element = layoutElement.Get();
    const float width = element ? element->preferredWidthValue : 0.0f;
    const int count = static_cast<int>(miniBarButtons.size());
    for (int i = 0; i < count; ++i) {
        QMiniBarButton* button = miniBarButtons[static_cast<size_t>(i)].Get();
        if (!button) continue;
        // Must come before the selection below: ButtonSelect multiplies the base width stored
        // here, and the start button is judged by its ButtonIndex.
        button->LoadValues(count > 0 ? width / static_cast<float>(count) : 0.0f, i);
        auto handler = engine::Action<QMiniBarButton&, int>::Bind(this, &QMiniBar::OnButtonCLicked);
        button->buttonClickedEvent.Add(handler);
        _subscriptions.push_back(handler);
    }
    if (QMiniBarButton* start = startButton.Get()) {
        // The bar starts at index 0, so a start button there would never be selected by a click.
        if (start->ButtonIndex == _currentButtonIndex) {
            // This path raises no events, so a listener that needs the first index has to read
            // CurrentButtonIndex itself, as QMiniBarSlider does when it starts.
            for (auto& ref : miniBarButtons) {
                if (QMiniBarButton* b = ref.Get()) b == start ? b->ButtonSelect() : b->ButtonDeselect();
            }
        } else {
            OnButtonCLicked(*start, start->ButtonIndex);
        }
    }
    // Comes last because the shares above are cut from the old width. A 1080 canvas less a margin
    // of 100 gives 980, under the 1200 cap.
    if (element) element->preferredWidthValue = std::clamp(ScreenWidth() - screenMargin, 0.0f, maxWidth);
}

void QMiniBar::OnDestroy() {
    for (size_t i = 0; i < miniBarButtons.size() && i < _subscriptions.size(); ++i) {
        if (QMiniBarButton* button = miniBarButtons[i].Get())
            button->buttonClickedEvent.Remove(_subscriptions[i]);
    }
    _subscriptions.clear();
}

// The indices move before the events go out, so a listener that reads CurrentButtonIndex sees the
// new value, and a repeated call for the same index ends at the first line. The buttons are
// restyled after the events, so isSelected still gives the old state inside a listener.
void QMiniBar::OnButtonCLicked(QMiniBarButton& clickedButton, int buttonIndex) {
    if (buttonIndex == _currentButtonIndex) return;
    const int previous = _currentButtonIndex;
    _lastButtonIndex = previous;
    _currentButtonIndex = buttonIndex;
    buttonIndexChangedEvent.Invoke(buttonIndex, previous);
    buttonChangedEvent.Invoke(clickedButton);
    clickedButton.ButtonSelect();
    for (auto& ref : miniBarButtons) {
        if (QMiniBarButton* button = ref.Get(); button && button != &clickedButton) button->ButtonDeselect();
    }
}

QMiniBarButton* QMiniBar::GetMiniBarButtonByIndex(int buttonIndex) const {
    for (const auto& ref : miniBarButtons) {
        if (QMiniBarButton* button = ref.Get(); button && button->ButtonIndex == buttonIndex) return button;
    }
    return nullptr;
}

float QMiniBar::ScreenWidth() const {
    // The canvas the bar lives on, in its own units; the reference width without one.
    if (auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>()) {
        return canvas->rootCanvas().canvasSize().x;
    }
    return engine::ui::Canvas::ScreenSize().x;
}
