/*
 * Fires single shots at a fixed interval at targets inside a trigger area until the run finishes.
 * The area's enter and exit events keep _inRangeTargets up to date; the FiringLoop coroutine polls
 * it, and Fire picks a target from it and launches a projectile carrying the cached damage. Start
 * makes the subscriptions and OnDestroy undoes them.
 */
#include "game/Weapons/AssaultRifle/AssaultRifle.h"

#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Weapons/Projectiles/RaycastProjectile.h"

void AssaultRifle::Start() {
    if (SimpleTrigger* area = trigger.Get()) {
        area->EnterTriggerEvent.Add(this, &AssaultRifle::OnEnterTrigger);
        area->ExitTriggerEvent.Add(this, &AssaultRifle::OnExitTrigger);
        AttachAttackAreaToCar(*area);
    }
    if (AssaultRifleDataHolder* holder = dataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Add(this, &AssaultRifle::OnDataChanged);
    }
    // The event only reports later upgrades, so the current damage is read once by hand before the
    // firing loop starts.
    OnDataChanged();
    Fernwick::GameFinishedEvent::Register(engine::Action<int>::Bind(this, &AssaultRifle::OnGameFinished));
    // Tells OnDestroy that there is a registration to take back; it stays false if Start never
    // ran.
    _registered = true;
    _firing = StartCoroutine(FiringLoop());
}

void AssaultRifle::OnDestroy() {
    // The area and the data holder are looked up again because either may be gone before the
    // rifle.
    if (SimpleTrigger* area = trigger.Get()) {
        area->EnterTriggerEvent.Remove(this, &AssaultRifle::OnEnterTrigger);
        area->ExitTriggerEvent.Remove(this, &AssaultRifle::OnExitTrigger);
    }
    if (AssaultRifleDataHolder* holder = dataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Remove(this, &AssaultRifle::OnDataChanged);
    }
    // The event outlives the rifle when the car goes before the scene does.
    if (_registered && Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::UnRegister(
            engine::Action<int>::Bind(this, &AssaultRifle::OnGameFinished));
    }
    _registered = false;
    _inRangeTargets.Clear();
}

void AssaultRifle::OnEnterTrigger(engine::Collider& collider) {
    _inRangeTargets.OnEnter(collider);
}

void AssaultRifle::OnExitTrigger(engine::Collider& collider) {
    _inRangeTargets.OnExit(collider);
}

void AssaultRifle::OnDataChanged() {
    // Without a holder the last known damage stays in use.
    if (AssaultRifleDataHolder* holder = dataHolder.Get()) _damage = holder->GetDamage();
}

void AssaultRifle::OnGameFinished(int) {
    // A repeated finish event, or one after the loop has stopped, does nothing.
    if (!IsRunning(_firing)) return;
    StopCoroutine(_firing);
    _firing = {};
}

engine::Routine AssaultRifle::FiringLoop() {
    while (true) {
        // Tested before waiting: with a target already there the rhythm stays exactly kShotInterval.
        if (!_inRangeTargets.AnyActive())
            co_await engine::WaitUntil([this] { return _inRangeTargets.AnyActive(); });
        // Built anew for each shot, so an upgrade during the wait counts from the next shot on.
        DamagePack pack;
        pack.Damage = _damage;
        Fire(pack);
        // A target that enters during this wait is shot at when it ends, not sooner; one that
        // enters an area left empty after it is shot at as soon as the WaitUntil sees it.
        co_await engine::WaitForSeconds(kShotInterval);
    }
}

void AssaultRifle::Fire(const DamagePack& pack) {
    IDamageable* target = _inRangeTargets.PickActive();
    // Tested before the effects, so there is no animation, flash or sound without a shot.
    if (!target) return;
    if (engine::Animation* clip = anim.Get()) {
        // Rewound first, so a clip still playing from the previous shot starts over.
        clip->Rewind(kShootClip);
        clip->Play(kShootClip);
    }
    if (engine::ParticleSystem* flash = explosionParticle.Get()) PlayBurst(*flash, muzzleFlash);
    if (shotSound) shotSound->PlayClip();

    engine::GameObject* muzzle = attackPoint.Get();
    // Read once, so the turn and the bullet's rotation aim at the same point.
    const engine::Vec3 aimPoint = target->HitPoint().position();
    const engine::Vec3 start = TurnToward(graphic.Get(), muzzle, aimPoint);
    // Aimed from the point the bullet starts at, so its line passes through the aim point.
    const engine::Quat aim = AimRotation(start, aimPoint);

    engine::GameObject& bulletObject = engine::Instantiate(bulletTemplate, start, aim);
    auto* bullet = bulletObject.GetComponent<RaycastProjectile>();
    if (!bullet) return;
    // The muzzle is optional; without one the bullet gets an empty reference.
    bullet->turret = muzzle ? engine::Ref<engine::GameObject>(*muzzle) : engine::Ref<engine::GameObject>();
    bullet->Load(pack);
}
