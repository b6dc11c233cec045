#pragma once
// The vehicle's health, counted in hearts (1.0 is one heart). Hits on the vehicle take armour first,
// then health; each counted hit speeds the path up for a moment, flashes the body and shows a running
// damage number over the car. At zero health the vehicle is destroyed, which ends the run in defeat.
// Once the player has lost a run before, health regenerates every (60 - cooldown talent) game seconds.
// The maximum follows the vehicle's stats (RunnerSkillDataLoader) whenever they change.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Color.h"
#include "game/Damageable/DamagePack.h"

class LoseCounter;
class MeshFresnel;
class MiniToast;
class Runner;
class RunnerAnimator;
class RunnerSkillDataLoader;

class RunnerHealth : public engine::Component {
  public:
    /// Game seconds between regeneration ticks before the cooldown talent takes its part off.
    static constexpr float kRegenPeriod = 60.0f;
    /// The shortest period a large cooldown talent can leave.
    static constexpr float kMinRegenPeriod = 1.0f;
    /// Game seconds of path speed-up after each counted hit.
    static constexpr float kSpeedUpSeconds = 2.0f;
    /// Regeneration below this shows no number.
    static constexpr float kRegenToastThreshold = 0.1f;
    /// Game seconds the damage number stays after the last hit it counts.
    static constexpr float kDamageToastSeconds = 2.0f;
    static constexpr const char* kTakeDamageTrigger = "TakeDamage";

    /// (current, maximum) on every change of health.
    engine::Event<float, float> OnHealthChanged;
    /// The new armour whenever a hit takes some of it (and when it is set).
    engine::Event<float> ShieldChangedEvent;
    /// The rise of the maximum, truncated, whenever the stats raise it.
    engine::Event<int> MaxHealthChangedEvent;

    /// Authored: the vehicle's stats, configured before this component wakes; the one on the same object
    /// when unset.
    engine::Ref<RunnerSkillDataLoader> runnerSkillDataLoader;
    /// Authored: the floating number (a MiniToast at its root); empty: no numbers.
    engine::Prefab toast;
    /// Authored: the vehicle whose hits this component takes; the one on the same object when unset.
    engine::Ref<Runner> runner;
    /// Authored: the body's hit flash (optional).
    engine::Ref<MeshFresnel> highlight;
    /// Authored: receives the trigger "TakeDamage" (optional).
    engine::Ref<RunnerAnimator> anim;
    /// Authored: runs lost, ever (a process-lifetime asset); regeneration runs only once it is >= 1.
    const LoseCounter* loseCounter = nullptr;
    /// Authored: the damage number's colour, and the regeneration number's.
    engine::ui::Color damageColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::ui::Color healColor{0.0f, 1.0f, 0.0f, 1.0f};

    /// False during the invincibility after a hit (RunnerTakeDamage) and for good after the defeat.
    bool CanTakeDamage = true;

    /// The cached health, else the first in the scene (inactive included); nullptr when none.
    static RunnerHealth* Instance();

    float MaxHealth() const { return _maxHealth; }
    float CurrentHealth() const { return _currentHealth; }
    /// Clamps to [0, MaxHealth] and raises OnHealthChanged.
    void SetCurrentHealth(float value);
    float CurrentArmor() const { return _currentArmor; }
    /// Clamps to >= 0 and raises ShieldChangedEvent.
    void SetCurrentArmor(float value);
    float healthRegen() const { return _healthRegen; }
    float reducedCooldown() const { return _reducedCooldown; }
    bool IsRegenerating() const { return IsRunning(_regeneration); }
    /// The damage number shown now, or nullptr.
    MiniToast* loadedToast() const;

    /// What a hit on the vehicle does (it listens to the vehicle's TakeDamageEvent).
    void OnTakeDamage(DamagePack& damage);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void UpdateStats();
    engine::Routine Regeneration();
    void RaiseHealthChanged() { OnHealthChanged.Invoke(_currentHealth, _maxHealth); }

    inline static engine::Ref<RunnerHealth> _instance;
    engine::Ref<MiniToast> _loadedToast;
    float _currentHealth = 0.0f;
    float _healthRegen = 0.0f;
    float _reducedCooldown = 0.0f;
    float _currentArmor = 0.0f;
    float _maxHealth = 0.0f;
    float _lastMaxHealth = 0.0f;
    bool _defeated = false;
    bool _listening = false;
    engine::RoutineHandle _regeneration;
};
