/*
 * Asks the manager to play the clip on enabling; without a manager, nothing plays.
 */
#include "game/Qorv/AudioPlayer/QAudioPlayer.h"

#include "game/Qorv/AudioPlayer/QAduioPlayerManager.h"

void QAudioPlayer::OnEnable() {
    if (!playOnAwake) return;
    if (auto* manager = QAduioPlayerManager::instance()) manager->PlayAudio(clip, volume, kPlayRate);
}
