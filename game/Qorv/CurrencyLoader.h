#pragma once
// Reads the currencies, the statistics and the currency rewards from content/currencies.json.
#include <memory>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Qorv/QReward/QReward.h"

/// The currency and statistic assets of the game. They live as long as this object (the whole process);
/// the rewards point at the currencies inside it, so it is never moved once made.
struct CurrencyAssets {
    CoinQResource coinQResource;
    StarQResource starQResource;
    KillCounter killCounter;
    HostageRescuedCounter hostageRescuedCounter;
    LoseCounter loseCounter;
    QResourceQReward coinReward;
    QResourceQReward starReward;

    CurrencyAssets() = default;
    CurrencyAssets(const CurrencyAssets&) = delete;
    CurrencyAssets& operator=(const CurrencyAssets&) = delete;
};

/// Loads "currencies.json". The error names the file, the JSON pointer and the fault (schema faults, and a
/// preference key shared by two amounts, which would make them one).
engine::Result<std::unique_ptr<CurrencyAssets>> LoadCurrencies(engine::content::ContentRoot& content);
