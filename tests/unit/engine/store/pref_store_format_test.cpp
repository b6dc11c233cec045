// What a save file looks like to a person with the sqlite3 tool, what files of the first format become,
// and how the game reads numbers that a hand-edited or damaged file holds out of range.
#include <bit>
#include <cmath>
#include <limits>

#include <climits>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SqliteDb.h"

#include "tests/support/OpenStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using engine::SqliteDb;
using testing_support::TempDir;

using testing_support::OpenStore;

// Writes preferences through one store, then looks at the result from two sides: a second store
// reading them back, and plain SQL run on prefs.db. Query is the SQL side; it opens the file
// read-only and returns a failure as text, so a failed comparison shows the reason. The format
// tests close each store before SQL touches the file, so they also rely on the destructor saving
// what was set. The range tests keep one store open and check what a bounded read returns, with
// the integer case also checking what is logged and that the stored number is unchanged.
std::string Query(const fs::path& file, const std::string& sql) {
    auto db = SqliteDb::Open(file, SqliteDb::Mode::ReadOnly);
    if (!db) return "cannot open: " + db.error();
    auto text = db->QueryText(sql);
    return text ? *text : "query failed: " + text.error();
}

// SQLite turns a bound NaN into NULL, so a NaN needs a text form to survive; that text carries all
// 32 bits in hex, which keeps the sign and payload.
struct ShownFloat {
    const char* name;
    float value;
    const char* shown;  // the value column as SQLite prints it (it drops the sign of -0; the bits keep it)
};

// Each case runs in its own folder, so no row from another case can satisfy the read.
class FloatInTheFile : public ::testing::TestWithParam<ShownFloat> {};

TEST_P(FloatInTheFile, ReadsAsANumberAndComesBackBitForBit) {
    TempDir dir;
    // The temporary store is destroyed at the end of this statement and no Flush is called, so the
    // value must be on disk by the time the destructor returns.
    OpenStore(dir.path())->SetFloat("CoinAmount", GetParam().value);
    EXPECT_EQ(Query(dir / "prefs.db", "SELECT value FROM prefs WHERE key = 'CoinAmount'"), GetParam().shown);
    // Bits are compared because a NaN never equals itself and -0.0f equals 0.0f. The default 9.0f
    // is no case's value, so a lost row cannot pass.
    EXPECT_EQ(std::bit_cast<uint32_t>(OpenStore(dir.path())->GetFloat("CoinAmount", 9.0f)),
              std::bit_cast<uint32_t>(GetParam().value));
}

// The payload case has the quiet bit 0x00400000 clear. A conversion through double usually sets
// that bit, and the test would then see 0xffe12345 instead of 0xffa12345.
INSTANTIATE_TEST_SUITE_P(
    PrefStore, FloatInTheFile,
    ::testing::Values(ShownFloat{"whole", 176.0f, "176.0"}, ShownFloat{"fraction", 2.5f, "2.5"},
                      ShownFloat{"negative_zero", -0.0f, "0.0"},
                      ShownFloat{"infinity", std::numeric_limits<float>::infinity(), "Inf"},
                      ShownFloat{"minus_infinity", -std::numeric_limits<float>::infinity(), "-Inf"},
                      ShownFloat{"nan", std::numeric_limits<float>::quiet_NaN(), "NaN(0x7fc00000)"},
                      ShownFloat{"nan_with_payload", std::bit_cast<float>(0xffa12345u), "NaN(0xffa12345)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save written by the first format: floats as their bit patterns in an integer column.
void WriteFirstFormatFile(const fs::path& file) {
    // The connection closes when this function returns, before a store opens the file. ASSERT_TRUE
    // leaves only this helper, not the calling test.
    auto db = SqliteDb::Open(file, SqliteDb::Mode::ReadWriteCreate);
    ASSERT_TRUE(db) << db.error();
    // The type column holds 0 for an int, 1 for a float and 2 for a string. As an example of the
    // bit patterns, 1127219200 is 0x43300000: exponent 134 gives 2^7, the fraction gives 1.375,
    // and 128 * 1.375 = 176.
    ASSERT_TRUE(
        db->Exec("PRAGMA journal_mode=WAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
                 "WITHOUT ROWID;"
                 "CREATE TABLE outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, created_ms "
                 "INTEGER NOT "
                 "NULL);"
                 "INSERT INTO prefs VALUES('CoinAmount', 1, 1127219200);"  // 176.0f
                 "INSERT INTO prefs VALUES('Zero', 1, 2147483648);"        // -0.0f
                 "INSERT INTO prefs VALUES('Odd', 1, 2141266757);"         // NaN 0x7fa12345
                 "INSERT INTO prefs VALUES('PlayerMoney', 0, 3);"
                 "INSERT INTO prefs VALUES('Name', 2, 'Ada');"
                 "INSERT INTO outbox(name, created_ms) VALUES('kept', 1);"
                 "PRAGMA user_version=1;"));
}

TEST(PrefStoreFormat, AFileOfTheFirstFormatReadsAsBeforeAndIsRewrittenReadable) {
    TempDir dir;
    WriteFirstFormatFile(dir / "prefs.db");
    // The first pass upgrades the file and the second reads the upgraded one. Equal answers in
    // both show that converted values are not taken for bit patterns a second time.
    for (int open = 0; open < 2; ++open) {
        auto store = OpenStore(dir.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetFloat("CoinAmount", 0.0f), 176.0f) << "open " << open;
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("Zero", 9.0f)), 0x80000000u);
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("Odd", 9.0f)), 0x7fa12345u);
        EXPECT_EQ(store->GetInt("PlayerMoney", 0), 3);
        EXPECT_EQ(store->GetString("Name", ""), "Ada");
        EXPECT_TRUE(store->TakeNotices().empty()) << "an upgrade is not damage";
        EXPECT_EQ(store->ReadOutbox(), std::vector<std::string>{"kept"});
    }
    EXPECT_EQ(Query(dir / "prefs.db", "PRAGMA user_version"), "2");
    EXPECT_EQ(Query(dir / "prefs.db", "SELECT value FROM prefs WHERE key = 'CoinAmount'"), "176.0");
    EXPECT_EQ(Query(dir / "prefs.db", "SELECT value FROM prefs WHERE key = 'Odd'"), "NaN(0x7fa12345)");
}

TEST(PrefStoreFormat, AWholeNumberTypedIntoAFloatRowMeansThatNumber) {
    TempDir dir;
    OpenStore(dir.path())->SetFloat("CoinAmount", 1.0f);
    {
        auto db = SqliteDb::Open(dir / "prefs.db", SqliteDb::Mode::ReadWriteCreate);
        // The row is still typed as a float but now holds 250 without a decimal point. Taken as a
        // first-format bit pattern it would read as about 3.5e-43.
        ASSERT_TRUE(db->Exec("UPDATE prefs SET value = 250 WHERE key = 'CoinAmount'"));
    }
    EXPECT_EQ(OpenStore(dir.path())->GetFloat("CoinAmount", 0.0f), 250.0f);
}

struct RangeCase {
    const char* name;
    int stored;
    int expected;  // read with the range 0..100
};

class StoredIntOutOfRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(StoredIntOutOfRange, ReadsClampedAndIsLoggedOnce) {
    TempDir dir;
    auto store = OpenStore(dir.path());
    store->SetInt("PlayerMoney", GetParam().stored);
    // Capturing starts after the open and the write, so the line count below covers the reads
    // alone.
    engine::Log::Capture log;
    // The same read is made twice on purpose: both must be clamped, but only one line may be
    // logged.
    EXPECT_EQ(store->GetInt("PlayerMoney", 0, 0, 100), GetParam().expected);
    EXPECT_EQ(store->GetInt("PlayerMoney", 0, 0, 100), GetParam().expected);
    // Clamping changes a value exactly when it lies outside 0..100, so a difference between stored
    // and expected marks the out-of-range cases.
    const bool outside = GetParam().stored != GetParam().expected;
    EXPECT_EQ(log.Lines().size(), outside ? 1u : 0u);
    if (outside) {
        EXPECT_TRUE(log.Contains("'PlayerMoney' = " + std::to_string(GetParam().stored)));
    }
    EXPECT_EQ(store->GetInt("PlayerMoney", 0), GetParam().stored) << "the file keeps what it holds";
}

// Both ends of the range are inclusive: 0 and 100 come back unchanged and unlogged, while -1
// becomes 0.
INSTANTIATE_TEST_SUITE_P(PrefStore, StoredIntOutOfRange,
                         ::testing::Values(RangeCase{"inside", 42, 42}, RangeCase{"low_edge", 0, 0},
                                           RangeCase{"high_edge", 100, 100}, RangeCase{"minus_one", -1, 0},
                                           RangeCase{"minus_five", -5, 0}, RangeCase{"int_min", INT_MIN, 0},
                                           RangeCase{"int_max", INT_MAX, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreRange, FloatsOutsideTheirRangeOrNaNReadAsUsableNumbers) {
    TempDir dir;
    auto store = OpenStore(dir.path());
    const float inf = std::numeric_limits<float>::infinity();
    // A NaN has no nearest bound, so it reads as the default 3.0. Infinities and 2e6 do have one
    // and stop at -1e6 or 1e6.
    struct {
        float stored, expected;
    } cases[] = {{7.5f, 7.5f}, {std::nanf(""), 3.0f}, {inf, 1e6f}, {-inf, -1e6f}, {2e6f, 1e6f}};
    for (const auto& c : cases) {
        store->SetFloat("Coins", c.stored);
        EXPECT_EQ(store->GetFloat("Coins", 3.0f, -1e6f, 1e6f), c.expected) << c.stored;
    }
    EXPECT_EQ(store->GetFloat("Missing", 3.0f, -1e6f, 1e6f), 3.0f);
}

}  // namespace
