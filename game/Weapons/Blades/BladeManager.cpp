/*
 * Runs the blade ring's cycle and the spin of its holder. Start attaches the manager to the
 * vehicle, reads the stats and launches the cycle, which alternates between creating a ring and
 * sending it home. The list of loaded blades links the two halves: loading fills it, unloading
 * empties it. Upgrades only refresh the stored numbers, which the next ring picks up.
 */
#include "game/Weapons/Blades/BladeManager.h"

#include "engine/core/Log.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"

void BladeManager::Start() {
    if (Runner* runner = Runner::Instance()) {
        transform().SetParent(&runner->transform(), false);
        transform().SetLocalPosition(engine::Vec3(0.0f, kHolderHeight, 0.0f));
        transform().SetLocalRotation(engine::IdentityQuat());
        transform().SetAsLastSibling();
    }
    if (BladeDataHolder* holder = bladeDataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Add(this, &BladeManager::OnDataChanged);
        // The event reports later upgrades only, so the first values are read by hand, and before
        // the cycle starts, because the cycle copies both waits when it begins.
        OnDataChanged();
    }
    _cycle = StartCoroutine(BladeCycle());
    if (Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::Register(engine::Action<int>::Bind(this, &BladeManager::OnGameFinished));
        // Remembered so that OnDestroy unregisters only what was really registered.
        _listensToFinish = true;
    } else {
        engine::Log::Warn(
            "BladeManager: no GameFinishedEvent in the scene; it will not stop at the run's end");
    }
}

void BladeManager::OnDestroy() {
    if (BladeDataHolder* holder = bladeDataHolder.Get()) {
        holder->UpgradeSkillValueEvent.Remove(this, &BladeManager::OnDataChanged);
    }
    if (_listensToFinish && Fernwick::GameFinishedEvent::EventObject()) {
        Fernwick::GameFinishedEvent::UnRegister(
            engine::Action<int>::Bind(this, &BladeManager::OnGameFinished));
    }
}

void BladeManager::OnDataChanged() {
    const BladeDataHolder* holder = bladeDataHolder.Get();
    if (!holder) return;
    _bladeCount = holder->GetBladeCount();
    _damage = holder->GetDamage();
    _duration = static_cast<float>(holder->GetDuration());
    _coolDown = static_cast<float>(holder->GetCooldown());
}

void BladeManager::OnGameFinished(int) {
    if (!_cycle) return;
    StopCoroutine(_cycle);
    // Clearing the handle makes a second call return at the check above.
    _cycle = {};
    // The stopped cycle can no longer pull its ring in, so it is done here; during a cooldown the
    // list is already empty and nothing happens.
    UnloadBlades();
}

engine::Routine BladeManager::BladeCycle() {
    // Both come from the permanent base level, which does not change during a run.
    const float duration = _duration;
    const float coolDown = _coolDown;
    while (true) {
        LoadBlades();
        co_await engine::WaitForSeconds(duration);
        UnloadBlades();
        co_await engine::WaitForSeconds(coolDown);
    }
}

void BladeManager::LoadBlades() {
    engine::GameObject* holder = bladeHolder.Get();
    if (!holder || !bladePrefab.build) return;
    DamagePack pack;
    pack.Damage = _damage;
    for (int32_t i = 0; i < _bladeCount; ++i) {
        // Even spacing: three blades stand at 0, 120 and 240 degrees. With a count of zero the
        // loop body, and so this division, is not reached.
        const float degrees = 360.0f / static_cast<float>(_bladeCount) * static_cast<float>(i);
        // The holder's local frame: its forward turned about its up axis.
        const engine::Vec3 direction = engine::AngleAxis(degrees, engine::kUp) * engine::kForward;
        engine::GameObject& copy = engine::Instantiate(bladePrefab, &holder->transform());
        Blade* blade = copy.GetComponent<Blade>();
        if (!blade) continue;
        blade->LoadBlade(pack);
        _loadedBlades.emplace_back(*blade);
        // Each blade starts at the holder and slides outwards, so the ring opens from the centre.
        blade->MoveTo(direction * kRingRadius);
    }
}

void BladeManager::UnloadBlades() {
    std::vector<engine::Ref<Blade>> ring;
    // Emptying the member first lets a new ring be loaded while the old blades are still sliding
    // in.
    ring.swap(_loadedBlades);
    for (const engine::Ref<Blade>& entry : ring) {
        Blade* blade = entry.Get();
        if (!blade) continue;
        // The completion runs after the slide, when the object may already be gone, so it holds a
        // reference it can check instead of a plain pointer.
        engine::Ref<engine::GameObject> object(blade->gameObject());
        blade->MoveTo(engine::Vec3(0.0f), [object] {
            if (engine::GameObject* gone = object.Get()) engine::Destroy(*gone);
        });
    }
}

void BladeSpinner::Update() {
    // Scaled by frame time: 240 degrees per second over a 0.02 s frame turns 4.8 degrees.
    transform().Rotate(engine::Vec3(0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f));
}
