#include "app/FocusPause.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/RunFlow/GameTimeManager.h"
#include "game/_UI/PausePanel/PausePanel.h"
#include "game/_UI/Transitions/TapToResume.h"

namespace hordeway {

void FocusPause::OnFocusChanged(bool focused) {
    _focused = focused;
    if (focused || _paused) return;
    // The pause panel freezes time itself and is left by its own resume, as if the player had paused.
    if (PausePanel* panel = PausePanel::Instance(); panel && panel->CanOpen()) {
        panel->ShowPanel();
        engine::Log::Info("Paused: the window lost focus");
        return;
    }
    Freeze();
    if (engine::Engine::HasCurrent() && engine::Engine::Current().HasScene())
        _sign = TapToResume::Show(engine::Engine::Current().scene());
}

void FocusPause::BeginFrame() {
    if (_paused && _focused && engine::Input::anyKeyDown()) Resume();
    // The sign goes once the resuming touch is over: while it lasts, the sign takes it, so it cannot
    // press whatever lies under the sign.
    if (!_paused && _sign && !engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonUp(0)) {
        if (engine::GameObject* sign = _sign.Get()) engine::Destroy(*sign);
        _sign = nullptr;
    }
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
