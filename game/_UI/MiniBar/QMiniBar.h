#pragma once
// The navigation bar along the bottom of the home scene: a row of buttons, one selected. When it starts
// it shares its width among its buttons, selects startButton, then takes the screen width less a margin.
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/LayoutElement.h"
#include "game/_UI/MiniBar/QMiniBarButton.h"

class QMiniBar : public engine::Component {
  public:
    /// The live bar (cached; else the loaded scene is searched, inactive objects included), or nullptr.
    static QMiniBar* Instance();

    /// (new index, previous index) on every change of the selected button.
    engine::Event<int, int> buttonIndexChangedEvent;
    /// The newly selected button.
    engine::Event<QMiniBarButton&> buttonChangedEvent;

    engine::Ref<QMiniBarButton> startButton;
    /// Left to right.
    std::vector<engine::Ref<QMiniBarButton>> miniBarButtons;
    /// The bar's own preferred width.
    engine::Ref<engine::ui::LayoutElement> layoutElement;
    /// After start-up the bar is the screen width less screenMargin, clamped to [0, maxWidth] (canvas units).
    float screenMargin = 100.0f;
    float maxWidth = 1200.0f;

    /// Selects `clickedButton` (at `buttonIndex`); nothing when that index is already selected.
    void OnButtonCLicked(QMiniBarButton& clickedButton, int buttonIndex);
    /// The first button whose ButtonIndex is `buttonIndex`, or nullptr.
    QMiniBarButton* GetMiniBarButtonByIndex(int buttonIndex) const;

    int CurrentButtonIndex() const { return _currentButtonIndex; }
    int LastButtonIndex() const { return _lastButtonIndex; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    float ScreenWidth() const;

    int _lastButtonIndex = 0;
    int _currentButtonIndex = 0;
    std::vector<engine::Action<QMiniBarButton&, int>> _subscriptions;
    static inline engine::Ref<QMiniBar> _instance;
};
