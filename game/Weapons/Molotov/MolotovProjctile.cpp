/*
 * Flies a bomb along a curve and then deals damage in ticks to whatever its trigger volume holds.
 * Load starts the removal timer and the Fly coroutine, and Fly starts Burn on landing. The trigger
 * events keep _enemies up to date on the side, and Burn reads that list afresh at each tick. Load
 * has to be called for anything to happen, since Start does no more than subscribe.
 */
#include "game/Weapons/Molotov/MolotovProjctile.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/Weapons/MissileLauncher/FlightCurve.h"

namespace {
/// An orientation from three Euler angles, each a whole number of degrees in [0, 179].
engine::Quat RandomSpin() {
    // Only the look: drawn from the cosmetic stream so it never changes a run.
    auto& random = engine::Random::Cosmetic();
    const float x = static_cast<float>(random.RangeInclusive(0, 179));
    const float y = static_cast<float>(random.RangeInclusive(0, 179));
    const float z = static_cast<float>(random.RangeInclusive(0, 179));
    return engine::Euler(x, y, z);
}
}  // namespace

void MolotovProjctile::Awake() {
    for (const auto& flame : activeOnLanding) {
        if (engine::GameObject* object = flame.Get()) object->SetActive(false);
    }
}

void MolotovProjctile::Start() {
    if (SimpleTrigger* patch = trigger.Get()) {
        patch->EnterTriggerEvent.Add(this, &MolotovProjctile::OnEnterTrigger);
        patch->ExitTriggerEvent.Add(this, &MolotovProjctile::OnExitTrigger);
    }
}

void MolotovProjctile::OnDestroy() {
    if (SimpleTrigger* patch = trigger.Get()) {
        patch->EnterTriggerEvent.Remove(this, &MolotovProjctile::OnEnterTrigger);
        patch->ExitTriggerEvent.Remove(this, &MolotovProjctile::OnExitTrigger);
    }
    _enemies.Clear();
}

// The removal timer starts at the throw, so the flight uses up part of the duration. With 3 s, the
// bomb lands after roughly 0.7 s and has about 2.3 s left to burn.
void MolotovProjctile::Load(const DamagePack& pack, float duration, engine::Vec3 landingPoint) {
    engine::Destroy(gameObject(), duration);
    _damagePack = pack;
    _duration = duration;
    StartCoroutine(Fly(landingPoint));
}

engine::Routine MolotovProjctile::Fly(engine::Vec3 landingPoint) {
    const engine::Vec3 start = transform().position();
    // A quadratic curve reaches half its control point's lift, so with start and landing at equal
    // height the bomb peaks 2.5 above them, not 5.
    const engine::Vec3 control = (start + landingPoint) * 0.5f + engine::Vec3(0.0f, kArcHeight, 0.0f);
    const engine::Quat spinFrom = RandomSpin();
    const engine::Quat spinTo = RandomSpin();
    float elapsed = 0.0f;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // Tested before the step, so the bomb spends one frame at the end of its path before it
        // lands.
        if (elapsed >= kFlightSeconds) break;
        elapsed = std::clamp(elapsed + engine::Time::deltaTime(), 0.0f, kFlightSeconds);
        const float progress = dropCurve.Evaluate(elapsed / kFlightSeconds);
        const float e = std::clamp(progress, 0.0f, 1.0f);
        transform().SetPosition(flight::QuadraticBezier(start, control, landingPoint, e));
        if (engine::GameObject* bottle = graphics.Get()) {
            // The spin takes the raw curve value while the path takes the clamped one: a curve
            // that overshoots 1 turns the bottle further but cannot carry the bomb past its
            // landing point.
            bottle->transform().SetRotation(glm::slerp(spinFrom, spinTo, progress));
        }
    }
    _landed = true;
    for (const auto& flame : activeOnLanding) {
        if (engine::GameObject* object = flame.Get()) object->SetActive(true);
    }
    if (engine::ParticleSystem* fire = fireParticle.Get()) fire->Play();
    landingSound.Play();
    // Its ticks run from the landing until the bomb goes.
    StartCoroutine(Burn(_duration));
}

engine::Routine MolotovProjctile::Burn(float duration) {
    // Two ticks per second of the full duration, an upper bound that the bomb's removal cuts
    // short. For 3 s the bound is 6, but ticks at about 0.7, 1.2, 1.7, 2.2 and 2.7 s make five.
    const float ticks = duration * 2.0f;
    for (int tick = 0; static_cast<float>(tick) < ticks; ++tick) {
        // A snapshot: a hit may kill a zombie, whose destroyed event takes it off the list.
        _burning.clear();
        for (const DamageableRef& entry : _enemies.entries()) {
            if (IDamageable* damageable = entry.Get()) _burning.emplace_back(damageable, entry.Id());
        }
        for (const auto& burning : _burning) {
            IDamageable* damageable = burning.first;
            const auto id = burning.second;
            // Only targets still listed: one killed by an earlier hit of this tick has left.
            const bool listed = std::any_of(_enemies.entries().begin(), _enemies.entries().end(),
                                            [id](const DamageableRef& e) { return e.Id() == id; });
            // This test must come before the pointer is used, because a target that has left the
            // list may already be destroyed. Comparing ids does not touch the target.
            if (!listed) continue;
            DamagePack hit = _damagePack;
            damageable->TakeDamage(hit);
        }
        ++_ticks;
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}
