/*
 * Runs the launcher as one coroutine fed by events. The trigger's events keep the target list, the
 * data holder's event refreshes the cached damage, range, count and cooldown, and AttackLoop reads
 * both as it cycles through waiting, reloading, firing and cooling down. Start registers the
 * handlers and OnDestroy takes them off again; the finish event ends the loop for good.
 */
#include "game/Weapons/MissileLauncher/MissileLauncher.h"

#include "engine/core/Log.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Weapons/MissileLauncher/ExplosiveProjectile.h"

namespace {
void PlayWithChildren(engine::ParticleSystem* particle) {
    if (!particle) return;
    for (auto* system : particle->gameObject().GetComponentsInChildren<engine::ParticleSystem>())
        system->Play();
}
}  // namespace

void MissileLauncher::Start() {
    if (SimpleTrigger* area = trigger.Get()) {
        area->EnterTriggerEvent.Add(this, &MissileLauncher::OnEnterTrigger);
        area->ExitTriggerEvent.Add(this, &MissileLauncher::OnExitTrigger);
        // The area moves and turns with the vehicle, not with the launcher.
        AttachAttackAreaToCar(*area);
    }
    if (MissileLauncherDataHolder* holder = dataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Add(this, &MissileLauncher::OnWeaponDataChanged);
        // The event tells only of later changes, so the current values are pulled once here,
        // before AttackLoop reads the cooldown for its first wait.
        OnWeaponDataChanged();
    }
    _attackLoop = StartCoroutine(AttackLoop());
    if (Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::Register(
            engine::Action<int>::Bind(this, &MissileLauncher::OnGameFinished));
        // OnDestroy unregisters only if this was set, so a launcher that never registered leaves
        // the event alone.
        _listensToFinish = true;
    } else {
        engine::Log::Warn(
            "MissileLauncher: no GameFinishedEvent in the scene; it will not stop at the run's end");
    }
}

void MissileLauncher::OnDestroy() {
    if (MissileLauncherDataHolder* holder = dataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Remove(this, &MissileLauncher::OnWeaponDataChanged);
    }
    if (SimpleTrigger* area = trigger.Get()) {
        area->EnterTriggerEvent.Remove(this, &MissileLauncher::OnEnterTrigger);
        area->ExitTriggerEvent.Remove(this, &MissileLauncher::OnExitTrigger);
    }
    _inRangeTargets.Clear();
    if (_listensToFinish && Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::UnRegister(
            engine::Action<int>::Bind(this, &MissileLauncher::OnGameFinished));
    }
}

void MissileLauncher::OnWeaponDataChanged() {
    const MissileLauncherDataHolder* holder = dataHolder.Get();
    if (!holder) return;
    _missileDamage = holder->GetDamage();
    _missileRange = holder->GetRange();
    _missileCount = holder->GetCount();
    _missileCooldown = holder->GetCooldown();
}

void MissileLauncher::OnGameFinished(int) {
    if (_attackLoop) {
        StopCoroutine(_attackLoop);
        // The emptied handle makes a second finish event do nothing.
        _attackLoop = {};
    }
}

engine::Routine MissileLauncher::AttackLoop() {
    engine::Animation* reload = reloadAnimation.Get();
    const float reloadWait = reload ? reload->ClipLength(kReloadClip) : 0.0f;
    // A full cooldown passes before the first volley too. With a 4 s cooldown, a 0.5 s reload clip
    // and a count of 3, later volleys start about 0.5 + 3 * 0.25 + 4 = 5.25 s apart while targets
    // remain.
    co_await engine::WaitForSeconds(_missileCooldown);
    while (true) {
        co_await engine::WaitUntil([this] { return HasActiveTarget(); });
        if (engine::GameObject* shown = missileGraphics.Get()) shown->SetActive(true);
        // Looked up again on each cycle, since the player may have gone during the waits.
        if (reload = reloadAnimation.Get(); reload) reload->Play(kReloadClip);
        co_await engine::WaitForSeconds(reloadWait);
        // Damage is fixed for the volley here, while LaunchMissile reads the range at each shot.
        // The count is a float: 2.5 gives the steps 0, 1 and 2, so three launches.
        _pack.Damage = _missileDamage;
        // The bound is read at every step, so a count learned mid-volley lengthens it.
        for (int i = 0; static_cast<float>(i) < _missileCount; ++i) {
            if (LaunchMissile()) {
                if (engine::GameObject* shown = missileGraphics.Get()) shown->SetActive(false);
            }
            // Also waited after the last step and after a step without a target, so the volley's
            // length depends on the count alone.
            co_await engine::WaitForSeconds(kLaunchInterval);
        }
        co_await engine::WaitForSeconds(_missileCooldown);
    }
}

// The target is picked first, so with none active nothing plays and the loaded missiles stay
// visible. Without a template the effects still play and the step counts as a launch.
bool MissileLauncher::LaunchMissile() {
    IDamageable* target = _inRangeTargets.PickActive();
    if (!target) return false;
    if (engine::GameObject* shown = missileGraphics.Get()) shown->SetActive(false);
    if (engine::Animation* launch = launchAnimation.Get()) launch->Play(kLaunchClip);
    PlayWithChildren(muzzleParticle.Get());
    launchSound.Play();
    if (!missileTemplate.build) return true;
    engine::GameObject& missile =
        engine::Instantiate(missileTemplate, transform().position(), engine::IdentityQuat());
    if (auto* projectile = missile.GetComponent<ExplosiveProjectile>()) {
        // The projectile copies the pack, so the next volley's damage does not reach missiles
        // already in flight.
        projectile->Load(_pack, target->SceneNode(), _missileRange);
    }
    return true;
}
