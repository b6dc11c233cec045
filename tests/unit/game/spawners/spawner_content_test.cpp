// The shipped chapters and zombie kinds with what stands along the paths, and the authoring faults that
// must stop the game at load (naming the file and the JSON pointer) instead of failing mid-run.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentRoot.h"
#include "game/ChapterData/ChapterLoader.h"
#include "game/ChapterData/LoadedChapterData.h"
#include "game/Damageable/Enemies/EnemyAssets.h"

#include "tests/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The test loads the zombie kinds once and holds all five chapters against them. The counts for
// groups, obstacles, explosives and streams are summed over a chapter's waves, so content may move
// between waves without breaking the test.
TEST(SpawnerContentTest, ShippedChaptersCarryTheirLevelContentAndNameOnlyKnownKinds) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto enemies = LoadEnemies(content);
    ASSERT_TRUE(enemies.ok()) << enemies.error();
    const EnemyKind* boss = enemies.value()->FindKind("boss");
    const EnemyKind* decor = enemies.value()->FindKind("decor");
    // Both pointers are dereferenced below, so a missing kind has to end the test here.
    ASSERT_TRUE(boss && decor);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_TRUE(decor->isDecor);
    EXPECT_NE(boss->shape, decor->shape);
    EXPECT_GT(enemies.value()->FindKind("brute")->headDamageBoost, 0.0f) << "the brute's weak spot";

    // A player meets chapter c with progress c, so its zombies are the kind's growth by progress times
    // the chapter's multiplier: that product, not the multiplier alone, has to grow.
    const EnemyData& walker = enemies.value()->FindKind("walker")->data;
    // Starting from zero lets chapter 0 pass with any positive health. Each later chapter must
    // then beat the one before it strictly, so two chapters with equal walker health fail.
    float lastWalkerHealth = 0.0f;
    for (int c = 0; c < 5; ++c) {
        const std::string file = "chapters/chapter_" + std::to_string(c) + ".json";
        SCOPED_TRACE(file);
        auto chapter = LoadChapter(content, file);
        // This ends the whole test, not just one turn of the loop, because the chapter's value is
        // dereferenced next.
        ASSERT_TRUE(chapter.ok()) << chapter.error();
        const LoadedChapterData& data = *chapter.value();
        // LoadChapter is not given the loaded kinds, so the names a chapter uses are matched
        // against them in this separate step.
        auto kinds = CheckChapterZombieKinds(*enemies.value(), data);
        EXPECT_TRUE(kinds.ok()) << kinds.error();
        EXPECT_GE(data.WaveCount(), 4);
        EXPECT_LE(data.WaveCount(), 6);
        const float walkerHealth = walker.CalculateHealth(0, data.multiplier, c);
        EXPECT_GT(walkerHealth, lastWalkerHealth) << "each chapter is harder than the one before";
        lastWalkerHealth = walkerHealth;
        int groups = 0, obstacles = 0, explosives = 0, streams = 0, houses = 0;
        for (const WaveData& wave : data.waveDatas) {
            groups += static_cast<int>(wave.pathDefinition->areaGroups.size());
            obstacles += static_cast<int>(wave.pathDefinition->obstacles.size());
            explosives += wave.pathDefinition->explosiveCount;
            streams += static_cast<int>(wave.pathDefinition->triggerSpawners.size());
        }
        // Only buildings that carry a release count; the others may stand in any number.
        for (const BuildingDefinition& building : data.level->buildings) houses += building.release ? 1 : 0;
        EXPECT_GE(groups, 1);
        EXPECT_EQ(obstacles, 1);
        EXPECT_GT(explosives, 0);
        EXPECT_GE(streams, 1);
        EXPECT_EQ(houses, 1);
        // Only the last wave is searched, and the boss may be any entry in its list of special
        // enemies.
        bool bossAtTheEnd = false;
        for (const SpesialEnemy& special : data.waveDatas.back().spawnData.SpcialEnemies)
            bossAtTheEnd |= special.EnemyPrefab == "boss";
        EXPECT_TRUE(bossAtTheEnd);
    }
}

// A copy of the shipped content whose chapter 0 a case edits.
class BrokenChapterTest : public ::testing::Test {
  protected:
    // The edits go to a copy in the test's own directory, so the shipped files stay as they are.
    // The unedited JSON is read once and kept as the starting point for every case.
    BrokenChapterTest() {
        fs::copy(HORDEWAY_CONTENT_DIR, dir.path() / "content", fs::copy_options::recursive);
        std::ifstream in(File());
        original = json::parse(in);
    }
    fs::path File() const { return dir.path() / "content/chapters/chapter_0.json"; }
    // Returns the error text of the first step that fails, or an empty string when the chapter
    // loads and its kinds are known. Each call edits a fresh copy of the original, so one case's
    // fault never carries over into the next.
    std::string LoadWith(const std::function<void(json&)>& edit) {
        json broken = original;
        edit(broken);
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the loader opens it.
        std::ofstream(File()) << broken.dump(1);
        engine::content::ContentRoot content(dir.path() / "content");
        auto enemies = LoadEnemies(content);
        EXPECT_TRUE(enemies.ok()) << enemies.error();
        auto chapter = LoadChapter(content, "chapters/chapter_0.json");
        // A chapter that fails to load has no value to check, so its error is returned before the
        // kinds are looked at.
        if (!chapter) return chapter.error();
        auto kinds = CheckChapterZombieKinds(*enemies.value(), *chapter.value());
        return kinds ? std::string() : kinds.error();
    }
    testing_support::TempDir dir;
    json original;
};

TEST_F(BrokenChapterTest, FatalAuthoringFaultsNameTheFileAndThePointer) {
    // The pointer field is text to find anywhere in the message. Some cases add the wording that
    // follows the pointer, and one looks only for the quoted key.
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* pointer;
    };
    const Case cases[] = {
        {"a dormant group without kinds",
         [](json& j) { j["waves"][0]["path"]["areaGroups"][0]["enemyPrefab"] = json::array(); },
         "/waves/0/path/areaGroups/0/enemyPrefab"},
        {"sleepers without a spawn area",
         [](json& j) { j["waves"][0]["path"]["singleSpawners"][0]["spawnAreas"] = json::array(); },
         "/waves/0/path/singleSpawners/0/spawnAreas"},
        {"a path stream nothing lets out",
         [](json& j) { j["waves"][1]["path"]["triggerSpawners"][0].erase("releaseAt"); },
         "/waves/1/path/triggerSpawners/0"},
        {"a stream of an unknown kind",
         [](json& j) {
             // The known kind comes first, so the error has to point at index 1 and not merely at
             // the list.
             j["waves"][1]["path"]["triggerSpawners"][0]["enemyPrefab"] = {"walker", "ghoul"};
         },
         "/waves/1/path/triggerSpawners/0/enemyPrefab/1: unknown zombie kind 'ghoul'"},
        {"a house whose release names an unknown kind",
         [](json& j) {
             // The releasing house is found by its release key, not by a fixed index, which is why
             // the expected text starts at /release and leaves out the building's number.
             for (json& b : j["level"]["buildings"])
                 if (b.contains("release")) b["release"]["stream"]["enemyPrefab"] = {"giant"};
         },
         "/release/stream/enemyPrefab/0: unknown zombie kind 'giant'"},
        {"a releasing house without health",
         [](json& j) {
             for (json& b : j["level"]["buildings"])
                 if (b.contains("release")) b.erase("health");
         },
         "'health'"},
        {"a stream of no zombies",
         [](json& j) { j["waves"][1]["path"]["triggerSpawners"][0]["spawnCount"] = 0; },
         "/waves/1/path/triggerSpawners/0/spawnCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = LoadWith(c.edit);
        // An empty string means the fault went unnoticed; the cases after it are then not run.
        ASSERT_FALSE(error.empty());
        EXPECT_NE(error.find("chapter_0.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.pointer), std::string::npos) << error;
    }
    // This is the control: copying, parsing and rewriting the file cause no error by themselves,
    // so the errors above come from the edits.
    EXPECT_EQ(LoadWith([](json&) {}), "") << "the unedited copy loads";
}

}  // namespace
