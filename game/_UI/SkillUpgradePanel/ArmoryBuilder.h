#pragma once
// Builds the armory page into a home page object: the coins, one card per weapon (equip, upgrade), the
// shared weapon preview, and the affordable-upgrades badge, which rides on the page's bar button. Card
// controls are named by WeaponDataUI's name helpers; the preview's kPreviewUpgradeName and
// kPreviewCloseName.
#include <string>

#include "engine/core/Core.h"

class BaseSkillDataHolder;
class QResource;
class WeaponPanel;
struct MetaScreensSetup;

inline constexpr const char* kWeaponPreviewName = "WeaponPreview";
inline constexpr const char* kPreviewUpgradeName = "PreviewUpgradeButton";
inline constexpr const char* kPreviewCloseName = "PreviewCloseButton";
inline constexpr const char* kUpgradeBadgeName = "UpgradeBadge";

struct ArmoryRefs {
    const MetaScreensSetup* setup = nullptr;
    QResource* coins = nullptr;
    /// The weapons listed (process lifetime).
    BaseSkillDataHolder* weapons = nullptr;
    /// The bar button the badge sits on ("" keeps it on the page).
    std::string barButtonName;
};

WeaponPanel& BuildArmoryPage(engine::GameObject& page, const ArmoryRefs& refs);
