/*
 * Toggles the shared mute state and redraws the icon from it.
 */
#include "game/Fernwick/Setting/MuteBtn.h"

#include "game/Qorv/AudioPlayer/AudioPlayer.h"

namespace Fernwick {

void MuteBtn::Start() {
    Refresh();
}

void MuteBtn::Refresh() {
    // Reads the static setting, so the icon can be drawn without an AudioPlayer; changing the
    // state in OnClick does need one.
    if (auto* image = muteImage.Get()) image->sprite = AudioPlayer::SettingMute() ? muteSprite : unMuteSprite;
}

void MuteBtn::OnClick() {
    auto* player = AudioPlayer::Instance();
    if (!player) {
        engine::Log::Error("MuteBtn on '{}': no AudioPlayer in the scene; add one next to the mute button",
                           gameObject().name());
        return;
    }
    player->ChangeMute();
    Refresh();
}

}  // namespace Fernwick
