/*
 * Polls the keys each frame and forwards them to whichever events are assigned; an unassigned
 * event makes its keys do nothing.
 */
#include "game/Fernwick/Audio/AudioTest.h"

#include <algorithm>

#include <SDL2/SDL_keycode.h>

#include "engine/input/Input.h"

namespace Fernwick {

void AudioTest::Update() {
    using engine::Input;
    if (Input::GetKeyDown(SDLK_SPACE) && audioevent) audioevent->PlayClip();
    if (Input::GetKeyDown(SDLK_b) && Loop) Loop->PlayClip();
    if (Input::GetKeyDown(SDLK_n) && Loop) Loop->StopAudio();
    // Down and Up pressed in the same frame cancel out, leaving the volume untouched.
    float step = 0.0f;
    if (Input::GetKeyDown(SDLK_DOWN)) step -= kVolumeStep;
    if (Input::GetKeyDown(SDLK_UP)) step += kVolumeStep;
    if (step != 0.0f) {
        Volume = std::clamp(Volume + step, 0.0f, 1.0f);
        if (Loop) Loop->SetVolume(Volume);
    }
}

}  // namespace Fernwick
