// Values in and out of the preference store: typed reads, ordering of changes, durability across reopen.
#include <bit>
#include <chrono>
#include <functional>
#include <limits>
#include <thread>

#include <climits>
#include <gtest/gtest.h>

#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"

#include "tests/support/TempDir.h"

namespace {

using engine::PrefStore;
using testing_support::TempDir;

// Returns the opened store, or null after recording a failure. EXPECT_TRUE only records, so the
// function can still return a value, and store.error() is evaluated only when opening failed.
// Ownership goes to the caller: letting go of the pointer destroys the store, which is how these
// tests close it before opening the directory again.
std::unique_ptr<PrefStore> OpenStore(const TempDir& dir) {
    auto store = PrefStore::Open(dir.path());
    EXPECT_TRUE(store.ok()) << store.error();
    return store.ok() ? std::move(store).value() : nullptr;
}

// One way to write "key" and what each read must then return. A key holds one type at a time, so
// at most one of the three expected values differs from its default.
struct TypedReadCase {
    const char* name;
    // Runs on the open store before the first read, and may end frames or flush by itself.
    std::function<void(PrefStore&)> write;
    int expectInt;
    float expectFloat;
    const char* expectString;
    bool expectHas;
};

// No case writes any of these three defaults, so a default coming back cannot be mistaken for a
// stored value.
constexpr int kIntDef = -1;
constexpr float kFloatDef = -1.5f;
constexpr const char* kStringDef = "def";

class TypedReads : public ::testing::TestWithParam<TypedReadCase> {};

// Makes all the reads in every case, so a value that leaks out under another type is caught: after
// SetString("key", "7"), GetInt must still give -1 and not 7.
void ExpectReads(const PrefStore& store, const TypedReadCase& c) {
    EXPECT_EQ(store.GetInt("key", kIntDef), c.expectInt);
    EXPECT_EQ(store.GetFloat("key", kFloatDef), c.expectFloat);
    EXPECT_EQ(store.GetString("key", kStringDef), c.expectString);
    EXPECT_EQ(store.HasKey("key"), c.expectHas);
}

// A read of the wrong type must give the caller's default, both from memory and from the file, since the
// type travels on disk with the value.
TEST_P(TypedReads, GiveTheValueOnlyForItsOwnType) {
    const TypedReadCase& c = GetParam();
    // Declared before the stores, so it is destroyed after them.
    TempDir dir;
    {
        // The inner scope destroys this store before the directory is opened again. Nothing here
        // calls Flush, so unsaved changes must reach the file while the store closes.
        auto store = OpenStore(dir);
        c.write(*store);
        ExpectReads(*store, c);
    }
    auto reopened = OpenStore(dir);
    ExpectReads(*reopened, c);
}

// The lambda at the end takes the test name from the case. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PrefStore, TypedReads,
    ::testing::Values(
        TypedReadCase{"missing", [](PrefStore&) {}, kIntDef, kFloatDef, kStringDef, false},
        TypedReadCase{"int", [](PrefStore& s) { s.SetInt("key", 7); }, 7, kFloatDef, kStringDef, true},
        TypedReadCase{"float", [](PrefStore& s) { s.SetFloat("key", 2.5f); }, kIntDef, 2.5f, kStringDef,
                      true},
        TypedReadCase{"string", [](PrefStore& s) { s.SetString("key", "7"); }, kIntDef, kFloatDef, "7", true},
        TypedReadCase{"int_replaced_by_string",
                      [](PrefStore& s) {
                          // Both writes fall into one frame. The second must replace the type
                          // along with the value, so GetInt gives -1 and not 7.
                          s.SetInt("key", 7);
                          s.SetString("key", "x");
                      },
                      kIntDef, kFloatDef, "x", true},
        TypedReadCase{"float_replaced_by_int_next_frame",
                      [](PrefStore& s) {
                          // 1.0f and 1 are equal as numbers, so a comparison by number alone would
                          // take the second write for no change. The type has to change too:
                          // GetInt gives 1 and GetFloat falls back to -1.5.
                          s.SetFloat("key", 1.0f);
                          s.EndFrame();
                          s.SetInt("key", 1);
                      },
                      1, kFloatDef, kStringDef, true},
        TypedReadCase{"deleted",
                      [](PrefStore& s) {
                          // The flush comes first so that the deletion has to win over a value
                          // flushed earlier, not merely cancel a pending one.
                          s.SetInt("key", 7);
                          s.Flush();
                          s.DeleteKey("key");
                      },
                      kIntDef, kFloatDef, kStringDef, false},
        TypedReadCase{"other_key_only", [](PrefStore& s) { s.SetInt("key2", 7); }, kIntDef, kFloatDef,
                      kStringDef, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStore, ExtremeValuesSurviveReopenBitForBit) {
    // Keys are built from the index, so -0.0f is stored as "f1". The last check of this test
    // relies on that position.
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            std::bit_cast<float>(0x7fa12345u),   // NaN with a payload
                            std::bit_cast<float>(0xff800001u)};  // negative signalling NaN
    const int ints[] = {INT_MIN, INT_MAX, 0, -1};
    // The explicit length 3 keeps the zero byte inside the string; built from the literal alone it
    // would end after "a".
    const std::string strings[] = {"", std::string("a\0b", 3), "Z\xc3\xbcrich \xe2\x9c\x93",
                                   std::string(100000, 'x')};
    TempDir dir;
    {
        auto store = OpenStore(dir);
        for (size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i) store->SetString("s" + std::to_string(i), strings[i]);
    }
    auto store = OpenStore(dir);
    for (size_t i = 0; i < std::size(floats); ++i) {
        // Compared as bits because a NaN never equals itself and -0 equals +0. The default 9.0f is
        // not in the table, so a lost key fails as well.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 9.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << "float #" << i;
    }
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 9), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i) {
        // The default "?" tells a stored empty string from a missing key.
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "?"), strings[i]) << "string #" << i;
    }
    // -0 and +0 compare equal as numbers; writing one over the other must still reach the file.
    store->SetFloat("f1", 0.0f);
    // Closes the store first, so the next line reads what was saved and not this object's memory.
    store.reset();
    // All bits zero is +0.0f; a -0.0f left in the file would read as 0x80000000.
    EXPECT_EQ(std::bit_cast<uint32_t>(OpenStore(dir)->GetFloat("f1", 9.0f)), 0u);
}

// Each step either changes the store or ends the frame; what is read back after reopening must equal what
// memory said before closing, whichever way the changes fell into frames.
struct ScriptCase {
    const char* name;
    std::function<void(PrefStore&)> script;
    // The tests pass the same -1 to GetInt as the default, so a missing key matches it. A script
    // therefore must not store -1 itself.
    std::vector<std::pair<std::string, int>> expectInts;  // -1 means "absent"
};

class ChangeOrder : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ChangeOrder, LastChangeWinsOnDisk) {
    const ScriptCase& c = GetParam();
    TempDir dir;
    {
        auto store = OpenStore(dir);
        // Every script starts with a flushed value, which gives it something older than its own
        // changes to overwrite, delete or leave alone.
        store->SetInt("old", 5);
        store->Flush();
        c.script(*store);
        // Checked before the store closes, so a failure shows whether memory was already wrong or
        // only the saved state.
        for (const auto& [key, value] : c.expectInts) {
            EXPECT_EQ(store->GetInt(key, -1), value) << "in memory: " << key;
        }
    }
    auto store = OpenStore(dir);
    for (const auto& [key, value] : c.expectInts)
        EXPECT_EQ(store->GetInt(key, -1), value) << "on disk: " << key;
}

INSTANTIATE_TEST_SUITE_P(PrefStore, ChangeOrder,
                         ::testing::Values(ScriptCase{"set_delete_set_in_one_frame",
                                                      [](PrefStore& s) {
                                                          // The key goes 1, absent, 2 within one frame.
                                                          // Applying the frame's deletions after its sets
                                                          // would lose the 2.
                                                          s.SetInt("a", 1);
                                                          s.DeleteKey("a");
                                                          s.SetInt("a", 2);
                                                      },
                                                      {{"a", 2}, {"old", 5}}},
                                           ScriptCase{"set_then_delete_across_frames",
                                                      [](PrefStore& s) {
                                                          // The set and the delete lie in different frames.
                                                          // Applied in the wrong order, they would bring "a"
                                                          // back as 1.
                                                          s.SetInt("a", 1);
                                                          s.EndFrame();
                                                          s.DeleteKey("a");
                                                      },
                                                      {{"a", -1}, {"old", 5}}},
                                           ScriptCase{"delete_all_then_set",
                                                      [](PrefStore& s) {
                                                          // DeleteAll must remove both the pending "a" and the
                                                          // flushed "old", yet leave "b", which is set later
                                                          // in the same frame.
                                                          s.SetInt("a", 1);
                                                          s.DeleteAll();
                                                          s.SetInt("b", 2);
                                                      },
                                                      {{"a", -1}, {"b", 2}, {"old", -1}}},
                                           ScriptCase{"set_back_to_saved_value",
                                                      [](PrefStore& s) {
                                                          // The value goes 5, 6, 5. Skipping the last set
                                                          // because it matches the value flushed at the start
                                                          // would leave 6 on disk.
                                                          s.SetInt("old", 6);
                                                          s.EndFrame();
                                                          s.SetInt("old", 5);
                                                      },
                                                      {{"old", 5}}},
                                           ScriptCase{"many_frames_one_key",
                                                      [](PrefStore& s) {
                                                          // Runs 301 frames with the values 0 to 300. An older
                                                          // frame written over a newer one would leave a
                                                          // number below 300.
                                                          for (int i = 0; i <= 300; ++i) {
                                                              s.SetInt("a", i);
                                                              s.EndFrame();
                                                          }
                                                      },
                                                      {{"a", 300}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The store stays open and Flush is not called, so neither closing nor flushing can account for
// the commit.
TEST(PrefStore, EndFrameAloneReachesTheDisk) {
    TempDir dir;
    auto store = OpenStore(dir);
    store->SetInt("a", 1);
    store->EndFrame();
    // A steady clock is not moved by changes to the system time, and the limit keeps a commit that
    // never comes from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store->CommittedGeneration() < 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop also ends at the deadline without reporting anything; this check then fails. One
    // ended frame must count as exactly one generation.
    EXPECT_EQ(store->CommittedGeneration(), 1u);
    EXPECT_FALSE(store->LastWriteError().has_value());
}

TEST(PrefStore, OutboxKeepsOrderAcrossFramesReopenAndDeleteAll) {
    TempDir dir;
    {
        auto store = OpenStore(dir);
        store->AppendOutbox("Progression:Normal:World_1:Wave_1_1");
        store->SetInt("a", 1);
        store->AppendOutbox("Progression:Normal:World_1:Wave_1_2");
        store->EndFrame();
        // This entry and the DeleteAll after it are in a frame that is never ended explicitly.
        // DeleteAll must clear the keys but leave the outbox, including entries from the same
        // frame.
        store->AppendOutbox("TalentTree:Level_1");
        store->DeleteAll();
    }
    auto store = OpenStore(dir);
    EXPECT_EQ(store->ReadOutbox(),
              (std::vector<std::string>{"Progression:Normal:World_1:Wave_1_1",
                                        "Progression:Normal:World_1:Wave_1_2", "TalentTree:Level_1"}));
    // Appending after a reopen must continue behind the loaded entries, not start a new list in
    // front of them.
    store->AppendOutbox("TalentTree:Level_2");
    EXPECT_EQ(store->ReadOutbox().back(), "TalentTree:Level_2");
    EXPECT_FALSE(store->HasKey("a"));
}

// The snapshot is what reads see: sorted by key, deletions gone, a float's bits kept (a replay starts
// its own store from it).
TEST(PrefStore, SnapshotListsWhatReadsSeeSortedByKey) {
    TempDir dir;
    auto store = OpenStore(dir);
    // A NaN with extra payload bits, so replacing it with a plain NaN on the way would show.
    const float nan = std::bit_cast<float>(0x7fc00123u);
    // Written as b, a, c, so the expected order cannot come from the order of insertion.
    store->SetString("b", "text");
    store->SetInt("a", 3);
    store->SetFloat("c", nan);
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
    // The second set must replace the entry for "a", not add another; with "gone" deleted, three
    // entries remain.
    store->SetInt("a", 4);
    const auto all = store->Snapshot();
    // ASSERT stops the test here on a wrong size, before the indexing below could run past the
    // end.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].first, "a");
    // std::get throws if the variant holds another type, so these lines check the stored type as
    // well as the value.
    EXPECT_EQ(std::get<int32_t>(all[0].second), 4);
    EXPECT_EQ(all[1].first, "b");
    EXPECT_EQ(std::get<std::string>(all[1].second), "text");
    EXPECT_EQ(all[2].first, "c");
    EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(all[2].second)), 0x7fc00123u);
}

TEST(PrefsFacade, HandsOutTheInstalledStore) {
    TempDir dir;
    auto store = OpenStore(dir);
    // Only a raw pointer is handed over; the test keeps ownership through its unique_ptr.
    engine::Prefs::SetStore(store.get());
    EXPECT_TRUE(engine::Prefs::HasStore());
    engine::Prefs::Store().SetInt("LevelNumber", 3);
    EXPECT_EQ(store->GetInt("LevelNumber", 0), 3);
    // Uninstalls the store before the local unique_ptr destroys it, so no later test finds a
    // dangling pointer.
    engine::Prefs::SetStore(nullptr);
    EXPECT_FALSE(engine::Prefs::HasStore());
}

TEST(PrefsFacadeDeathTest, WithoutAStoreNamesTheFix) {
    // The threadsafe style starts the test program afresh for the child process instead of
    // carrying on from a bare fork, which is risky once other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Makes the precondition explicit, whatever an earlier test left installed.
    engine::Prefs::SetStore(nullptr);
    // The second argument is matched against what the dying process writes to stderr, so the
    // message has to name the call that was left out.
    EXPECT_DEATH(engine::Prefs::Store(), "engine::Prefs::SetStore");
}

}  // namespace
