#pragma once
// Fills the home scene's military-base page: the entry button with its upgrade dot, the roster of
// hostage cards and the detail panel with the upgrade button. The assets must outlive the scene.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

struct HostageAssets;

/// Names of what a player (or the bot) presses.
inline constexpr const char* kOpenHostagesButtonName = "OpenHostagesButton";
inline constexpr const char* kCloseHostagesButtonName = "CloseHostagesButton";
inline constexpr const char* kHostageUpgradeButtonName = "HostageUpgradeButton";
inline constexpr const char* kHostageCloseButtonName = "HostageCloseButton";
inline constexpr const char* kHostageRosterName = "HostageRoster";
inline constexpr const char* kHostageUpgradePanelName = "HostageUpgradePanel";
inline constexpr const char* kHostageIndicatorName = "HostageIndicator";

/// Builds the page's contents under `page` (a stretched page carrying the MilitaryBasePanel); hides the
/// page's placeholder body.
void BuildMilitaryBasePage(engine::Scene& scene, engine::GameObject& page, HostageAssets& assets);
