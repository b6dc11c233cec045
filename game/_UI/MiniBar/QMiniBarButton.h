#pragma once
// One button of the navigation bar. It widens while selected (an eased width routine on its layout
// element) and shows an unlocked or locked look that follows the chapter progress while the scene lives.
// Clicks are reported through buttonClickedEvent; subclasses decide whether a click goes through.
#include <functional>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "game/_UI/MiniBar/ImageLook.h"

class QMiniBarButton : public engine::Component {
  public:
    static constexpr const char* kSelectedClip = "ButtonSelected";
    static constexpr const char* kDeselectedClip = "ButtonDeselected";

    /// Raised by ClickComplete with this button and its index.
    engine::Event<QMiniBarButton&, int> buttonClickedEvent;

    /// Width factor while selected.
    float buttonSizeMultiplier = 1.4f;
    /// Seconds the width takes to reach its target.
    float widthSeconds = 0.35f;
    engine::Ref<engine::ui::LayoutElement> layoutElement;
    /// Easing over 0..1 applied to the width blend; straight when empty.
    std::function<float(float)> lerpCurve;
    engine::Ref<engine::ui::Image> backGround;
    ImageLook buttonActive, buttonInactive, buttonLocked;
    engine::Ref<engine::ui::Image> icon;
    ImageLook lockedIcon, unlockedIcon;
    /// The page's name under the icon (optional). It and the icon take selectedInk on the selected
    /// button, whose bright background would wash out the light ink of the others.
    engine::Ref<engine::ui::Text> label;
    engine::ui::Color labelInk = engine::ui::Color::White();
    engine::ui::Color selectedInk{0.12f, 0.1f, 0.08f, 1.0f};
    /// Plays "ButtonSelected" / "ButtonDeselected" (optional).
    engine::Ref<engine::Animation> buttonAnim;

    /// Set by the bar when it starts: the position in the bar, left to right.
    int ButtonIndex = 0;

    virtual ~QMiniBarButton() = default;

    virtual bool IsUnlocked() const { return true; }
    /// What the bar button does on a tap; the base reports the click at once.
    virtual void OnClicked();
    /// Raises buttonClickedEvent(this, ButtonIndex).
    void ClickComplete();

    void ButtonSelect();
    void ButtonDeselect();
    bool isSelected() const { return _isActive; }
    /// ButtonIndex, the base width and the preferred width in one call.
    void LoadValues(float width, int buttonIndex);
    float baseWidth() const { return _baseWidth; }
    /// The preferred width now (0 without a layout element).
    float CurrentWidth() const;
    /// Icon and background for the current lock state.
    void UpdateUI();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnValueChanged(int) { UpdateUI(); }
    void ApplyInk();
    void StartWidthRoutine(float target);
    engine::Routine WidthRoutine(float target, float duration);

    float _baseWidth = 0.0f;
    bool _isActive = false;
    bool _registered = false;
    engine::RoutineHandle _widthRoutine;
    engine::Action<int> _cashListener;
};
