#pragma once
// The home scene's shop page: two tiles that open the vault window and the challenge list, and the two
// windows themselves. Everything referenced must outlive the scene.
#include "engine/core/Core.h"

struct HomeSetup;
struct HomePageSetup;
struct VaultSetup;
struct ChallengeAssets;

inline constexpr const char* kVaultButtonName = "VaultButton";
inline constexpr const char* kChallengesButtonName = "ChallengesButton";
inline constexpr const char* kVaultWindowName = "VaultWindow";
inline constexpr const char* kVaultCloseName = "VaultClose";
inline constexpr const char* kChallengesWindowName = "ChallengesWindow";
inline constexpr const char* kChallengesCloseName = "ChallengesClose";
/// Each slot's controls end in the slot's name: "VaultClaim_Coins", "VaultUpgrade_Coins".
inline constexpr const char* kVaultSlotPrefix = "VaultSlot_";
inline constexpr const char* kVaultClaimPrefix = "VaultClaim_";
inline constexpr const char* kVaultUpgradePrefix = "VaultUpgrade_";

struct ShopPageRefs {
    const HomeSetup* home = nullptr;
    const VaultSetup* vault = nullptr;
    ChallengeAssets* challenges = nullptr;
};

/// Fills `page` (a full-screen page of the home row) with the shop: its panel, title, the two tiles and
/// the two windows (hidden). Asserts that every ref is set.
void BuildShopPage(engine::Scene& scene, engine::GameObject& page, const HomePageSetup& setup,
                   const ShopPageRefs& refs);
