#pragma once
// Scene wiring for the navigation bar: one button per authored page, left to right, along the bottom of
// `canvas`, each with the unlock rule its page asks for. Button objects are named BarButtonName(page).
#include <string>

#include "engine/core/Core.h"
#include "game/_UI/Home/HomeSetup.h"

class QMiniBar;
class QDataCollector;

inline constexpr const char* kMiniBarName = "MiniBar";
inline constexpr const char* kBarButtonPrefix = "BarButton_";
/// The shipped pages' bar buttons (home.json), for the bot.
inline constexpr const char* kShopBarButtonName = "BarButton_shop";
inline constexpr const char* kUpgradesBarButtonName = "BarButton_upgrades";
inline constexpr const char* kHomeBarButtonName = "BarButton_home";
inline constexpr const char* kTalentsBarButtonName = "BarButton_talents";
inline constexpr const char* kMilitaryBarButtonName = "BarButton_military";

inline std::string BarButtonName(const std::string& pageName) {
    return kBarButtonPrefix + pageName;
}

/// `loseCounter` opens the talent-tree button (process lifetime; may be null: it stays locked).
QMiniBar& BuildMiniBar(engine::Scene& scene, engine::GameObject& canvas, const HomeSetup& setup,
                       const QDataCollector* loseCounter);
