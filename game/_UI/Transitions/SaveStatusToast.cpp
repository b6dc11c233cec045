#include "game/_UI/Transitions/SaveStatusToast.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/_UI/Transitions/ToastPanel.h"

SaveStatusToast::State SaveStatusToast::Current() {
    if (!engine::Prefs::HasStore()) return State::Saving;
    const engine::PrefStore& store = engine::Prefs::Store();
    if (!store.LastWriteError()) return State::Saving;
    return store.DiskFull() ? State::DiskFull : State::Failing;
}

const std::string& SaveStatusToast::Message(State state) const {
    switch (state) {
        case State::DiskFull:
            return diskFullToast;
        case State::Failing:
            return failedToast;
        case State::Saving:
            break;
    }
    return resumedToast;
}

void SaveStatusToast::Update() {
    // Real time: menus freeze game time, and the reminder must come all the same.
    _sinceShown += engine::Time::unscaledDeltaTime();
    const State now = Current();
    // A scene that starts while saving fails says so at once; one that starts while it works says nothing.
    if (now != _shown || (now != State::Saving && _sinceShown >= remindSeconds)) Show(now);
}

void SaveStatusToast::Show(State state) {
    _shown = state;
    _sinceShown = 0.0f;
    if (ToastPanel* toast = ToastPanel::Instance()) {
        toast->ShowNormalToasts(Message(state));
    } else {
        engine::Log::Warn("No toast panel in the scene to show '{}'", Message(state));
    }
}
