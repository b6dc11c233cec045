#pragma once
// The coins and stars the player has, in two plates at the top left of the home screen, above every
// page so they stay in view whichever page the bar shows.
#include "engine/core/Core.h"
#include "game/_UI/Home/HomeSetup.h"

class QResource;
class CurrencyCounter;

inline constexpr const char* kCurrencyBarName = "Currencies";
inline constexpr const char* kCoinAmountName = "CoinAmount";
inline constexpr const char* kStarAmountName = "StarAmount";

struct CurrencyBar {
    engine::Ref<CurrencyCounter> coins;
    engine::Ref<CurrencyCounter> stars;
};

/// Adds the two plates under `canvas`; a currency left null gets no plate.
CurrencyBar BuildCurrencyBar(engine::Scene& scene, engine::GameObject& canvas, const HomeLooks& looks,
                             QResource* coins, QResource* stars);
