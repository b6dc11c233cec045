#pragma once
// The pointing hand over the darkened tutorial screen. The tutorials move its rect themselves; the hand
// fades in and out (0.15 s), taps while it rests on a control and stops tapping when it moves on. It
// also carries its own touch blocker with a slow fade-in, a background fade and a press-and-hold look,
// for tutorials that want the hand to own the blocking.
#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"

class TutorialHand : public engine::Component {
  public:
    static constexpr const char* kClickClip = "HandClick";
    static constexpr const char* kHoldClip = "HandHold";
    static constexpr const char* kReleaseClip = "HandRelease";
    static constexpr float kFadeSeconds = 0.15f;
    static constexpr float kBackgroundSeconds = 0.45f;
    static constexpr float kBlockerDelaySeconds = 1.0f;
    static constexpr float kBlockerFadeSeconds = 0.5f;
    static constexpr float kBlockerAlpha = 0.55f;
    /// Draw orders while the hand's own blocker lifts a control: the control, the hand, the overlay.
    static constexpr int kLiftedOrder = 100;
    static constexpr int kLiftedHandOrder = 101;
    static constexpr int kLiftedOverlayOrder = 99;

    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Canvas> handCanvas;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::GameObject> touchBlocker;
    engine::Ref<engine::ui::Image> touchBlockerImg;

    /// Shows the hand drawn at `layerIndex`, its overlay just under it; nothing when already shown.
    void HandShow(int layerIndex);
    /// Nothing when already hidden.
    void HandHide();
    /// Taps on the spot; calling it every frame keeps one tap loop going.
    void HandClick();
    /// Stops tapping and puts the hand back in its rest pose.
    void HandStop();
    void ChangeHandHoldState(bool IsHolding);
    /// Fades the hand's opacity to `targetAlpha` on a routine of its own.
    void HandOpcatoty(float targetAlpha);
    /// Fades the blocker image's opacity to `targetAlpha` over kBackgroundSeconds.
    void ChangebackgroundColor(float targetAlpha);
    /// Shows the hand's blocker in `backgroundColor` (fading in after a second) and lifts `targetButton`
    /// above it.
    void BlockTouch(engine::GameObject& targetButton, engine::ui::Color backgroundColor);
    /// Hides the blocker and puts `targetButton` back as it was.
    void UnBlockTouch(engine::GameObject& targetButton);
    void RemoveTouch(bool getActive);

    bool IsShown() const { return isAcitve; }
    bool IsClicking() const { return isClicking; }
    bool IsHolding() const { return isHolding; }

  protected:
    void Awake() override;

  private:
    engine::Routine Fade(float target);
    engine::Routine FadeBackground(float target);
    engine::Routine FadeInBlocker();

    bool isHolding = true;
    bool isClicking = false;
    bool isAcitve = false;
    engine::RoutineHandle _opacity;
    engine::RoutineHandle _blockerFadeIn;
    engine::RoutineHandle _background;
    engine::RoutineHandle _secondOpacity;
    bool _haveCanvas = false;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    bool _haveGraphicRaycaster = false;
};
