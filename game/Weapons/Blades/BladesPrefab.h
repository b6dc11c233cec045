#pragma once
// The blades' look (the "blades" section of weapons.json) and their weapon template.
#include <memory>

#include "engine/content/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/Weapons/WeaponSkillRefs.h"

struct BladesLook {
    /// One blade (x across, y up, z along the ring's radius); also its box trigger.
    engine::Vec3 bladeSize{0.9f, 0.12f, 0.25f};
    engine::Vec4 bladeColor{0.8f, 0.85f, 0.9f, 1.0f};
    /// The ring's sweep about the vehicle's up axis.
    float spinDegreesPerSecond = 240.0f;
    ParticleLook hitEffect;
    SoundLook hitSound;
    /// Minimum seconds between two hit sounds of the ring.
    float hitSoundInterval = 0.08f;
    std::shared_ptr<Fernwick::HyperAudioEvent> hitEvent;
};

/// Reads the "blades" section of "weapons.json"; faults name the file, the JSON pointer and what was
/// expected.
engine::Result<BladesLook> LoadBladesLook(engine::content::ContentRoot& content);

/// The weapon: a BladeDataHolder on `refs`, the BladeManager and its turning "BladeHolder" with the
/// blade template. `look` and the assets behind `refs` must outlive the template.
engine::Prefab MakeBladesPrefab(const WeaponSkillRefs& refs, const BladesLook& look);
