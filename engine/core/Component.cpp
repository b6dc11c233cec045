/*
 * Handles a component's enabled state and forwards its routine calls to the current Engine's
 * scheduler. `_enabled` holds what was asked for, `_enabledCalled` whether OnEnable has run
 * without a matching OnDisable. Keeping them apart pairs the hooks.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

const std::string& Component::name() const {
    return _gameObject->name();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // The request is already stored, so a component that is inactive or not yet awake keeps it
    // without running a hook.
    if (_dead || !_awoken || !_gameObject->activeInHierarchy()) return;
    if (value && !_enabledCalled) {
        // Set before the hook runs, so an OnEnable that calls `SetEnabled(false)` still gets its
        // OnDisable.
        _enabledCalled = true;
        _gameObject->scene().QueueStart(*this);
        OnEnable();
    } else if (!value && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!_gameObject->activeInHierarchy() || _dead) {
        Log::Error("Routine couldn't be started because the object '{}' is inactive", name());
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (handle) Engine::Current().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    Engine::Current().routines().StopAll(Id());
}

bool Component::IsRunning(RoutineHandle handle) const {
    return Engine::Current().routines().IsRunning(handle);
}

}  // namespace engine
