// The shipped vault and challenge content, and the faults their loaders catch beyond the schemas.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "game/Qorv/ChallengeSystem/ChallengeLoader.h"
#include "game/Qorv/VaultSystem/VaultLoader.h"

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The shipped file with one change, in a content folder of its own.
class EditedContent {
  public:
    // The schema is copied unchanged next to the document, so the edit is the one difference a
    // loader can trip over. The edit works on the parsed copy in memory; the shipped file is only
    // read.
    EditedContent(const std::string& file, const std::string& schema,
                  const std::function<void(nlohmann::json&)>& edit) {
        fs::create_directories(_dir.path() / "schemas");
        const fs::path shipped(HORDEWAY_CONTENT_DIR);
        fs::copy_file(shipped / "schemas" / schema, _dir.path() / "schemas" / schema);
        std::ifstream in(shipped / file);
        nlohmann::json document = nlohmann::json::parse(in);
        edit(document);
        // The unnamed stream closes at the end of this statement, which flushes the file before a
        // loader opens it.
        std::ofstream(_dir.path() / file) << document.dump(2);
    }
    engine::content::ContentRoot Root() const { return engine::content::ContentRoot(_dir.path()); }

  private:
    testing_support::TempDir _dir;
};

TEST(VaultChallengeContent, ShippedContentLoads) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto vault = LoadVault(content);
    ASSERT_TRUE(vault.ok()) << vault.error();
    EXPECT_FALSE(vault.value().slots.empty());
    auto challenges = LoadChallenges(content);
    ASSERT_TRUE(challenges.ok()) << challenges.error();
    const ChallengeAssets& assets = *challenges.value();
    ASSERT_FALSE(assets.packs.empty());
    EXPECT_EQ(assets.packs[0].challenges.size(), assets.challenges.size())
        << "the screen lists every challenge";
    for (const auto& challenge : assets.challenges) {
        for (const auto& step : challenge->steps) {
            // A reward gives its kind as text in the file; a null pointer here would mean the
            // loader left that name unresolved.
            for (const auto& reward : step.rewards) EXPECT_NE(reward.challengeReward, nullptr);
        }
    }
}

// Each case breaks one rule, and the error has to carry the JSON pointer of the broken field.
// Where two slots clash the fault is reported at slot 1, since slot 0 was the first to hold the
// key or name.
TEST(VaultChallengeContent, VaultFaultsNameTheirPlace) {
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* pointer;
    } cases[] = {
        {"lists of different lengths", [](nlohmann::json& d) { d["slots"][0]["upgradeCosts"].erase(0); },
         "/slots/0/upgradeCosts"},
        {"one key for two slots",
         [](nlohmann::json& d) { d["slots"][1]["prefKey"] = d["slots"][0]["prefKey"]; }, "/slots/1/prefKey"},
        {"a start key that is another slot's level key",
         [](nlohmann::json& d) {
             // A slot saves its level under its prefKey plus "Level". If slot 0 had the key "A"
             // and slot 1 the key "ALevel", the level of one and the start time of the other would
             // share one store entry.
             d["slots"][1]["prefKey"] = d["slots"][0]["prefKey"].get<std::string>() + "Level";
         },
         "/slots/1/prefKey"},
        {"one name for two slots", [](nlohmann::json& d) { d["slots"][1]["name"] = d["slots"][0]["name"]; },
         "/slots/1/name"},
        {"an empty list",
         [](nlohmann::json& d) { d["slots"][0]["maxProduceValue"] = nlohmann::json::array(); },
         "/slots/0/maxProduceValue"},
        {"a zero duration", [](nlohmann::json& d) { d["slots"][0]["fullDuration"] = 0; },
         "/slots/0/fullDuration"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so edits do not add up. It has to stay in scope until the
        // load is done, as the root is built from its path.
        EditedContent content(kVaultFile, "vault.schema.json", c.edit);
        auto root = content.Root();
        auto loaded = LoadVault(root);
        ASSERT_FALSE(loaded.ok()) << c.what;
        // Looks for file name, colon and pointer as one piece anywhere in the message, so the
        // wording around it may change freely.
        EXPECT_NE(loaded.error().find(std::string(kVaultFile) + ": " + c.pointer), std::string::npos)
            << c.what << ": " << loaded.error();
    }
}

// The zero target sits in the first step, which has no earlier step to compare with, so that case
// tests the lower limit and not the rising order.
TEST(VaultChallengeContent, ChallengeFaultsNameTheirPlace) {
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* pointer;
    } cases[] = {
        {"a target not above the one before",
         [](nlohmann::json& d) {
             // Equal targets are enough to fail: if step 0 ends at 10, step 1 must end above 10,
             // not at it.
             d["challenges"][0]["steps"][1]["maxAmount"] = d["challenges"][0]["steps"][0]["maxAmount"];
         },
         "/challenges/0/steps/1/maxAmount"},
        {"an unknown reward",
         [](nlohmann::json& d) { d["challenges"][0]["steps"][0]["rewards"][0]["reward"] = "gems"; },
         "/challenges/0/steps/0/rewards/0/reward"},
        {"an unknown challenge in a pack",
         [](nlohmann::json& d) { d["packs"][0]["challenges"][1] = "Nobody"; }, "/packs/0/challenges/1"},
        {"one key for two challenges",
         [](nlohmann::json& d) { d["challenges"][1]["prefKey"] = d["challenges"][0]["prefKey"]; },
         "/challenges/1/prefKey"},
        {"one name for two challenges",
         [](nlohmann::json& d) { d["challenges"][1]["name"] = d["challenges"][0]["name"]; },
         "/challenges/1/name"},
        {"no steps", [](nlohmann::json& d) { d["challenges"][0]["steps"] = nlohmann::json::array(); },
         "/challenges/0/steps"},
        {"a zero target", [](nlohmann::json& d) { d["challenges"][0]["steps"][0]["maxAmount"] = 0; },
         "/challenges/0/steps/0/maxAmount"},
    };
    for (const auto& c : cases) {
        EditedContent content(kChallengesFile, "challenges.schema.json", c.edit);
        auto root = content.Root();
        auto loaded = LoadChallenges(root);
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_NE(loaded.error().find(std::string(kChallengesFile) + ": " + c.pointer), std::string::npos)
            << c.what << ": " << loaded.error();
    }
}

}  // namespace
