/*
 * Fills a target list from a trigger volume and passes the list's count changes on as the
 * component's own event. Awake shuts the volume of a rider that has a hostage set, Start hooks its
 * enter and exit events, and the rescue event reopens it.
 */
#include "game/Hostages/HostageTargetFinder.h"

#include "game/Hostages/Hostage.h"

void HostageTargetFinder::Awake() {
    _targets.countChangedEvent.Add(this, &HostageTargetFinder::OnCountChanged);
    Hostage* h = hostage.Get();
    if (!h) return;
    if (SimpleTrigger* area = trigger.Get()) area->gameObject().SetActive(false);
    h->HostageRescuedEvent.Add(this, &HostageTargetFinder::OpenRange);
}

void HostageTargetFinder::Start() {
    if (SimpleTrigger* area = trigger.Get()) {
        area->EnterTriggerEvent.Add(this, &HostageTargetFinder::OnEnter);
        area->ExitTriggerEvent.Add(this, &HostageTargetFinder::OnExit);
    }
    _started = true;
}

void HostageTargetFinder::OpenRange() {
    if (SimpleTrigger* area = trigger.Get()) area->gameObject().SetActive(true);
}

void HostageTargetFinder::OnDestroy() {
    if (Hostage* h = hostage.Get()) h->HostageRescuedEvent.Remove(this, &HostageTargetFinder::OpenRange);
    // The trigger handlers are added in Start, so _started keeps an object destroyed earlier from
    // removing handlers it never added.
    if (SimpleTrigger* area = trigger.Get(); area && _started) {
        area->EnterTriggerEvent.Remove(this, &HostageTargetFinder::OnEnter);
        area->ExitTriggerEvent.Remove(this, &HostageTargetFinder::OnExit);
    }
    _targets.Clear();
}
