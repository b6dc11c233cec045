#pragma once
// The hand-aimed gun's screen: finger drags move the aim point like a trackpad (clamped to the screen's
// margins), the reticle sits on the world object under it, and the magazine count and both reload
// indicators follow the gun. Its first child holds other weapons' aim markers (the sniper's), so it is
// built in every run and shown only where the player aims by hand.
#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"
#include "game/_UI/TouchControl/TouchInput.h"

class TouchControlPanel : public Fernwick::GameUIPanelSingletone<TouchControlPanel> {
  public:
    static constexpr const char* kHitClip = "Hit";
    static constexpr float kReferenceHeight = 1920.0f;

    /// The reticle.
    engine::Ref<engine::GameObject> aim;
    /// The reticle's clip player ("Hit") and picture (tinted while shooting).
    engine::Ref<engine::Animation> m_AimAnim;
    engine::Ref<engine::ui::Image> aimImage;
    engine::ui::Color aimIdleColor{1.0f, 1.0f, 1.0f, 0.85f};
    engine::ui::Color aimShootingColor{1.0f, 0.55f, 0.2f, 1.0f};
    engine::Ref<engine::ui::Image> quickFiller;
    engine::Ref<engine::ui::Image> Filler;
    engine::Ref<engine::GameObject> quickReloadContent;
    engine::Ref<engine::ui::Text> txtClipValue;
    engine::Ref<engine::GameObject> reloadContent;
    TouchInput* touchInput = nullptr;
    /// Margins the aim point keeps from the top/bottom and left/right edges, in pixels of a 1920-high
    /// screen (scaled with the screen's height).
    float hightLimit = 200.0f;
    float widthLimit = 60.0f;

    /// The parent of other weapons' aim markers.
    engine::Transform* MarkerParent();
    /// The live panel's marker layer, or nullptr without a panel.
    static engine::Transform* MarkerParentOf() {
        TouchControlPanel* panel = Instance();
        return panel ? panel->MarkerParent() : nullptr;
    }
    bool IsAimShooting() const { return _isShooting; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnShow() override {}
    void OnHide() override {}

  private:
    void OnClipCountChanged(int current, int max);
    void OnReloaing(float duration);
    void OnQuickReload(bool active, float duration);
    void OnHitComplete();
    void OnShootingStart();
    void OnShootingEnd();
    void SetShooting(bool shooting);
    void PlaceReticle();
    engine::Routine FullReload(float duration);
    engine::Routine QuickReload(float duration);

    engine::RoutineHandle _quickReload{};
    engine::Vec3 _mouseLastPosition{0.0f};
    engine::Vec3 _mouseDeltaPosition{0.0f};
    bool _registered = false;
    bool _isShooting = false;
};
