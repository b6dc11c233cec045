#pragma once
// The sniper's marker on the screen over each target it shoots: a UI ring under the touch controls'
// panel. ShowAim/HideAim are there for authored bindings; the sniper plays the hit effect per shot.
#include "engine/anim/Animation.h"
#include "engine/core/Core.h"

class SniperAim : public engine::Component {
  public:
    static constexpr const char* kShowClip = "AimShow";
    static constexpr const char* kHideClip = "AimHide";
    static constexpr const char* kHitClip = "AimHitComplete";

    /// The visible part (hidden when the marker first runs).
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Animation> anim;

    /// Stops a pending hide, shows content and plays "AimShow" from the start.
    void ShowAim();
    /// Plays "AimHide" and hides content once the clip has played.
    void HideAim();
    /// Shows content and plays "AimHitComplete" from the start.
    void PlayHit();
    /// Puts the marker over the world point `world` as the main camera sees it (nothing without one).
    void MoveOver(engine::Vec3 world);

  protected:
    void Start() override;

  private:
    engine::Routine Hide(float seconds);
    void PlayFromStart(const char* clip);

    engine::RoutineHandle _hide{};
};
