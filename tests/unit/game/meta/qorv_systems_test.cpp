// The in-house pieces nothing in the game calls yet: leveling with prestige, attribute holders, random
// positions inside a transform, and the multi-resource upgrade loader.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/Qorv/AttributeSystem/Attribute.h"
#include "game/Qorv/Extensions/PositionInside.h"
#include "game/Qorv/LevelingSystem/LevelingSystem.h"
#include "game/Qorv/MultiResourceUpdateSystem/UpgradePackLoader.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace {

// The leveling tests plant saved integers under keys that begin with the prefKey "Forge", then
// read results back through the system, so the temporary store is the state both sides share. The
// attribute and position tests need no saved data: one combines values over plain pointers, the
// other samples a seeded generator. The loader test replaces real resource lines with a component
// that writes each call into the file-wide g_calls, so the order of calls across the lines can be
// compared as a single list.
class LevelingTest : public ::testing::Test {
  protected:
    LevelingTest() {
        leveling.prefKey = "Forge";
        leveling.maxLevelNumber = 10;
        leveling.maxMultiplier = 3.0f;
        leveling.prestigeMultiplier = 0.5f;
        leveling.upgradeGrowthCurve = [](float t) { return t * t; };
    }
    testing_support::TempStore store;
    Qorv::LevelingSystem leveling;
};

// The result is maxMultiplier × (prestige × prestigeMultiplier + curve(level / maximum)). With
// level 5 of 10 the fraction is 0.5 and the squared curve gives 0.25, so two prestiges yield 3 ×
// (1 + 0.25) = 3.75.
TEST_F(LevelingTest, MultiplierCombinesPrestigeAndTheCurveOfTheLevelFraction) {
    engine::Prefs::Store().SetInt("ForgeLevelNumber", 5);
    engine::Prefs::Store().SetInt("ForgePrestigeNumber", 2);
    EXPECT_FLOAT_EQ(leveling.GetUpgradeMultiplier(), 3.0f * (2 * 0.5f + 0.25f));

    engine::Prefs::Store().SetInt("ForgeLevelNumber", 25);  // beyond the maximum: the curve is read at 1
    EXPECT_FLOAT_EQ(leveling.GetUpgradeMultiplier(), 3.0f * (2 * 0.5f + 1.0f));

    leveling.upgradeGrowthCurve = nullptr;
    EXPECT_FLOAT_EQ(leveling.GetUpgradeMultiplier(), 3.0f * (2 * 0.5f)) << "an unset curve reads 0";
}

TEST_F(LevelingTest, LevelAndPrestigeGates) {
    struct Case {
        int level;
        bool canLevelUp;
        bool canPrestige;
    };
    // The two gates swap exactly at maxLevelNumber: 9 may still level up, 10 may prestige instead.
    // Level 11 gives the same answers as 10, so an overshoot does not reopen leveling.
    for (const Case& c :
         {Case{0, true, false}, Case{9, true, false}, Case{10, false, true}, Case{11, false, true}}) {
        leveling.SetLevelNumber(c.level);
        EXPECT_EQ(leveling.CanLevelUp(), c.canLevelUp) << c.level;
        EXPECT_EQ(leveling.CanPrestige(), c.canPrestige) << c.level;
    }
}

TEST_F(LevelingTest, PrestigeResetsTheLevelThenCountsUp) {
    std::vector<std::string> events;
    leveling.LevelNumberChangedEvent.Add(
        engine::Action<int32_t>([&](int32_t v) { events.push_back("level " + std::to_string(v)); }));
    leveling.PrestigeNumberChangedEvent.Add(
        engine::Action<int32_t>([&](int32_t v) { events.push_back("prestige " + std::to_string(v)); }));
    // Written straight to the store, so no level event is raised and the recorded list starts with
    // what Prestige itself does.
    engine::Prefs::Store().SetInt("ForgeLevelNumber", 10);
    leveling.Prestige();
    // The level is already 0 here and the call still counts: Prestige does not consult
    // CanPrestige, so the gate is the caller's to check. The level event is raised again although
    // the number stays 0.
    leveling.Prestige();
    EXPECT_EQ(events, (std::vector<std::string>{"level 0", "prestige 1", "level 0", "prestige 2"}));
    EXPECT_EQ(engine::Prefs::Store().GetInt("ForgePrestigeNumber", -1), 2);
}

TEST(AttributeHolders, BaseValuesAddAndMultipliersMultiply) {
    Qorv::FloatAttribute a;
    a.baseValue = 2.0f;
    a.multiplayer = 1.5f;
    Qorv::FloatAttribute b;
    b.baseValue = 3.5f;
    b.multiplayer = 2.0f;
    b.IsActive = false;  // not consulted

    Qorv::FloatAttributeHolder floats;
    // An empty holder answers with the neutral values, 0 for the sum and 1 for the product, so
    // applying it changes nothing.
    EXPECT_FLOAT_EQ(floats.GetBaseValue(), 0.0f);
    EXPECT_FLOAT_EQ(floats.GetMultiplayerValue(), 1.0f);
    floats.attributes = {&a, &b};
    EXPECT_FLOAT_EQ(floats.GetBaseValue(), 5.5f);
    EXPECT_FLOAT_EQ(floats.GetMultiplayerValue(), 3.0f);

    // The integer holder takes the same float attributes and does not truncate: 2 + 3.5 stays 5.5.
    Qorv::IntAttributeHolder ints;
    ints.attributes = {&a, &b};
    EXPECT_FLOAT_EQ(ints.GetBaseValue(), 5.5f);
    EXPECT_FLOAT_EQ(ints.GetMultiplayerValue(), 3.0f);
}

// The scale is a full width, so the allowed distance is half of it on each axis: 4 gives 2 along
// x, 6 gives 3 along y and 2 gives 1 along z.
TEST(PositionInside, StaysInsideHalfTheScaleAroundThePosition) {
    testing_support::EngineFixture engine;
    auto& box = engine.scene().CreateObject("Area").transform();
    box.SetPosition({10.0f, 2.0f, -4.0f});
    box.SetLocalScale({4.0f, 6.0f, 2.0f});
    engine::Random::SeedAll(9);
    // The range check on y would also hold if the height never changed, so at least one of the 200
    // samples has to leave the centre.
    bool movedY = false;
    for (int i = 0; i < 200; ++i) {
        const engine::Vec3 flat = Qorv::PositionInsideXZ(box);
        EXPECT_FLOAT_EQ(flat.y, 2.0f);
        EXPECT_LE(std::abs(flat.x - 10.0f), 2.0f);
        EXPECT_LE(std::abs(flat.z + 4.0f), 1.0f);
        const engine::Vec3 full = Qorv::PositionInsideXYZ(box);
        EXPECT_LE(std::abs(full.y - 2.0f), 3.0f);
        movedY = movedY || full.y != 2.0f;
    }
    EXPECT_TRUE(movedY);
}

// Records what the loader asks of each resource line.
std::vector<std::string> g_calls;

// CanUpgrade answers without recording, so the number of times the loader asks does not affect the
// expected call list.
class RecordingPack : public Qorv::ResourceUpgradePack {
  public:
    bool ready = true;
    bool CanUpgrade() const override { return ready; }
    void Upgrade() override { g_calls.push_back("upgrade " + gameObject().name()); }
    void Load(float gameResource) override {
        loaded = gameResource;
        g_calls.push_back("load " + gameObject().name());
    }
    void ForceUpgrade() override { g_calls.push_back("force " + gameObject().name()); }
    float loaded = -1.0f;
};

engine::Prefab PackPrefab(const std::string& name) {
    return engine::Prefab{name, [](engine::GameObject& root) { root.AddComponent<RecordingPack>(); }};
}

TEST(UpgradePackLoader, BuildsTheClampedLevelsLinesAndActsOnAllOfThem) {
    // The list outlives a single test, so it is emptied before the loader runs.
    g_calls.clear();
    testing_support::EngineFixture engine;
    Qorv::UpgradePacksDataHolder holder;
    holder.updateDatas = {
        {{{PackPrefab("Wood"), 1.0f, 2}}},
        {{{PackPrefab("Iron"), 5.0f, 3}, {PackPrefab("Gold"), 1.0f, 4}}},
    };
    // A data entry compares its own amount with its cost: Iron has 5 against 3 and passes, Gold
    // has 1 against 4 and does not.
    EXPECT_TRUE(holder.updateDatas[1].UpgradePacks[0].CanUpgrade());
    EXPECT_FALSE(holder.updateDatas[1].UpgradePacks[1].CanUpgrade());

    auto& parent = engine.scene().CreateObject("Lines");
    auto& loader = engine.scene().CreateObject("Loader").AddComponent<Qorv::UpgradePackLoader>();
    loader.parent = &parent;
    // Two levels exist, so index 7 is read as index 1, the Iron and Gold pair.
    loader.LoadUI(holder, 7);  // past the last level: the last one
    ASSERT_EQ(loader.loadUpgrades.size(), 2u);
    EXPECT_EQ(loader.upgradeDataHolder, &holder);
    EXPECT_EQ(loader.loadUpgrades[0]->Cost, 3);
    EXPECT_EQ(loader.loadUpgrades[1]->Cost, 4);
    EXPECT_EQ(parent.transform().childCount(), 2u);
    EXPECT_FLOAT_EQ(static_cast<RecordingPack*>(loader.loadUpgrades[0].Get())->loaded, 5.0f);

    // The loader asks the created lines, not the data: Gold's entry cannot pay, yet both recorders
    // say ready and the answer is true. A single line that is not ready turns it false.
    EXPECT_TRUE(loader.CanUpgrade());
    static_cast<RecordingPack*>(loader.loadUpgrades[1].Get())->ready = false;
    EXPECT_FALSE(loader.CanUpgrade());
    // Upgrade reaches both lines although CanUpgrade has just answered false, and each action
    // finishes all lines before the next action starts.
    loader.Upgrade();
    loader.CompleteResources();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"load Iron(Clone)", "load Gold(Clone)", "upgrade Iron(Clone)",
                                        "upgrade Gold(Clone)", "force Iron(Clone)", "force Gold(Clone)"}));
    EXPECT_TRUE(loader.IsReached());

    // The loader's list empties at once, but the child count is checked after a frame because the
    // objects leave the scene later than the list.
    loader.UnloadUI();
    EXPECT_TRUE(loader.loadUpgrades.empty());
    engine.Frames(1);
    EXPECT_EQ(parent.transform().childCount(), 0u);
}

}  // namespace
