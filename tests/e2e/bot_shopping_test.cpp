// The bot's shopping between runs, on the real binary and the shipped content: it spends what the
// profile holds through the talent tree and the armory before Play, the report lists what it bought,
// and the store keeps it. --bot-no-buy leaves everything unspent.
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/store/PrefStore.h"

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A profile that has lost once (the talent tree is open) and been through the tutorials, with coins and
// stars to spend.
void PrepareProfile(const fs::path& profile, float coins, float stars) {
    auto store = engine::PrefStore::Open(profile);
    ASSERT_TRUE(store) << store.error();
    (*store)->SetInt("EnterGameTutorial", 1);
    (*store)->SetInt("UpgradeTelentTreeTutorial", 1);
    (*store)->SetFloat("CoinAmount", coins);
    (*store)->SetFloat("StarAmount", stars);
    (*store)->SetFloat("LoseCount", 1.0f);
    ASSERT_TRUE((*store)->Flush());
}

struct Played {
    nlohmann::json run;
    std::unique_ptr<engine::PrefStore> store;
};

Played PlayOnce(const fs::path& dir, bool buy) {
    const fs::path profile = dir / "profile";
    const fs::path report = dir / "report.json";
    std::vector<std::string> args = {
        HORDEWAY_BINARY, "--headless", "--autoplay",     "--runs",   "1",
        "--chapter",     "0",          "--seed",         "3",        "--frames",
        "1500",          "--profile",  profile.string(), "--report", report.string()};
    if (!buy) args.push_back("--bot-no-buy");
    auto r = testing_support::RunProcess(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(report);
    Played played;
    played.run = nlohmann::json::parse(in).at(0);
    auto store = engine::PrefStore::Open(profile);
    EXPECT_TRUE(store) << store.error();
    if (store) played.store = std::move(store).value();
    return played;
}

TEST(BotShopping, TheBotBuysTalentNodesThenWeaponLevelsThroughTheScreens) {
    testing_support::TempDir dir;
    PrepareProfile(dir.path() / "profile", 300.0f, 12.0f);
    Played played = PlayOnce(dir.path(), true);
    ASSERT_TRUE(played.store);
    const auto& purchases = played.run.at("purchases");
    SCOPED_TRACE(purchases.dump());
    double stars = 0.0, coins = 0.0;
    int talents = 0, weapons = 0;
    std::string lastKind;
    for (const auto& p : purchases) {
        if (p["kind"] == "talent") {
            EXPECT_EQ(weapons, 0) << "talent nodes come first";
            ++talents;
            EXPECT_EQ(p["level"], talents) << "one chain node per purchase";
            stars += p["cost"].get<double>();
        } else {
            EXPECT_EQ(p["kind"], "weapon");
            EXPECT_EQ(p["name"], "Assault Rifle") << "the equipped weapon";
            ++weapons;
            EXPECT_EQ(p["level"], weapons);
            coins += p["cost"].get<double>();
        }
    }
    EXPECT_GE(talents, 2);
    EXPECT_GE(weapons, 2);
    EXPECT_LE(stars, 12.0);
    EXPECT_LE(coins, 300.0);
    engine::PrefStore& store = *played.store;
    EXPECT_EQ(store.GetInt("TalentTreeLevel", 0), talents);
    EXPECT_EQ(store.GetInt("AssaultRifleLevel", 0), weapons);
    EXPECT_EQ(store.GetInt("AssaultRifleIsEquipped", 0), 1);
    EXPECT_NEAR(store.GetFloat("StarAmount", -1.0f), 12.0 - stars, 1e-3) << "the run had not paid out yet";
    const auto outbox = store.ReadOutbox();
    const std::set<std::string> events(outbox.begin(), outbox.end());
    EXPECT_TRUE(events.count("TalentTree:Level_1"));
    EXPECT_TRUE(events.count("TalentTree:Level_" + std::to_string(talents)));
}

TEST(BotShopping, WithBuyingOffNothingIsSpent) {
    testing_support::TempDir dir;
    PrepareProfile(dir.path() / "profile", 300.0f, 12.0f);
    Played played = PlayOnce(dir.path(), false);
    ASSERT_TRUE(played.store);
    EXPECT_TRUE(played.run.at("purchases").empty());
    EXPECT_FALSE(played.store->HasKey("TalentTreeLevel"));
    EXPECT_FALSE(played.store->HasKey("AssaultRifleLevel"));
    EXPECT_FLOAT_EQ(played.store->GetFloat("StarAmount", -1.0f), 12.0f);
    // A run in a list carries its own game time and frame times, even one the session ended midway;
    // the home frames before it are not its own.
    const double sim = played.run.at("sim_seconds").get<double>();
    EXPECT_GT(sim, 1.0);
    EXPECT_LT(sim, 1500.0 / 60.0);
    EXPECT_LE(sim, played.run.at("frames").get<double>() / 60.0 + 1e-3) << "game time outran its frames";
    const double p50 = played.run.at("frame_ms_p50").get<double>();
    EXPECT_GT(p50, 0.0);
    EXPECT_GE(played.run.at("frame_ms_p95").get<double>(), p50);
    EXPECT_GT(played.run.at("wall_seconds").get<double>(), 0.0);
}

}  // namespace
