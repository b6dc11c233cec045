/*
 * Runs a cage's rescue from spawn to removal. LoadHostage places the survivor and remembers its
 * kind, StationAction runs the timer and then calls its completion callback, and Complete books
 * the rescue, signals the survivor and destroys the cage. Separately, Start takes the current path
 * or waits for the next one to load.
 */
#include "game/Hostages/HostageHolder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/Hostages/Hostage.h"
#include "game/Hostages/HostageData.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

Hostage* HostageHolder::hostage() const {
    return _hostage.Get();
}

PathData* HostageHolder::pathData() const {
    return _pathData.Get();
}

void HostageHolder::Start() {
    if (engine::GameObject* content = silderContent.Get()) content->SetActive(false);
    WaveManager* waves = WaveManager::Instance();
    if (!waves) return;
    if (PathData* current = waves->CurrentPath()) {
        _pathData = engine::Ref<PathData>(current);
        return;
    }
    waves->LoadPathEvent.Add(this, &HostageHolder::OnLoadPath);
    _waitingForPath = true;
}

void HostageHolder::OnDestroy() {
    StopWaitingForPath();
}

void HostageHolder::OnLoadPath(PathData* path) {
    _pathData = engine::Ref<PathData>(path);
    StopWaitingForPath();
}

// Reached from the event handler itself and from OnDestroy; the flag makes a second call harmless,
// and the manager may already be gone.
void HostageHolder::StopWaitingForPath() {
    if (!_waitingForPath) return;
    _waitingForPath = false;
    if (WaveManager* waves = WaveManager::Instance())
        waves->LoadPathEvent.Remove(this, &HostageHolder::OnLoadPath);
}

void HostageHolder::LoadHostage(HostageData& hostageData) {
    // The pointer is kept without ownership and Complete writes through it, so the kind must
    // outlive this holder.
    _hostageData = &hostageData;
    engine::GameObject* point = hostageStandPoint.Get();
    const engine::Vec3 at = point ? point->transform().position() : transform().position();
    engine::GameObject& copy = engine::Instantiate(hostageData.hostage, at, engine::IdentityQuat());
    copy.transform().SetPosition(at);
    _hostage = engine::Ref<Hostage>(copy.GetComponent<Hostage>());
}

engine::Routine HostageHolder::StationAction(std::function<void()> completeEvent) {
    if (engine::GameObject* content = silderContent.Get()) content->SetActive(true);
    OnRescueEvent.Invoke(true);
    float timer = 0.0f;
    // A zero or negative duration skips the loop, so nothing is divided by zero and the rescue
    // finishes at once with a full bar.
    const float duration = std::max(rescueDuration, 0.0f);
    while (timer < duration) {
        // With a duration of 3 and frames of 0.5 s the bar goes up by a sixth per frame and is
        // full after six; the clamp stops a long last frame from passing 1.
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        if (WorldFillBar* bar = progressSlider.Get()) bar->SetFill(timer / duration);
        co_await engine::WaitForEndOfFrame();
    }
    if (WorldFillBar* bar = progressSlider.Get()) bar->SetFill(1.0f);
    OnRescueEvent.Invoke(false);
    if (completeEvent) completeEvent();
}

void HostageHolder::Complete() {
    if (dataCollector) dataCollector->AddValue(1.0f);
    if (_hostageData) _hostageData->SetRescueCount(_hostageData->RescueCount() + 1);
    // The survivor is told after the new count is saved and before this object is destroyed, so
    // its listeners run while the cage still exists.
    if (Hostage* freed = _hostage.Get()) freed->HostageRescuedEvent.Invoke();
    _hostage.Reset();
    for (const auto& ref : inactiveOnRescue) {
        if (engine::GameObject* object = ref.Get()) object->SetActive(false);
    }
    engine::Destroy(gameObject());
}
