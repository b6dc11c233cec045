#pragma once
// The bullet drones' look (the "bulletDrones" section of weapons.json) and their weapon template.
#include <cstdint>
#include <memory>

#include "engine/content/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "game/Damageable/Enemies/Curve01.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/Weapons/WeaponSkillRefs.h"

struct BulletDronesLook {
    /// The shared range volume, in the car's space.
    AttackAreaLook range;
    /// Ring radius and height of the ring over the car's origin.
    float flyOffset = 2.0f;
    float hoverHeight = 2.2f;
    engine::Vec3 bodySize{0.45f, 0.14f, 0.45f};
    engine::Vec4 bodyColor{0.2f, 0.6f, 0.85f, 1.0f};
    engine::Vec4 rotorColor{0.15f, 0.15f, 0.17f, 1.0f};
    /// Easing of ring moves.
    Curve01 repositionCurve;
    int32_t clipSize = 20;
    float reloadDuration = 1.5f;
    /// Lengths of the clips "Drone03@shoot" and "Drone03@fly".
    float shootSeconds = 0.15f;
    float flySeconds = 1.2f;
    ParticleLook muzzleFlash;
    SoundLook shotSound;
    std::shared_ptr<Fernwick::HyperAudioEvent> shotEvent;
};

/// Reads the "bulletDrones" section of "weapons.json"; faults name the file, the JSON pointer and what
/// was expected.
engine::Result<BulletDronesLook> LoadBulletDronesLook(engine::content::ContentRoot& content);

/// The weapon: a DroneDataHolder on `refs`, the DroneManager with its "DroneHolder", the shared range
/// volume and the drone template firing `weapons.bullet` bullets. `look`, `weapons` and the assets
/// behind `refs` must outlive the template.
engine::Prefab MakeBulletDronesPrefab(const WeaponSkillRefs& refs, const BulletDronesLook& look,
                                      const WeaponLooks& weapons);
