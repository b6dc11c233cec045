/*
 * Throws volleies of fire bombs around the vehicle on a timer, with no need of a target. Start
 * puts the launcher on the runner, takes the current skill values and starts ThrowLoop; later
 * upgrades overwrite the cached values, which the loop reads as it goes. Each bomb receives its
 * own damage pack, the burn duration and a random landing point, and from then on flies without
 * the launcher. The finish event stops the loop.
 */
#include "game/Weapons/Molotov/MolotovLauncher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Weapons/Molotov/MolotovProjctile.h"

void MolotovLauncher::Start() {
    // Throws start from the vehicle.
    if (Runner* runner = Runner::Instance()) {
        transform().SetParent(&runner->transform(), false);
        // With the local offset at zero, the launcher's position is the runner's, and both the
        // throw height and the landing points are measured from it.
        transform().SetLocalPosition(engine::Vec3(0.0f));
        transform().SetLocalRotation(engine::IdentityQuat());
    }
    if (MolotovDataHolder* holder = dataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Add(this, &MolotovLauncher::OnValuesChanged);
        // ThrowLoop throws before its first wait, so the values must be in place before it starts.
        OnValuesChanged();
    }
    _throwLoop = StartCoroutine(ThrowLoop());
    if (Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::Register(
            engine::Action<int>::Bind(this, &MolotovLauncher::OnGameFinished));
        _listensToFinish = true;
    } else {
        engine::Log::Warn(
            "MolotovLauncher: no GameFinishedEvent in the scene; it will not stop at the run's end");
    }
}

void MolotovLauncher::OnDestroy() {
    if (MolotovDataHolder* holder = dataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Remove(this, &MolotovLauncher::OnValuesChanged);
    }
    if (_listensToFinish && Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::UnRegister(
            engine::Action<int>::Bind(this, &MolotovLauncher::OnGameFinished));
    }
}

void MolotovLauncher::OnValuesChanged() {
    const MolotovDataHolder* holder = dataHolder.Get();
    if (!holder) return;
    _damage = holder->GetDamage();
    _projectiles = holder->GetProjectiles();
    _duration = holder->GetDuration();
    _cooldown = holder->GetCooldown();
}

void MolotovLauncher::OnGameFinished(int) {
    if (_throwLoop) {
        StopCoroutine(_throwLoop);
        // Emptied so that a repeated finish event finds nothing to stop.
        _throwLoop = {};
    }
}

engine::Vec3 MolotovLauncher::LandingPoint() const {
    const engine::Vec3 u = engine::Random::Sim().InsideUnitSphere();
    const engine::Vec3 at = transform().position();
    // Dropping u.y flattens the sphere onto a disc at the launcher's height, with landings denser
    // towards the middle. For u = (0.5, 0.8, -0.2) the bomb lands half a radius along x and a
    // fifth of one back along z.
    return engine::Vec3(at.x + kThrowRadius * u.x, at.y, at.z + kThrowRadius * u.z);
}

engine::Routine MolotovLauncher::ThrowLoop() {
    while (true) {
        // With no projectiles yet the loop skips the throw but keeps waiting, so a later upgrade
        // takes effect at the next round.
        if (bombTemplate.build && _projectiles > 0) {
            // Played once per volley, however many bombs it has.
            throwSound.Play();
            for (int32_t i = 0; i < _projectiles; ++i) {
                const engine::Vec3 from = transform().position() + engine::Vec3(0.0f, kThrowHeight, 0.0f);
                engine::GameObject& bomb = engine::Instantiate(bombTemplate, from, engine::IdentityQuat());
                DamagePack pack;
                pack.Damage = _damage;
                if (auto* projectile = bomb.GetComponent<MolotovProjctile>()) {
                    // The landing point is drawn anew for each bomb, which spreads the volley.
                    projectile->Load(pack, _duration, LandingPoint());
                }
            }
        }
        // A wait always ends on a later frame, so even a zero cooldown throws at most once a frame.
        co_await engine::WaitForSeconds(std::max(_cooldown, 0.0f));
    }
}
