#pragma once
// The molotov's look (the "molotov" section of weapons.json) and its weapon template.
#include <memory>

#include "engine/content/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "game/Damageable/Enemies/Curve01.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/Weapons/WeaponSkillRefs.h"

struct MolotovLook {
    engine::Vec3 bottleSize{0.14f, 0.3f, 0.14f};
    engine::Vec4 bottleColor{0.3f, 0.55f, 0.3f, 1.0f};
    /// Radius of the fire patch's volume and of the flames disc.
    float patchRadius = 1.5f;
    engine::Vec4 flameColor{1.0f, 0.45f, 0.1f, 0.85f};
    /// Flight progress to path progress.
    Curve01 dropCurve;
    /// The flames' particles, emitted steadily while the patch burns (count per lifetime).
    ParticleLook fire;
    SoundLook throwSound;
    SoundLook landingSound;
    std::shared_ptr<Fernwick::HyperAudioEvent> throwEvent;
    std::shared_ptr<Fernwick::HyperAudioEvent> landingEvent;
};

/// Reads the "molotov" section of "weapons.json"; faults name the file, the JSON pointer and what was
/// expected.
engine::Result<MolotovLook> LoadMolotovLook(engine::content::ContentRoot& content);

/// The weapon: a MolotovDataHolder on `refs` and the MolotovLauncher with its bomb template (bottle,
/// fire patch trigger, flames). `look` and the assets behind `refs` must outlive the template.
engine::Prefab MakeMolotovPrefab(const WeaponSkillRefs& refs, const MolotovLook& look);
