/*
 * Switches one heart between lit and out, rewinding the clip before playing it so that a change
 * starts from the beginning.
 */
#include "game/Damageable/Car/RunnerHealthHeartUI.h"

void RunnerHealthHeartUI::Play(const char* clip) {
    if (engine::Animation* a = anim.Get()) {
        a->Rewind(clip);
        a->Play(clip);
    }
}

void RunnerHealthHeartUI::Activate() {
    if (_isActive) return;
    _isActive = true;
    Play(kGainClip);
}

void RunnerHealthHeartUI::Deactivate() {
    if (!_isActive) return;
    _isActive = false;
    Play(kLostClip);
}
