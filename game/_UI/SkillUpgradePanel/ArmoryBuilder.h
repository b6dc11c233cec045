#pragma once
// Builds the armory page into a home page object: the coins, three tabs over the same weapons (the card
// list with equip and upgrade, shown first; the upgrade screen with a button per weapon and a detail
// area; the collection of tiles grouped unlocked / locked), the shared weapon preview, and the
// affordable-upgrades badge, which rides on the page's bar button. Controls are named by the name
// helpers of WeaponDataUI, UpgradeMenuButton and BaseSkillDataUI and the constants below.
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
inline constexpr const char* kWeaponsTabName = "ArmoryTab_Weapons";
inline constexpr const char* kUpgradesTabName = "ArmoryTab_Upgrades";
inline constexpr const char* kCollectionTabName = "ArmoryTab_Collection";
inline constexpr const char* kWeaponListName = "WeaponList";
inline constexpr const char* kUpgradesScreenName = "UpgradesScreen";
inline constexpr const char* kCollectionScreenName = "CollectionScreen";
inline constexpr const char* kMainUpgradeButtonName = "MainUpgradeButton";

struct ArmoryRefs {
    const MetaScreensSetup* setup = nullptr;
    QResource* coins = nullptr;
    /// The weapons listed (process lifetime).
    BaseSkillDataHolder* weapons = nullptr;
    /// The bar button the badge sits on ("" keeps it on the page).
    std::string barButtonName;
};

WeaponPanel& BuildArmoryPage(engine::GameObject& page, const ArmoryRefs& refs);
