/*
 * Turns two events into visuals: ShieldChangedEvent switches the shield object on or off, and
 * TakeDamageEvent replays the hit clip, whether or not armour is held.
 */
#include "game/Damageable/Car/RunnerShield.h"

#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/Car/RunnerHealth.h"

void RunnerShield::Start() {
    if (Runner* car = runner.Get()) car->TakeDamageEvent.Add(this, &RunnerShield::OnTakeDamage);
    if (RunnerHealth* h = health.Get()) h->ShieldChangedEvent.Add(this, &RunnerShield::OnShieldChanged);
    // Hidden until a ShieldChangedEvent reports armour above 0.
    if (engine::GameObject* object = shield.Get()) object->SetActive(false);
    if (engine::Animation* a = anim.Get()) a->Play(kIdleClip);
}

void RunnerShield::OnDestroy() {
    if (Runner* car = runner.Get()) car->TakeDamageEvent.Remove(this, &RunnerShield::OnTakeDamage);
    if (RunnerHealth* h = health.Get()) h->ShieldChangedEvent.Remove(this, &RunnerShield::OnShieldChanged);
}

void RunnerShield::OnShieldChanged(float armour) {
    if (engine::GameObject* object = shield.Get()) object->SetActive(armour > 0.0f);
}

void RunnerShield::OnTakeDamage(DamagePack&) {
    engine::Animation* a = anim.Get();
    if (!a) return;
    // Rewinding first lets a hit during the hit clip start it over; idle is queued to follow.
    a->Rewind();
    a->Play(kHitClip);
    a->PlayQueued(kIdleClip);
}
