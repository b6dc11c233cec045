#pragma once
// The helicopter's camera rig: a short zoom kick ("CameraZoom") on every shot of the hand-aimed gun.
#include "engine/anim/Animation.h"
#include "engine/core/Core.h"

class HelicopterCameraManager : public engine::Component {
  public:
    static constexpr const char* kZoomClip = "CameraZoom";

    /// The rig's clip player (holds "CameraZoom").
    engine::Ref<engine::Animation> anim;

    /// The scene's camera manager (cached; searched again, inactive objects included, once gone).
    static HelicopterCameraManager* Instance();
    void PlayerCameraAnimation();

  protected:
    void Awake() override;

  private:
    static inline engine::Ref<HelicopterCameraManager> _instance;
};
