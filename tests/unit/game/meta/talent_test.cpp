// Talents: the linear effect and price of a saved level, the lookup by reference key, and loading them
// from content (the shipped file and broken ones).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <climits>
#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/StoredRanges.h"
#include "game/Meta/Talents/TalentLoader.h"

#include "tests/support/TempStore.h"

namespace {

// The talent tests write a level into the temporary store and check the value and price worked out
// from it, since a talent keeps its level in the store rather than in a field. The lookup tests
// then reach talents through a holder that points at them by reference key. The loader tests go
// one step further back and build that holder from JSON, either the shipped folder or a temporary
// one assembled by TalentContent and the small text helpers, and expect a failure to come back as
// an error text.
class TalentTest : public ::testing::Test {
  protected:
    TalentTest() {
        talent.prefKey = "TalentDamage";
        talent.baseValue = 0.0f;
        talent.valuePerLevel = 2.0f;
        talent.upgradeCost = 10;
        talent.costPerLevel = 5;
    }
    testing_support::TempStore store;
    TalentTreeUpgradeData talent;
};

// Both lines are linear in the stored level: the value is 0 + 3 × 2 = 6 and the price 10 + 3 × 5 =
// 25. GetValue takes the level as an argument, so level 4 can be asked about without storing it.
TEST_F(TalentTest, ValueAndPriceFollowTheStoredLevel) {
    engine::Prefs::Store().SetInt("TalentDamage", 3);
    EXPECT_EQ(talent.Level(), 3);
    EXPECT_FLOAT_EQ(talent.Value(), 6.0f);
    EXPECT_EQ(talent.UpgradeCost(), 25);
    EXPECT_FLOAT_EQ(talent.GetValue(4), 8.0f);
}

// Negative levels read as 0 and huge ones as the shared maximum. The price stops at INT_MAX: at
// 1,000,000 per level, level 2147 still fits, while level 2148 would come to 2,148,000,010 and is
// capped.
TEST_F(TalentTest, AStoredLevelOutOfRangeIsReadWithinItAndThePriceCannotOverflow) {
    talent.costPerLevel = 1'000'000;
    const struct { int stored, level; } cases[] = {{-5, 0}, {INT_MIN, 0}, {INT_MAX, stored_range::kMaxLevel}};
    for (const auto& c : cases) {
        engine::Prefs::Store().SetInt("TalentDamage", c.stored);
        EXPECT_EQ(talent.Level(), c.level) << c.stored;
        // The expected price is computed in 64 bits for the same reason; a plain int product could
        // overflow before min sees it.
        EXPECT_EQ(talent.UpgradeCost(), std::min<int64_t>(INT_MAX, 10 + int64_t{c.level} * 1'000'000))
            << c.stored;
    }
}

TEST_F(TalentTest, FreshProfileIsAtLevelZero) {
    talent.baseValue = 1.5f;
    EXPECT_EQ(talent.Level(), 0);
    EXPECT_FLOAT_EQ(talent.Value(), 1.5f);
    EXPECT_EQ(talent.UpgradeCost(), 10);
}

TEST_F(TalentTest, WritingTheLevelStoresItAndRaisesOnlyForListeners) {
    talent.SetLevel(2);  // nobody listens: nothing to raise
    EXPECT_EQ(engine::Prefs::Store().GetInt("TalentDamage", -1), 2);

    std::vector<int32_t> seen;
    // The check inside the callback pins the order: the store is written first, so a listener that
    // reads Level() sees the new number.
    talent.levelChangedEvent.Add(engine::Action<int32_t>([&](int32_t level) {
        EXPECT_EQ(talent.Level(), level) << "stored before the callback";
        seen.push_back(level);
    }));
    talent.SetLevel(3);
    // The earlier write of 2 is not replayed to a listener added after it.
    EXPECT_EQ(seen, std::vector<int32_t>{3});
    EXPECT_FLOAT_EQ(talent.Value(), 6.0f) << "nothing is cached: the purchase counts at the next read";
    // The level has to come back from a reopened store, so the write cannot live in the talent's
    // memory alone.
    store.Reopen();
    EXPECT_EQ(talent.Level(), 3);
}

TEST_F(TalentTest, LookupTakesTheFirstPackWithTheExactKey) {
    TalentTreeUpgradeData other;
    other.prefKey = "TalentOther";
    TalentTreeUpgradeDataHolder holder;
    // Packs hold pointers, so the tests compare addresses. Two packs share the key "Damage", and
    // the list order decides between them.
    holder.talentTreeUpgradePacks = {{"Damage", &talent}, {"Damage", &other}, {"damage", &other}};
    EXPECT_EQ(&holder.GetUpgradeData("Damage"), &talent);
    EXPECT_EQ(&holder.GetUpgradeData("damage"), &other) << "keys are case-sensitive";
}

TEST_F(TalentTest, AMissingKeyFailsNamingTheKey) {
    TalentTreeUpgradeDataHolder holder;
    holder.talentTreeUpgradePacks = {{"Damage", &talent}};
    engine::Log::Capture log;
    // GetUpgradeData returns a reference and so cannot express "none"; it logs and throws instead.
    // FindUpgradeData is the variant for callers that can handle a null result.
    try {
        (void)holder.GetUpgradeData("Armour");
        FAIL() << "a missing key must not be read";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'Armour'"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(log.Contains("'Armour'"));
    EXPECT_EQ(holder.FindUpgradeData("Armour"), nullptr);
}

TEST_F(TalentTest, ShippedTalentsCarryEveryKeyTheGameReads) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto loaded = LoadTalents(content);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const TalentAssets& assets = *loaded.value();
    // A required key absent from the file makes the lookup throw, so a gap fails the test before
    // any field is compared.
    for (std::string_view key : kRequiredTalentKeys) {
        const TalentTreeUpgradeData& t = assets.holder.GetUpgradeData(key);
        EXPECT_FALSE(t.prefKey.empty()) << key;
        EXPECT_FALSE(t.upgradeName.empty()) << key;
        EXPECT_FALSE(t.icon.empty()) << key;
        EXPECT_GT(t.upgradeCost, 0) << key << ": a free first node would give talents away";
        EXPECT_GT(t.valuePerLevel, 0.0f) << key;
    }
    // The minigun reloads in 2 s minus the talent; deep into the tree it must still take time.
    constexpr int kDeepLevel = 35;
    // The value at this level is what gets subtracted from the 2 seconds. With a base of 0, for
    // example, valuePerLevel would have to stay below 2 / 35, about 0.057.
    EXPECT_LT(assets.holder.GetUpgradeData("Reload").GetValue(kDeepLevel), 2.0f);
    // Find takes a talent's id and GetUpgradeData a pack's reference key, two separate sets of
    // names. The equal addresses show that a pack refers to the talent and does not copy it.
    ASSERT_NE(assets.Find("damage"), nullptr);
    EXPECT_EQ(assets.Find("damage"), &assets.holder.GetUpgradeData("Damage"));
}

// A content folder with the shipped talent schema and a talents.json written by the test.
class TalentContent {
  public:
    // The schema goes under the same relative path that the document names in "$schema", so the
    // temporary folder resolves it as the shipped one does.
    explicit TalentContent(const std::string& json) {
        std::filesystem::create_directories(_dir.path() / "schemas");
        std::filesystem::copy_file(
            std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas/talents.schema.json",
            _dir.path() / "schemas/talents.schema.json");
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // Load can read it.
        std::ofstream(_dir.path() / "talents.json") << json;
    }
    // The content root ends with this call, while callers go on using the returned assets.
    engine::Result<std::unique_ptr<TalentAssets>> Load() {
        engine::content::ContentRoot content(_dir.path());
        return LoadTalents(content);
    }

  private:
    testing_support::TempDir _dir;
};

// Both arguments are pasted in without escaping, so they must not contain quotes or backslashes.
std::string TalentJson(const std::string& id, const std::string& prefKey) {
    return R"({"id": ")" + id + R"(", "prefKey": ")" + prefKey +
           R"(", "upgradeName": "N", "baseValue": 0, "valuePerLevel": 1, "upgradeCost": 1, "costPerLevel": 1, "icon": "i"})";
}

std::string Document(const std::string& talents, const std::string& packs) {
    return R"({"$schema": "schemas/talents.schema.json", "talents": [)" + talents + R"(], "packs": [)" +
           packs + "]}";
}

// These are four packs, indexes 0 to 3. A case that appends another one gets index 4, which is why
// the unknown talent is reported at /packs/4/talent.
const std::string kAllPacks =
    R"({"referenceKey": "Damage", "talent": "a"}, {"referenceKey": "Health", "talent": "a"},
       {"referenceKey": "HealthRegen", "talent": "a"}, {"referenceKey": "Reload", "talent": "a"})";

struct BrokenCase {
    const char* name;
    std::string json;
    std::vector<std::string> expectedFragments;
};

TEST(TalentLoader, BrokenFilesAreRejectedNamingFilePointerAndFault) {
    // Pointers count from zero and name the later of two clashing entries, so a repeated id or
    // prefKey is reported at /talents/1. Missing required keys are reported together: with just
    // "Damage" present, one error names the other three.
    const BrokenCase cases[] = {
        {"pack names an unknown talent",
         Document(TalentJson("a", "K1"), kAllPacks + R"(, {"referenceKey": "Extra", "talent": "ghost"})"),
         {"talents.json", "/packs/4/talent", "'ghost'"}},
        {"required key missing",
         Document(TalentJson("a", "K1"), R"({"referenceKey": "Damage", "talent": "a"})"),
         {"talents.json", "/packs", "'Health'", "'HealthRegen'", "'Reload'"}},
        {"two talents share a saved level",
         Document(TalentJson("a", "K1") + "," + TalentJson("b", "K1"), kAllPacks),
         {"/talents/1/prefKey", "'K1'"}},
        {"two talents share an id",
         Document(TalentJson("a", "K1") + "," + TalentJson("a", "K2"), kAllPacks),
         {"/talents/1/id", "'a'"}},
        {"schema fault", Document(R"({"id": "a"})", kAllPacks), {"talents.json", "/talents/0", "prefKey"}},
    };
    for (const auto& c : cases) {
        TalentContent content(c.json);
        auto loaded = content.Load();
        ASSERT_FALSE(loaded.ok()) << c.name;
        for (const auto& fragment : c.expectedFragments) {
            EXPECT_NE(loaded.error().find(fragment), std::string::npos)
                << c.name << ": expected '" << fragment << "' in:\n"
                << loaded.error();
        }
    }
}

// A repeated reference key is accepted, unlike a repeated id: "Damage" is listed for both a and b,
// and the first pack decides.
TEST(TalentLoader, AGoodFileLoadsInOrder) {
    TalentContent content(Document(TalentJson("a", "K1") + "," + TalentJson("b", "K2"),
                                   kAllPacks + R"(, {"referenceKey": "Damage", "talent": "b"})"));
    auto loaded = content.Load();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    ASSERT_EQ(loaded.value()->talents.size(), 2u);
    EXPECT_EQ(loaded.value()->talents[1].id, "b");
    EXPECT_EQ(&loaded.value()->holder.GetUpgradeData("Damage"), loaded.value()->Find("a"));
}

}  // namespace
