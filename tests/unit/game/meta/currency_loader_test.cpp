// Loading the currencies, statistics and currency rewards from content.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "game/Qorv/CurrencyLoader.h"

#include "tests/support/TempStore.h"

namespace {

TEST(CurrencyLoader, ShippedContentWiresRewardsToTheirCurrencies) {
    // Runs on the shipped content and not on a made-up sample, so an edit that breaks the real
    // currency file fails here.
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto loaded = LoadCurrencies(content);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const CurrencyAssets& a = *loaded.value();
    // Compares addresses, not contents: each reward has to point at the currency inside the same
    // loaded object, so that a claim changes the amount the rest of the game reads.
    EXPECT_EQ(a.coinReward.resource, &a.coinQResource);
    EXPECT_EQ(a.starReward.resource, &a.starQResource);
    EXPECT_FALSE(a.coinQResource.resourceName.empty());
    EXPECT_FALSE(a.starQResource.resourceSprite.empty());
    for (const std::string* key : {&a.coinQResource.prefKey, &a.starQResource.prefKey, &a.killCounter.prefKey,
                                   &a.hostageRescuedCounter.prefKey, &a.loseCounter.prefKey}) {
        EXPECT_FALSE(key->empty());
    }
}

TEST(CurrencyLoader, AKeySharedByTwoAmountsIsRejected) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "schemas");
    // With the shipped schema beside a copy of the shipped document, the shared key is the one
    // thing that differs from content that loads.
    std::filesystem::copy_file(std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas/currencies.schema.json",
                               dir.path() / "schemas/currencies.schema.json");
    std::ifstream shipped(std::filesystem::path(HORDEWAY_CONTENT_DIR) / "currencies.json");
    nlohmann::json document = nlohmann::json::parse(shipped);
    // With one key for both, every defeat counted would overwrite the star balance.
    document["counters"]["defeats"]["prefKey"] = document["currencies"]["star"]["prefKey"];
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(dir.path() / "currencies.json") << document.dump(2);

    engine::content::ContentRoot content(dir.path());
    auto loaded = LoadCurrencies(content);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("currencies.json"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find("/counters/defeats/prefKey"), std::string::npos) << loaded.error();
}

}  // namespace
