#pragma once
// The missile launcher's look (the "missileLauncher" section of weapons.json) and its weapon template.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "game/Damageable/Enemies/Curve01.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/Weapons/WeaponSkillRefs.h"

struct MissileLauncherLook {
    AttackAreaLook attackArea;
    GunBodyLook body;
    /// One missile's body (x, y, z) and colour.
    engine::Vec3 missileSize{0.14f, 0.14f, 0.5f};
    engine::Vec4 missileColor{0.85f, 0.85f, 0.8f, 1.0f};
    /// Flight progress to path progress.
    Curve01 dropCurve;
    /// The layers a blast reaches (names of engine layers).
    std::vector<std::string> damageLayers{"Default"};
    ParticleLook muzzleFlash;
    ParticleLook blast;
    /// Lengths of the clips "rokectReload" and "MissileLauncher".
    float reloadSeconds = 0.5f;
    float launchSeconds = 0.2f;
    SoundLook launchSound;
    SoundLook explosionSound;
    /// Built from the sound looks; null when a look names no clip. Owned here for the process.
    std::shared_ptr<Fernwick::HyperAudioEvent> launchEvent;
    std::shared_ptr<Fernwick::HyperAudioEvent> explosionEvent;
};

/// Reads the "missileLauncher" section of "weapons.json". Faults name the file, the JSON pointer and
/// what was expected (an unknown layer or clip, curve keys out of time order).
engine::Result<MissileLauncherLook> LoadMissileLauncherLook(engine::content::ContentRoot& content);

/// The weapon: a MissileLauncherDataHolder on `refs`, the launcher body with its loaded missiles, the
/// attack area, the muzzle flash, the reload and launch clips and the missile template. `look` and the
/// assets behind `refs` must outlive the template.
engine::Prefab MakeMissileLauncherPrefab(const WeaponSkillRefs& refs, const MissileLauncherLook& look);

/// Reads an easing curve written as [[time, value], ...] in rising time order.
Curve01 ReadCurve01(const engine::content::Reader& r);
