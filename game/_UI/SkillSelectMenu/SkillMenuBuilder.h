#pragma once
// Builds the two level-up menus as screens under a root canvas (1080x1920 portrait reference), each on
// its own drawing layer above the HUD. The menus live as long as the scene.
#include "engine/core/Core.h"
#include "game/InGameResource/Progression.h"

class SkillDataHolder;
class LevelDataHolder;
class UpgradeSkillMenu;
class WeaponSkillMenu;

struct SkillMenuRefs {
    /// Process-lifetime assets.
    SkillDataHolder* skillDataHolder = nullptr;
    LevelDataHolder* levelDataHolder = nullptr;
    const SkillMenuSettings* settings = nullptr;
};

struct SkillMenus {
    UpgradeSkillMenu* upgrade = nullptr;
    WeaponSkillMenu* weapon = nullptr;
};

/// Drawing order of the menus on the "Panels" layer (above the wave-changing panel, under the
/// "AlwaysOnTop" loading cover and the "Tutorial" hint).
inline constexpr int kSkillMenuSortingOrder = 20;

/// Both menus under `parentCanvas`, hidden. Asserts that every reference is set.
SkillMenus BuildSkillMenus(engine::Scene& scene, engine::GameObject& parentCanvas, const SkillMenuRefs& refs);
