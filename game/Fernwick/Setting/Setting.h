#pragma once
// The settings drawer: a gear button slides it open and shut; inside, a vibration switch and a sound
// switch, each saved as 1/0 and shown by an on/off icon. The vibration switch governs every haptic pulse.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/ui/Image.h"

namespace Fernwick {
class Setting : public engine::Component {
  public:
    static constexpr const char* vibrationKey = "Vibrate";
    static constexpr const char* soundKey = "Sound";
    static constexpr const char* kOpenClip = "Setting_Open";
    static constexpr const char* kCloseClip = "Setting_Close";

    engine::Ref<engine::ui::Image> vibrationIcon;
    engine::Ref<engine::ui::Image> soundIcon;
    /// Sprite names of the icons.
    std::string vibrateOff, vibrateOn, soundOff, soundOn;
    engine::Ref<engine::Animation> anim;

    bool isOpen = false;
    /// The switch states, for any code that honours them.
    static bool isVibrationOn;
    static bool isSoundOn;

    /// Reads the saved switches into isVibrationOn/isSoundOn and the haptics switch. The app calls it at
    /// start-up so pulses obey the switch before any drawer exists.
    static void LoadSwitches();

    void OnGearClick();
    void OnVibrateClick();
    void OnSoundClick();

  protected:
    void Awake() override;

  private:
    void RefreshIcons();
};
}  // namespace Fernwick
