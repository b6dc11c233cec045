#pragma once
// The scene's screen service: a touch blocker, a full-screen dimming cover, a one-line top toast, and
// lifting one object above the cover (tutorials point at it while everything else is dimmed).
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

/// What a lifted object had before it was lifted, so that lowering it restores exactly that.
struct ObjectComponentsData {
    bool hadCanvas = false;
    bool hadRaycaster = false;
    int SortingOrder = 0;
    int SortingLayerID = 0;
    bool OverrideSorting = false;
};

class ScreenPanelManager : public engine::Component {
  public:
    /// Seconds a cover fade takes.
    static constexpr float kCoverFadeSeconds = 0.15f;
    /// Where a lifted object draws: this layer, this order, above the cover.
    static constexpr const char* kLiftedSortingLayer = "Tutorial";
    static constexpr int kLiftedSortingOrder = 1;

    engine::Ref<engine::ui::Image> screenCover;
    engine::Ref<engine::GameObject> touchBlocker;
    /// The cover's colour when on.
    engine::ui::Color baseScreenCoverColor{0.0f, 0.0f, 0.0f, 0.7f};
    engine::Ref<engine::ui::CanvasGroup> toastCanvasGroup;
    engine::Ref<engine::ui::Text> txtToastMessage;
    engine::Ref<engine::Animation> toastAnim;
    /// Moved to (0, screenHight) when a toast shows.
    engine::Ref<engine::ui::RectTransform> toastPlacement;
    /// Laid out at once when a toast shows, so it is sized to its text in that frame.
    engine::Ref<engine::ui::RectTransform> toastMessage;

    /// The scene's service (searched for, inactive objects included, when none is cached), or nullptr.
    static ScreenPanelManager* Instance();

    void BlockTouch(bool active);
    /// Fades the cover to baseScreenCoverColor (true) or transparent black (false), starting from the
    /// colour it has now, so a fade that interrupts another carries on from where that one got.
    void CoverScreen(bool active);
    /// Lifts `target` above the cover and keeps it touchable. Pair every call with RemoveComponents.
    void AddComponents(engine::GameObject& target);
    /// Puts `target` back exactly as it was before AddComponents (removing what that added).
    void RemoveComponents(engine::GameObject& target);
    bool haveKey(const engine::GameObject& target) const;

    /// Ignored while a toast shows.
    void ShowToast(const std::string& message, float screenHight);
    void HideToast();
    bool IsToastActive() const { return _isToastActive; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    struct Lifted {
        engine::Ref<engine::GameObject> object;
        ObjectComponentsData data;
    };

    engine::Routine FadeCover(engine::ui::Color target);
    std::vector<Lifted>::iterator FindLifted(const engine::GameObject& target);

    std::vector<Lifted> _lifted;
    engine::RoutineHandle _coverFade;
    bool _isToastActive = false;

    static inline engine::Ref<ScreenPanelManager> _instance;
};
