/*
 * Keeps the vehicle's health and armour and turns hits, stat changes and regeneration into changes
 * of them. Awake subscribes to the vehicle and its stats and fills the health, Start refreshes the
 * stats and may launch regeneration, and OnTakeDamage runs a hit from armour to health to defeat.
 * Every path that changes health raises OnHealthChanged, which is how displays can follow it. Once
 * _defeated is set, neither hits nor regeneration have any effect.
 */
#include "game/Damageable/Car/RunnerHealth.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/Car/RunnerAnimator.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/Skills/DataHolders/RunnerSkillDataLoader.h"
#include "game/Tools/MeshFresnel.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"
#include "game/_UI/Transitions/MiniToast.h"

namespace {
// Where the numbers float, over the vehicle's roof: damage straight above, healing a little to the side
// so the two never cover each other.
constexpr float kToastHeight = 2.5f;
constexpr float kHealToastLeft = 0.3f;
}  // namespace

RunnerHealth* RunnerHealth::Instance() {
    if (RunnerHealth* cached = _instance.Get(); cached && !cached->IsDestroyRequested()) return cached;
    _instance = engine::Ref<RunnerHealth>(engine::FindFirstObjectByType<RunnerHealth>(true));
    return _instance.Get();
}

MiniToast* RunnerHealth::loadedToast() const {
    MiniToast* shown = _loadedToast.Get();
    return shown && !shown->IsDestroyRequested() ? shown : nullptr;
}

void RunnerHealth::SetCurrentHealth(float value) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, should the stats give a negative maximum.
    _currentHealth = std::clamp(value, 0.0f, std::max(_maxHealth, 0.0f));
    RaiseHealthChanged();
}

void RunnerHealth::SetCurrentArmor(float value) {
    _currentArmor = std::max(value, 0.0f);
    ShieldChangedEvent.Invoke(_currentArmor);
}

void RunnerHealth::Awake() {
    // Added to a live object, the health wakes inside AddComponent: it then finds its partners on its
    // own object.
    if (!runnerSkillDataLoader)
        runnerSkillDataLoader = engine::Ref<RunnerSkillDataLoader>(GetComponent<RunnerSkillDataLoader>());
    if (!runner) runner = engine::Ref<Runner>(GetComponent<Runner>());
    RunnerSkillDataLoader* stats = runnerSkillDataLoader.Get();
    assert(stats && "RunnerHealth: set runnerSkillDataLoader (configured) before the health wakes");
    if (!stats) return;
    if (Runner* car = runner.Get()) {
        car->TakeDamageEvent.Add(this, &RunnerHealth::OnTakeDamage);
    } else {
        engine::Log::Warn("RunnerHealth '{}': no runner set; the vehicle takes no damage",
                          gameObject().name());
    }
    stats->UpgradeSkillValueEvent.Add(this, &RunnerHealth::UpdateStats);
    _listening = true;
    // Setting _lastMaxHealth here too means UpdateStats in Start sees no rise unless the stats
    // changed in between, so the initial maximum is not announced as an increase.
    _maxHealth = _lastMaxHealth = stats->GetHealth();
    _currentHealth = std::max(_maxHealth, 0.0f);
    RaiseHealthChanged();
}

void RunnerHealth::Start() {
    UpdateStats();
    // Decided once: a loss counted after this point does not start regeneration for this vehicle.
    if (loseCounter && loseCounter->Value() >= 1.0f) _regeneration = StartCoroutine(Regeneration());
    // Read after the routine's first step, so the first period is a full kRegenPeriod.
    if (RunnerSkillDataLoader* stats = runnerSkillDataLoader.Get())
        _reducedCooldown = stats->HealthRegenCooldown();
}

void RunnerHealth::OnDestroy() {
    if (Runner* car = runner.Get()) car->TakeDamageEvent.Remove(this, &RunnerHealth::OnTakeDamage);
    // _listening is set only after Awake has subscribed, so a health that woke without stats has
    // nothing to remove.
    if (RunnerSkillDataLoader* stats = runnerSkillDataLoader.Get(); stats && _listening)
        stats->UpgradeSkillValueEvent.Remove(this, &RunnerHealth::UpdateStats);
    _listening = false;
}

void RunnerHealth::UpdateStats() {
    RunnerSkillDataLoader* stats = runnerSkillDataLoader.Get();
    if (!stats) return;
    _healthRegen = stats->GetHealthRegen();
    const float next = stats->GetHealth();
    // Current health moves by the same difference as the maximum. With 2 of 3 hearts and a new
    // maximum of 5, the increase is 2 and health becomes 4 of 5, so the missing heart stays
    // missing.
    const float increase = next - _lastMaxHealth;
    _maxHealth = _lastMaxHealth = next;
    if (increase > 0.0f) MaxHealthChangedEvent.Invoke(static_cast<int>(increase));
    // A lower maximum takes health away by the same amount.
    _currentHealth = std::clamp(_currentHealth + increase, 0.0f, std::max(_maxHealth, 0.0f));
    RaiseHealthChanged();
}

engine::Routine RunnerHealth::Regeneration() {
    while (true) {
        // At full health the tick is skipped but the loop goes on, so later damage is healed on
        // the running schedule and not a full period after the hit.
        if (_currentHealth != _maxHealth && !_defeated) {
            _currentHealth = std::clamp(_currentHealth + _healthRegen, 0.0f, std::max(_maxHealth, 0.0f));
            RaiseHealthChanged();
            if (_healthRegen > kRegenToastThreshold && toast) {
                const engine::Vec3 at =
                    transform().position() + engine::Vec3(-kHealToastLeft, kToastHeight, 0.0f);
                engine::GameObject& copy =
                    engine::Instantiate(toast, at, glm::identity<engine::Quat>(), &transform());
                if (auto* number = copy.GetComponent<MiniToast>())
                    number->LoadToast(engine::Format("+{0}", _healthRegen), healColor);
            }
        }
        // Read anew on each pass. A reduction of 15 gives a wait of 45 seconds; one of 70 would
        // give -10 and is held at 1, so the loop cannot spin without waiting.
        co_await engine::WaitForSeconds(std::max(kRegenPeriod - _reducedCooldown, kMinRegenPeriod));
    }
}

void RunnerHealth::OnTakeDamage(DamagePack& damage) {
    // _defeated is tested separately because CanTakeDamage is public and may be turned on again.
    // An ignored hit returns before the speed-up, flash and number.
    if (!CanTakeDamage || _defeated) return;
    if (WaveManager* waves = WaveManager::Instance()) {
        if (PathData* path = waves->CurrentPath()) path->IncreaseSpeed(kSpeedUpSeconds);
    }
    if (RunnerAnimator* a = anim.Get()) a->SetTrigger(kTakeDamageTrigger);
    if (MeshFresnel* flash = highlight.Get()) flash->PlayEffect();

    float dealt = damage.Damage;
    if (_currentArmor > 0.0f) {
        // With 0.5 armour and a hit of 2, the armour absorbs 0.5 and drops to 0, leaving 1.5 for
        // the health. The caller's pack keeps its full damage; only the local value shrinks.
        const float absorbed = std::min(_currentArmor, dealt);
        _currentArmor = std::max(_currentArmor - absorbed, 0.0f);
        dealt -= absorbed;
        ShieldChangedEvent.Invoke(_currentArmor);
    }

    if (toast) {
        // The number shows what reached the health, after the armour.
        DamagePack shown = damage;
        shown.Damage = dealt;
        // While a number is showing, further hits are added to it through UpdateToast. loadedToast
        // gives null for one about to be destroyed, so the next hit then creates a fresh number.
        if (MiniToast* number = loadedToast()) {
            number->UpdateToast(shown);
        } else {
            const engine::Vec3 at = transform().position() + engine::Vec3(0.0f, kToastHeight, 0.0f);
            engine::GameObject& copy =
                engine::Instantiate(toast, at, glm::identity<engine::Quat>(), &transform());
            if (auto* created = copy.GetComponent<MiniToast>()) {
                created->DestroyDelay = kDamageToastSeconds;
                created->LoadToast(shown, damageColor);
                _loadedToast = engine::Ref<MiniToast>(*created);
            }
        }
    }

    _currentHealth = std::clamp(_currentHealth - dealt, 0.0f, std::max(_maxHealth, 0.0f));
    RaiseHealthChanged();
    // Health listeners have already received the zero at this point, before the vehicle announces
    // its destruction.
    if (_currentHealth <= 0.0f) {
        // Once: hits later in the same frame (before the vehicle is gone) must not end it again.
        _defeated = true;
        CanTakeDamage = false;
        if (Runner* car = runner.Get()) {
            car->CanTakeDamage = false;
            car->DestroyDamageable();
        }
    }
}
