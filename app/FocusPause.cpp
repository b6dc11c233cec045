#include "app/FocusPause.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/RunFlow/GameTimeManager.h"

namespace hordeway {

void FocusPause::OnFocusChanged(bool focused) {
    _focused = focused;
    if (!focused && !_paused) Freeze();
}

void FocusPause::BeginFrame() {
    if (_paused && _focused && engine::Input::anyKeyDown()) Resume();
}

void FocusPause::Freeze() {
    _paused = true;
    GameTimeManager* time = GameTimeManager::Instance();
    // A menu that froze time already keeps it frozen; we only undo what we did.
    if (time && !time->IsFreezed()) {
        time->FreezeTime();
        _frozeGameTime = true;
    } else if (!time) {
        _previousScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
        _frozeGameTime = false;
    }
    engine::Log::Info("Paused: the window lost focus");
}

void FocusPause::Resume() {
    _paused = false;
    if (_frozeGameTime) {
        if (GameTimeManager* time = GameTimeManager::Instance()) time->UnFreezeTime();
    } else if (!GameTimeManager::Instance()) {
        engine::Time::SetTimeScale(_previousScale);
    }
    _frozeGameTime = false;
    engine::Log::Info("Resumed by input");
}

}  // namespace hordeway
