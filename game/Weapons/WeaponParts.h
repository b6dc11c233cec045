#pragma once
// Pieces every car weapon is built from: one-shot particle bursts, the attack area that rides with the
// car, the turning gun body with its muzzle, and the list of damageables inside an attack area.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/Damageable/IDamageable.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/Weapons/WeaponLooks.h"

/// Colliders of everything the car's weapons may target carry this tag.
inline constexpr const char* kDamageableTag = "Damageable";
/// Effects spawned by shots are removed this many seconds later.
inline constexpr float kEffectLifetime = 4.0f;

/// Emits its burst once, when it first runs.
class ParticleBurst : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> particles;
    int count = 1;

  protected:
    void Start() override;
};

/// Sets `particles` up to emit bursts of `look` (no continuous emission).
void ConfigureBurst(engine::ParticleSystem& particles, const ParticleLook& look);
/// Emits one burst of `look.count` particles now.
void PlayBurst(engine::ParticleSystem& particles, const ParticleLook& look);
/// A one-shot effect template: a ParticleSystem that emits `look` when it first runs. `look` is copied.
engine::Prefab MakeParticleBurst(std::string name, const ParticleLook& look);
/// A copy of `effect` at (position, rotation), removed `seconds` later. Does nothing for an empty prefab
/// or in a scene that no renderer draws.
void SpawnEffect(const engine::Prefab& effect, engine::Vec3 position, engine::Quat rotation,
                 float seconds = kEffectLifetime);

/// A child "AttackArea" of `weaponRoot` with a box trigger of `look` and a SimpleTrigger. The area is
/// authored in the car's space: AttachAttackAreaToCar puts it there.
SimpleTrigger& BuildAttackArea(engine::GameObject& weaponRoot, const AttackAreaLook& look);
/// Re-parents the trigger's object under the car (Runner::Instance()) at local zero, no rotation, so the
/// area moves and turns with the car. Without a car it stays where it is (logged once per call).
void AttachAttackAreaToCar(SimpleTrigger& trigger);

/// The turning part of a gun and its muzzle.
struct GunBody {
    engine::GameObject* graphic = nullptr;
    engine::GameObject* attackPoint = nullptr;
};
/// "Graphic" (base and barrel meshes, turned toward targets) under `weaponRoot`, and its "AttackPoint"
/// at the barrel's tip. The returned pointers are for wiring inside a prefab builder only.
GunBody BuildGunBody(engine::GameObject& weaponRoot, const GunBodyLook& look, const std::string& name);

/// A recoil clip for a gun built by BuildGunBody: its "Model" kicks back `distance` along -Z and returns
/// over `seconds`. Add it to an engine::Animation on the "Graphic" node.
engine::AnimationClipPtr RecoilClip(std::string name, float seconds, float distance);

/// Turns `graphic` (may be null) so the muzzle on it faces `target`, and returns where the muzzle then
/// is (the graphic's own position without a muzzle, the target itself without either).
engine::Vec3 TurnToward(engine::GameObject* graphic, engine::GameObject* muzzle, engine::Vec3 target);

/// The rotation that looks from `from` toward `to` (world up); identity when they coincide.
engine::Quat AimRotation(engine::Vec3 from, engine::Vec3 to);

/// The damageables inside a weapon's attack area, one entry per entering (a target that enters twice
/// without leaving is listed twice). Each entry's DamageableDestroyedEvent is registered while listed;
/// the owner must call Clear() before it goes (its OnDestroy), so no event keeps a handler on it.
class WeaponTargets {
  public:
    WeaponTargets() = default;
    WeaponTargets(const WeaponTargets&) = delete;
    WeaponTargets& operator=(const WeaponTargets&) = delete;
    ~WeaponTargets() = default;

    /// A collider tagged "Damageable" with an IDamageable on its object is listed; others are ignored.
    void OnEnter(engine::Collider& collider);
    /// A tagged collider's damageable loses one entry.
    void OnExit(engine::Collider& collider);
    /// Drops one entry of `damageable` and one registration on its destroyed event.
    void OnDamageableDestroyed(IDamageable* damageable);

    /// Whether any listed target is alive and reports IsActive.
    bool AnyActive() const;
    /// A uniformly random active entry (simulation stream); nullptr when none is active.
    IDamageable* PickActive() const;
    /// Unregisters from every listed target and empties the list.
    void Clear();

    const std::vector<DamageableRef>& entries() const { return _entries; }

    /// The entry count after every enter, exit and destruction (also when an exit found nothing).
    engine::Event<int> countChangedEvent;

  private:
    /// Drops one entry of `damageable` (whose component has `id`) and one registration.
    void Remove(IDamageable* damageable, engine::ObjectId id);
    /// The damageable of entry `i`, or nullptr once its component has gone.
    IDamageable* Listed(size_t i) const;

    std::vector<DamageableRef> _entries;
    // Beside each entry, what it was listed as. A pick walks every entry for every shot, and finding a
    // damageable from its component is a cast across the class hierarchy; this one is trusted only
    // while the entry's reference still resolves (to the very component that was listed).
    std::vector<IDamageable*> _listed;
};
