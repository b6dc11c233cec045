/*
 * Turns the currencies document into one CurrencyAssets: currencies first, then counters, then the
 * rewards that point at the currencies. Single reads are not tested as they happen; the root
 * reader is asked once before the key comparison and again at the end, where a fault becomes the
 * returned error. A document that cannot be loaded at all returns its error at once.
 */
#include "game/Qorv/CurrencyLoader.h"

#include <map>
#include <string>

#include "engine/content/Reader.h"

namespace {

constexpr const char* kCurrenciesFile = "currencies.json";

// Only the shown default may be left out, and it then reads 0; the other four fields are required.
void ReadCurrency(const engine::content::Reader& r, QResource& out) {
    out.prefKey = r.Require<std::string>("prefKey");
    out.defaultValue = r.Require<float>("defaultValue");
    out.defaultShowValue = r.Optional<float>("defaultShowValue", 0.0f);
    out.resourceName = r.Require<std::string>("resourceName");
    out.resourceSprite = r.Require<std::string>("resourceSprite");
}

// The reward gets the address of a currency inside `assets`, not a copy, so both share one amount.
// Any name but the two known ones records a fault at the "resource" entry and leaves the pointer
// unset.
void ReadReward(const engine::content::Reader& r, CurrencyAssets& assets, QResourceQReward& out) {
    out.rewardName = r.Require<std::string>("rewardName");
    out.rewardIcon = r.Optional<std::string>("rewardIcon", "");
    const auto resource = r.Require<std::string>("resource");
    if (resource == "coin") {
        out.resource = &assets.coinQResource;
    } else if (resource == "star") {
        out.resource = &assets.starQResource;
    } else {
        (void)r.Child("resource").Fail("\"coin\" or \"star\", got '" + resource + "'");
    }
}

}  // namespace

engine::Result<std::unique_ptr<CurrencyAssets>> LoadCurrencies(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kCurrenciesFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kCurrenciesFile, document.value());

    // The object sits on the heap before any pointer into it is taken; returning the unique_ptr
    // moves only the owner, so those pointers stay good.
    auto assets = std::make_unique<CurrencyAssets>();
    const auto currencies = root.Child("currencies");
    ReadCurrency(currencies.Child("coin"), assets->coinQResource);
    ReadCurrency(currencies.Child("star"), assets->starQResource);
    const auto counters = root.Child("counters");
    assets->killCounter.prefKey = counters.Child("kills").Require<std::string>("prefKey");
    assets->hostageRescuedCounter.prefKey = counters.Child("hostagesRescued").Require<std::string>("prefKey");
    assets->loseCounter.prefKey = counters.Child("defeats").Require<std::string>("prefKey");
    const auto rewards = root.Child("rewards");
    ReadReward(rewards.Child("coin"), *assets, assets->coinReward);
    ReadReward(rewards.Child("star"), *assets, assets->starReward);

    // Every saved amount needs a key of its own (the display amounts add "Show" to the currency keys).
    std::map<std::string, std::string> owners;
    // Each currency is listed twice because it saves two amounts. With "gold" as the coin key, a
    // counter keyed "goldShow" would therefore clash, although no two authored keys are equal.
    const std::pair<engine::content::Reader, std::string> keyed[] = {
        {currencies.Child("coin").Child("prefKey"), assets->coinQResource.prefKey},
        {currencies.Child("coin").Child("prefKey"), assets->coinQResource.prefKey + QResource::kShowSuffix},
        {currencies.Child("star").Child("prefKey"), assets->starQResource.prefKey},
        {currencies.Child("star").Child("prefKey"), assets->starQResource.prefKey + QResource::kShowSuffix},
        {counters.Child("kills").Child("prefKey"), assets->killCounter.prefKey},
        {counters.Child("hostagesRescued").Child("prefKey"), assets->hostageRescuedCounter.prefKey},
        {counters.Child("defeats").Child("prefKey"), assets->loseCounter.prefKey},
    };
    // Keys are compared only after a faultless read, since a key that could not be read says
    // nothing about clashes.
    if (root.Ok()) {
        for (const auto& [reader, key] : keyed) {
            // On a duplicate, emplace keeps the first entry, so the later one is reported and the
            // message names where the key was first used.
            const auto [it, added] = owners.emplace(key, reader.Pointer());
            if (!added)
                (void)reader.Fail("a key no other amount uses, '" + key + "' is also used at " + it->second);
        }
    }

    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return assets;
}
