// Game resources: loading at scene start, save-and-notify on every write, the shared Cash accessor
// that LevelNumber also reaches, per-scene listeners, flags and the authored numbers' loader.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/core/Core.h"
#include "engine/store/Prefs.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/Fernwick/GameResources/LevelNumber.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace {

using Fernwick::BoolPrefs;
using Fernwick::Cash;
using Fernwick::GameResource;
using Fernwick::GameResourceAssets;
using Fernwick::GameResourceManager;
using Fernwick::LevelNumber;

// The store behind Prefs, where tests plant values before start-up and look for saves afterwards.
// It is fetched anew on each call, so no reference is kept across TempStore::Reopen().
engine::PrefStore& Store() {
    return engine::Prefs::Store();
}

// The store and the assets outlive the engine, as they outlive every scene in the game.
class GameResourcesTest : public ::testing::Test {
  protected:
    // Loading happens while the component is added, since tests read the values without running a
    // frame. Values meant to be loaded must therefore be in the store before this call. A null
    // pointer stands for a resource the scene does not have.
    GameResourceManager& StartManager(Cash* cash, LevelNumber* levelNumber) {
        return world.scene().CreateObject("Managers").AddComponent<GameResourceManager>(cash, levelNumber);
    }
    GameResourceManager& StartManager() { return StartManager(&assets.cash, &assets.levelNumber); }

    testing_support::TempStore store;
    GameResourceAssets assets;
    testing_support::EngineFixture world;
};

struct LoadCase {
    const char* name;
    // nullopt leaves the key absent, which is not the same as a stored 0: only an absent key falls
    // back to the default.
    std::optional<int> storedPlayerMoney;
    std::optional<int> storedLevelNumber;
    // Given to both resources, so a case in which neither key is stored expects the same number
    // twice.
    int defaultValue;
    int expectedCash;
    int expectedLevelNumber;
};

class ResourceLoadTest : public GameResourcesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ResourceLoadTest, StartUpLoadsEachAssetFromItsOwnKey) {
    const LoadCase& c = GetParam();
    if (c.storedPlayerMoney) Store().SetInt("PlayerMoney", *c.storedPlayerMoney);
    if (c.storedLevelNumber) Store().SetInt("LevelNumber", *c.storedLevelNumber);
    // The first argument is the init order, equal for both here, and the second the default used
    // when the key is absent.
    Cash cash(0, c.defaultValue);
    LevelNumber levelNumber(0, c.defaultValue);
    StartManager(&cash, &levelNumber);

    EXPECT_EQ(Cash::Value(), c.expectedCash);
    // The static accessor and the asset itself must give the same number.
    EXPECT_EQ(cash.value(), c.expectedCash);
    EXPECT_EQ(levelNumber.value(), c.expectedLevelNumber);
    EXPECT_EQ(LevelNumber::Value(), c.expectedCash) << "LevelNumber's accessor reaches the Cash asset";
    EXPECT_EQ(Cash::ResourceObject(), &cash);
    EXPECT_EQ(LevelNumber::ResourceObject(), &cash);
    // The manager points at the two local assets, which end with this body, while the fixture's
    // world lives longer. It is therefore destroyed here, with a frame to carry that out.
    engine::Destroy(*GameResourceManager::Instance());
    world.Frames(1);
}

// SavedValuesWin stores 3 and 7 against a default of 2 and expects 3 and 7. OnlyOneKeySaved has no
// PlayerMoney, so Cash takes the default 1 while LevelNumber loads 5; LevelNumber::Value() then
// gives 1, since it reads the Cash asset.
INSTANTIATE_TEST_SUITE_P(Cash, ResourceLoadTest,
                         ::testing::Values(LoadCase{"FreshProfileStartsAtDefault", std::nullopt, std::nullopt,
                                                    0, 0, 0},
                                           LoadCase{"AuthoredDefault", std::nullopt, std::nullopt, 2, 2, 2},
                                           LoadCase{"SavedValuesWin", 3, 7, 2, 3, 7},
                                           LoadCase{"OnlyOneKeySaved", std::nullopt, 5, 1, 1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameResourcesTest, WritingTheSameValueStillSavesAndNotifiesOnce) {
    // Loaded at start-up, so the later SetValue(3) writes the value that Cash already has.
    Store().SetInt("PlayerMoney", 3);
    StartManager();
    std::vector<int> seen;
    Cash::Register(engine::Action<int>([&seen](int v) { seen.push_back(v); }));
    Store().SetInt("PlayerMoney", 9);  // behind the resource's back: only a real save puts 3 back

    Cash::SetValue(3);

    EXPECT_EQ(Store().GetInt("PlayerMoney", -1), 3);
    // One entry only: the listener was registered after loading, so it comes from the write.
    EXPECT_EQ(seen, std::vector<int>{3});
}

TEST_F(GameResourcesTest, LevelNumberAccessorWritesPlayerMoneyNotLevelNumber) {
    // Differs from the 4 written below, so a write that reached this key would show.
    Store().SetInt("LevelNumber", 7);
    StartManager();
    std::vector<int> seen;
    LevelNumber::Register(engine::Action<int>([&seen](int v) { seen.push_back(v); }));

    LevelNumber::SetValue(4);

    EXPECT_EQ(Store().GetInt("PlayerMoney", -1), 4);
    EXPECT_EQ(Store().GetInt("LevelNumber", -1), 7);
    EXPECT_EQ(Cash::Value(), 4);
    EXPECT_EQ(assets.levelNumber.value(), 7);
    // The callback registered through LevelNumber sits on the Cash asset and hears its write,
    // while the LevelNumber asset's own listener list stays empty.
    EXPECT_EQ(seen, std::vector<int>{4});
    EXPECT_EQ(assets.levelNumber.listener.Count(), 0u);
}

TEST_F(GameResourcesTest, SavedValueSurvivesARestart) {
    StartManager();
    // The store is empty and the default is 0, so this saves 1.
    Cash::SetValue(Cash::Value() + 1);
    // The first manager goes before the second is created, so Instance() and the accessor are
    // never shared by two.
    engine::Destroy(*GameResourceManager::Instance());
    world.Frames(1);

    store.Reopen();
    // New assets hold nothing from the earlier run, so the 1 read below can only come from the
    // reopened store.
    GameResourceAssets restarted;
    StartManager(&restarted.cash, &restarted.levelNumber);
    EXPECT_EQ(Cash::Value(), 1);
    // The restarted assets are local and end before the fixture's world, so their manager must go
    // first.
    engine::Destroy(*GameResourceManager::Instance());
    world.Frames(1);
}

struct InitOrderCase {
    const char* name;
    int32_t cashOrder;
    int32_t levelNumberOrder;
    // Whether Cash is expected ahead of LevelNumber in dataSources().
    bool cashFirst;
};

class ResourceInitOrderTest : public GameResourcesTest,
                              public ::testing::WithParamInterface<InitOrderCase> {};

TEST_P(ResourceInitOrderTest, DataSourcesSortStablyByInitOrder) {
    // Only the init order is given; the default value plays no part in these cases.
    Cash cash(GetParam().cashOrder);
    LevelNumber levelNumber(GetParam().levelNumberOrder);
    GameResourceManager& manager = StartManager(&cash, &levelNumber);
    const std::vector<GameResource*> expected = GetParam().cashFirst
                                                    ? std::vector<GameResource*>{&cash, &levelNumber}
                                                    : std::vector<GameResource*>{&levelNumber, &cash};
    EXPECT_EQ(manager.dataSources(), expected);
    // Whichever starts last, the shared accessor ends on the Cash asset.
    EXPECT_EQ(Cash::ResourceObject(), &cash);
    // Needed before the local resources end, as the manager still points at them.
    engine::Destroy(manager);
    world.Frames(1);
}

// Lower orders come first: 1 against 0 puts LevelNumber ahead, and -1 against 3 puts Cash ahead.
// Equal orders keep the declaration order, in which Cash comes first.
INSTANTIATE_TEST_SUITE_P(Manager, ResourceInitOrderTest,
                         ::testing::Values(InitOrderCase{"EqualKeepsDeclarationOrder", 0, 0, true},
                                           InitOrderCase{"LowerFirst", 1, 0, false},
                                           InitOrderCase{"NegativeFirst", -1, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameResourcesTest, ManagerWithoutCashLeavesTheAccessorUnbound) {
    StartManager(nullptr, &assets.levelNumber);
    // LevelNumber alone does not bind the shared accessor, although the manager lists it and finds
    // it by its type.
    EXPECT_EQ(Cash::ResourceObject(), nullptr);
    EXPECT_EQ(GameResourceManager::FindEventByType(typeid(LevelNumber)), &assets.levelNumber);
    EXPECT_EQ(GameResourceManager::FindEventByType(typeid(Cash)), nullptr);
}

TEST_F(GameResourcesTest, DestroyedManagerDropsListenersAndInstanceButKeepsValues) {
    StartManager();
    int calls = 0;
    Cash::Register(engine::Action<int>([&calls](int) { ++calls; }));
    // Brings the count to 1 and the asset to 2, the state that the checks after the destruction
    // start from.
    Cash::SetValue(2);
    engine::Destroy(*GameResourceManager::Instance());
    world.Frames(1);

    EXPECT_EQ(GameResourceManager::Instance(), nullptr);
    EXPECT_EQ(GameResourceManager::FindEventByType(typeid(Cash)), nullptr);
    EXPECT_FALSE(assets.cash.listener.HasHandlers());
    // Destroying the manager clears listeners, not values; the asset keeps its last number in
    // memory.
    EXPECT_EQ(assets.cash.value(), 2);
    Cash::SetValue(3);  // the accessor still reaches the asset
    // The second write reached the asset, but the listener had been dropped with the manager, so
    // the count does not move.
    EXPECT_EQ(calls, 1);
}

// Registers on Cash when it first runs and never unregisters, as the chapter counter display does.
class CashRecorder : public engine::Component {
  public:
    // Keeps a pointer to the caller's vector, which must outlive any write that can still notify
    // this component.
    explicit CashRecorder(std::vector<int>& seen) : _seen(&seen) {}

  protected:
    void Start() override { Cash::Register(engine::Action<int>::Bind(this, &CashRecorder::OnCash)); }

  private:
    void OnCash(int value) { _seen->push_back(value); }
    std::vector<int>* _seen;
};

TEST(GameResourcesSceneChangeTest, OldSceneListenerIsNeverCalledAndValueCarriesOver) {
    // Store, assets and record are declared before the world and so outlast the scenes that use
    // them.
    testing_support::TempStore store;
    GameResourceAssets assets;
    std::vector<int> seen;
    testing_support::EngineFixture world;
    // The builder runs at load time, after this loop has ended. It may use the assets, which live
    // for the whole test, but not the loop's name variable.
    for (const char* name : {"Home", "Run"}) {
        world.engine.RegisterScene(
            {name,
             [&](engine::Scene& scene) {
                 scene.CreateObject("Managers").AddComponent<GameResourceManager>(assets);
             },
             {}});
    }
    world.engine.LoadSceneNow("Home");
    // Added to the loaded Home scene rather than in the shared builder, so Run has no recorder and
    // any further entry in seen would come from the old one.
    world.scene().CreateObject("CashUI").AddComponent<CashRecorder>(seen);
    // Runs the recorder's Start; before that, a write would not reach it.
    world.Frames(1);
    Cash::SetValue(1);
    ASSERT_EQ(seen, std::vector<int>{1});

    world.engine.LoadScene("Run");
    world.Frames(1);
    Cash::SetValue(2);
    // The write in Run must not reach Home's recorder, whose callback was dropped with the old
    // manager.
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(Cash::Value(), 2);
    EXPECT_EQ(Cash::ResourceObject(), &assets.cash);
}

TEST(GameResourcesDeathTest, AccessorWithoutManagerNamesTheFix) {
    // This style starts the test binary again for the child instead of continuing a fork of the
    // running process, so accessor bindings made by earlier tests are not carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Everything is built inside the statement and so exists only in the child. The parent sees
    // that it died and matches its error output against the text below.
    EXPECT_DEATH(
        {
            testing_support::TempStore store;
            GameResourceAssets assets;
            testing_support::EngineFixture world;
            world.scene()
                .CreateObject("Managers")
                .AddComponent<GameResourceManager>(nullptr, &assets.levelNumber);
            (void)Cash::Value();
        },
        "add a GameResourceManager");
}

struct FlagCase {
    const char* name;
    std::optional<int> stored;
    bool defaultValue;
    bool expected;
};

class BoolPrefsTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(BoolPrefsTest, OnlyOneReadsAsTrue) {
    testing_support::TempStore store;
    if (GetParam().stored) Store().SetInt("Flag", *GetParam().stored);
    EXPECT_EQ(BoolPrefs::GetBool("Flag", GetParam().defaultValue), GetParam().expected);
}

// The default counts only when the key is absent. A stored value must be exactly 1 to read as
// true: 2 and -1 read as false even with a default of true.
INSTANTIATE_TEST_SUITE_P(Flags, BoolPrefsTest,
                         ::testing::Values(FlagCase{"AbsentReadsDefaultTrue", std::nullopt, true, true},
                                           FlagCase{"AbsentReadsDefaultFalse", std::nullopt, false, false},
                                           FlagCase{"OneIsTrue", 1, false, true},
                                           FlagCase{"ZeroIsFalse", 0, true, false},
                                           FlagCase{"TwoIsFalse", 2, true, false},
                                           FlagCase{"MinusOneIsFalse", -1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoolPrefsWriteTest, WritesOneOrZeroAndSurvivesARestart) {
    testing_support::TempStore store;
    EXPECT_TRUE(BoolPrefs::SetBool("On", true));
    EXPECT_TRUE(BoolPrefs::SetBool("Off", false));
    store.Reopen();
    // The default -1 is neither of the two written values, so a key that was not saved cannot pass
    // for 0 or 1.
    EXPECT_EQ(Store().GetInt("On", -1), 1);
    EXPECT_EQ(Store().GetInt("Off", -1), 0);
    // Each default is the opposite of the expected flag, so a missing key fails here too.
    EXPECT_TRUE(BoolPrefs::GetBool("On", false));
    EXPECT_FALSE(BoolPrefs::GetBool("Off", true));
}

TEST(LoadGameResourcesTest, ShippedContentStartsAFreshProfileAtChapterZero) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto loaded = Fernwick::LoadGameResources(content);
    // ASSERT rather than EXPECT, because the lines below use value(), which needs a successful
    // load.
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value()->cash.defaultValue, 0);
    EXPECT_EQ(loaded.value()->levelNumber.defaultValue, 0);
    // Equal orders leave the manager's declaration order in force, with Cash first.
    EXPECT_EQ(loaded.value()->cash.InitOrder(), loaded.value()->levelNumber.InitOrder());
}

TEST(LoadGameResourcesTest, ReadsAuthoredNumbers) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "schemas");
    // The document names its schema by a relative path, so the schema is copied to that same place
    // under the temporary directory.
    std::filesystem::copy_file(std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas/resources.schema.json",
                               dir.path() / "schemas/resources.schema.json");
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before ContentRoot reads the directory.
    std::ofstream(dir.path() / "resources.json") << R"({"$schema": "schemas/resources.schema.json",
        "cash": {"initOrder": 2, "defaultValue": 5}, "levelNumber": {"initOrder": -1, "defaultValue": 0}})";
    engine::content::ContentRoot content(dir.path());
    auto loaded = Fernwick::LoadGameResources(content);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // The two resources carry different numbers, 2 and 5 against -1 and 0, so mixing them up would
    // show.
    EXPECT_EQ(loaded.value()->cash.InitOrder(), 2);
    EXPECT_EQ(loaded.value()->cash.defaultValue, 5);
    EXPECT_EQ(loaded.value()->levelNumber.InitOrder(), -1);
}

struct BrokenCase {
    const char* name;
    const char* document;  // nullptr: no file at all
    // Every fragment must occur in the error text: the file name and the missing member or the
    // JSON pointer of the bad value.
    std::vector<const char*> expectedInMessage;
};

class LoadGameResourcesErrorTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LoadGameResourcesErrorTest, NamesFileAndPointer) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "schemas");
    std::filesystem::copy_file(std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas/resources.schema.json",
                               dir.path() / "schemas/resources.schema.json");
    // With a null document the file is not created, which gives the missing-file case; the schema
    // is present in every case.
    if (GetParam().document) std::ofstream(dir.path() / "resources.json") << GetParam().document;
    engine::content::ContentRoot content(dir.path());
    auto loaded = Fernwick::LoadGameResources(content);
    ASSERT_FALSE(loaded.ok());
    for (const char* part : GetParam().expectedInMessage)
        EXPECT_NE(loaded.error().find(part), std::string::npos) << loaded.error();
}

// 4294967296 is 2 to the power of 32; cut down to 32 bits it would turn into 0, a believable
// order, so the loader has to reject it by range. A missing member has no value to point at, so
// that case expects its name instead of a pointer.
INSTANTIATE_TEST_SUITE_P(
    Content, LoadGameResourcesErrorTest,
    ::testing::Values(
        BrokenCase{"MissingFile", nullptr, {"resources.json"}},
        BrokenCase{
            "MissingResource",
            R"({"$schema": "schemas/resources.schema.json", "cash": {"initOrder": 0, "defaultValue": 0}})",
            {"resources.json", "levelNumber"}},
        BrokenCase{
            "WrongType",
            R"({"$schema": "schemas/resources.schema.json", "cash": {"initOrder": 0, "defaultValue": "zero"},
                       "levelNumber": {"initOrder": 0, "defaultValue": 0}})",
            {"resources.json", "/cash/defaultValue"}},
        BrokenCase{
            "OutOfRange",
            R"({"$schema": "schemas/resources.schema.json", "cash": {"initOrder": 0, "defaultValue": 0},
                       "levelNumber": {"initOrder": 4294967296, "defaultValue": 0}})",
            {"resources.json", "/levelNumber/initOrder"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
