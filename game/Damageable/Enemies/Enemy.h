#pragma once
// A zombie's identity and loaded numbers, and its IDamageable. Spawners create the copy and load
// target, health and damage into it right away; the zombie's other components read them from here, at
// once when already loaded or from the load events otherwise (components may first run either side of
// the loads). DestroyDamageable announces the death (unless a decoration) and removes the scene object
// kDestroyDelay seconds later, which leaves the death presentation its time.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/Damageable/IDamageable.h"

struct DamageableTypeHolder;
struct EnemyData;
class QDataCollector;

class Enemy : public engine::Component, public IDamageable {
  public:
    static constexpr float kDestroyDelay = 5.0f;

    /// Raised by LoadTarget with the new target.
    engine::Event<IDamageable*> LoadTargetEvent;
    engine::Event<float> LoadDamageEvent;
    engine::Event<float> LoadHealthEvent;
    /// Raised by every DestroyDamageable, a decoration's too (which is never announced), after the
    /// announcement: the zombie's own parts (its fall, its feet, its bite) stop on it.
    engine::Event<IDamageable*> DiedEvent;

    /// Authored: the shared type names (a process-lifetime asset); "Zombie" when unset.
    const DamageableTypeHolder* typeHolder = nullptr;
    /// Authored: where projectiles aim (this object's own node when unset and no hitPointAt).
    engine::Ref<engine::GameObject> hitPoint;
    /// Authored: where projectiles aim, in this object's space, when hitPoint is unset: the "HitPoint"
    /// child is made there the first time something asks for it. Most of a horde is never aimed at,
    /// and a node each was a tenth of what a zombie weighed.
    std::optional<engine::Vec3> hitPointAt;
    /// Authored: the kill statistic; when unset the scene's QDataManager killCounter counts the death.
    QDataCollector* dataCollector = nullptr;
    /// The kind it was copied from (set by spawners; may stay null).
    const EnemyData* enemyData = nullptr;

    /// What the zombie attacks; reads empty once the target is gone.
    DamageableRef Target;
    /// Cleared at death.
    bool IsAlive = true;
    /// Damage per bite; -1 until loaded.
    float Damage = -1.0f;
    /// Maximum health; -1 until loaded.
    float Health = -1.0f;
    /// Bites deal damage only while set.
    bool CanAttack = true;
    /// Authored: a decoration zombie is never registered, counted or announced. (Beside the other flags:
    /// apart, each took a word of padding in every zombie.)
    bool isDecor = false;

    /// Raised at every counted (non-decoration) death, after the kill statistic grew (the experience
    /// grant listens). One for the process: listeners remove themselves when they go.
    static engine::Event<Enemy&>& KilledEvent();

    void LoadTarget(IDamageable* zombieTargets);
    void LoadHealth(float maxHealth);
    void LoadDamage(float damage);

    const std::string& DamageableType() const override;
    engine::GameObject& SceneObject() override { return gameObject(); }
    engine::Transform& SceneNode() override { return transform(); }
    engine::Transform& HitPoint() override;
    bool IsActive() const override { return IsAlive; }
    /// Calls the pack's HitEvent (when set), then raises TakeDamageEvent.
    void TakeDamage(DamagePack& damage) override;
    /// Unless a decoration: announces, unregisters and counts the kill. Always: the object goes
    /// kDestroyDelay seconds later. Each call counts, so a health component calls it once. Once the
    /// run has ended nothing counts any more: the end panel's numbers are final.
    void DestroyDamageable() override;
    /// The clean-up end (its wave unloads, the run ends): announced and unregistered like a death, so
    /// every holder lets go and the death plays, but no kill is counted and KilledEvent stays silent,
    /// so it earns no experience. It is no longer alive afterwards, so a late hit cannot end it again.
    void EndWithoutKill();
    /// What spawners do with what they still hold when they go: a zombie ends without a kill, any other
    /// damageable through its DestroyDamageable.
    static void EndWithoutKill(IDamageable& damageable);

  protected:
    void Start() override;

  private:
    void CountKill();

    bool _endedWithoutKill = false;
};
