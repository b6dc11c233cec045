/*
 * Runs the gun from one coroutine begun in Start. Each round takes a random active damageable from
 * the set that the trigger events maintain, turns the body to it, spawns a bullet at the muzzle
 * and starts the swing back. Damage and cooldown are cached copies, refreshed when the data holder
 * raises its upgrade event, so the loop doesn't ask the holder itself. The end of the game stops
 * the loop, and OnDestroy takes back the subscriptions made in Start.
 */
#include "game/Weapons/Sniper/Sniper.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Weapons/Projectiles/RaycastProjectile.h"

void Sniper::Start() {
    CreateAim();
    if (SimpleTrigger* area = trigger.Get()) {
        area->EnterTriggerEvent.Add(this, &Sniper::OnEnterTrigger);
        area->ExitTriggerEvent.Add(this, &Sniper::OnExitTrigger);
        // Resets the area's local position and rotation under the car, so the box centre from the
        // look counts from the car's origin and not from the mount the weapon sits on.
        AttachAttackAreaToCar(*area);
    }
    if (SnipeDataHolder* holder = dataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Add(this, &Sniper::OnWeaponDataChanged);
    }
    // The loop fires before its first wait, so the cached values have to be filled by now;
    // otherwise the first shot would use the field defaults, 0 damage and a 1 second cooldown.
    OnWeaponDataChanged();
    _attack = StartCoroutine(AttackLoop());
    Fernwick::GameFinishedEvent::Register(engine::Action<int>::Bind(this, &Sniper::OnGameFinished));
    _registered = true;
}

void Sniper::OnDestroy() {
    if (SimpleTrigger* area = trigger.Get()) {
        area->EnterTriggerEvent.Remove(this, &Sniper::OnEnterTrigger);
        area->ExitTriggerEvent.Remove(this, &Sniper::OnExitTrigger);
    }
    if (SnipeDataHolder* holder = dataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Remove(this, &Sniper::OnWeaponDataChanged);
    }
    // A sniper destroyed before Start ran has nothing to take back, and without an event object
    // there is nothing to unregister from.
    if (_registered && Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::UnRegister(engine::Action<int>::Bind(this, &Sniper::OnGameFinished));
    }
    _registered = false;
    // Also takes the list's handler off the targets still alive, which would otherwise call into a
    // list that dies with this component.
    _inRangeTargets.Clear();
}

void Sniper::CreateAim() {
    // Whenever this returns early _aim stays empty, and Fire then shoots without a marker.
    if (!aimTemplate) return;
    engine::Transform* parent = aimParent ? aimParent() : nullptr;
    if (!parent) {
        if (auto* canvas = engine::FindFirstObjectByType<engine::ui::Canvas>()) parent = &canvas->transform();
    }
    if (!parent) {
        engine::Log::Debug("Sniper: no UI to put the aim marker in; shots show no marker");
        return;
    }
    engine::GameObject& marker = engine::Instantiate(aimTemplate, parent);
    _aim = engine::Ref<SniperAim>(marker.GetComponent<SniperAim>());
}

void Sniper::OnEnterTrigger(engine::Collider& collider) {
    _inRangeTargets.OnEnter(collider);
}

void Sniper::OnExitTrigger(engine::Collider& collider) {
    _inRangeTargets.OnExit(collider);
}

void Sniper::OnWeaponDataChanged() {
    if (SnipeDataHolder* holder = dataHolder.Get()) {
        _missileDamage = holder->GetDamage();
        _missileCooldown = holder->GetCooldown();
    }
}

void Sniper::OnGameFinished(int) {
    // A swing back already under way is left to finish, so the gun still comes to rest.
    if (IsRunning(_attack)) StopCoroutine(_attack);
    _attack = {};
}

engine::Routine Sniper::AttackLoop() {
    while (true) {
        DamagePack pack;
        pack.Damage = _missileDamage;
        Fire(pack);
        // The wait under way keeps its length when an upgrade changes the cooldown.
        co_await engine::WaitForSeconds(_missileCooldown);
    }
}

void Sniper::Fire(const DamagePack& pack) {
    IDamageable* target = _inRangeTargets.PickActive();
    if (!target) return;
    const engine::Vec3 aimPoint = target->HitPoint().position();
    if (SniperAim* marker = _aim.Get()) {
        marker->PlayHit();
        marker->MoveOver(aimPoint + engine::Vec3(0.0f, aimHeight, 0.0f));
    }

    engine::GameObject* muzzle = attackPoint.Get();
    // The turn has to come first: the muzzle is a child of the body, and TurnToward returns where
    // it is after the turn. The bullet's rotation is then taken from that point, not from the
    // body's pivot.
    const engine::Vec3 start = TurnToward(snipeGraphic.Get(), muzzle, aimPoint);
    const engine::Quat aim = AimRotation(start, aimPoint);
    if (engine::Animation* clip = anim.Get()) {
        clip->Rewind(kLaunchClip);
        clip->Play(kLaunchClip);
    }
    if (engine::ParticleSystem* flash = muzzleParticle.Get()) PlayBurst(*flash, muzzleFlash);
    if (shotSound) shotSound->PlayClip();

    engine::GameObject& bulletObject = engine::Instantiate(bulletTemplate, start, aim);
    if (auto* bullet = bulletObject.GetComponent<RaycastProjectile>()) {
        bullet->turret =
            muzzle ? engine::Ref<engine::GameObject>(*muzzle) : engine::Ref<engine::GameObject>();
        bullet->Load(pack);
    }

    // Snap to the target, then swing back to rest; a reset still under way gives way to this one.
    if (IsRunning(_reset)) StopCoroutine(_reset);
    _reset = StartCoroutine(RotationReset());
}

engine::Routine Sniper::RotationReset() {
    engine::GameObject* body = snipeGraphic.Get();
    if (!body) co_return;
    const engine::Quat from = body->transform().localRotation();
    // The floor keeps the division by duration below from dividing by zero when the reset time is
    // 0.
    const float duration = std::max(rotationResetSeconds, 1e-4f);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::WaitForEndOfFrame();
        // Clamped so that the last step lands exactly on rest: with a duration of 1, 0.99 elapsed
        // and a 0.02 frame give 1.0 and not 1.01.
        elapsed = std::clamp(elapsed + engine::Time::deltaTime(), 0.0f, duration);
        // Resolved again after each wait, since the body may have been destroyed in the meantime.
        if (engine::GameObject* live = snipeGraphic.Get()) {
            live->transform().SetLocalRotation(glm::slerp(from, engine::IdentityQuat(), elapsed / duration));
        }
    }
}
