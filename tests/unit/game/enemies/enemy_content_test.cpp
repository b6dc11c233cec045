// The shipped zombie content: every kind loads with its template, every kind a chapter's plans name
// exists, speeds sit in their bands, faults name file and place; and the level's walkable surface.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/ChapterData/ChapterLoader.h"
#include "game/ChapterData/LevelDefinition.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/LevelNavigation.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

// Opens the game's real content folder, so the tests that use it also fail when the data changes,
// not just the code.
engine::content::ContentRoot Shipped() {
    return engine::content::ContentRoot(HORDEWAY_CONTENT_DIR);
}

TEST(EnemyContentTest, ShippedKindsLoadWithTemplatesAndSpeedsInTheirBands) {
    auto content = Shipped();
    auto loaded = LoadEnemies(content);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const EnemyAssets& assets = *loaded.value();
    struct Band {
        const char* kind;
        float minSpeed;
        float maxSpeed;
    };
    // Both ends of a band count as inside, so a speed of 2.5 would pass for a walker and for a
    // brute alike.
    for (const Band& band :
         {Band{"walker", 2.5f, 3.5f}, Band{"runner", 5.0f, 6.0f}, Band{"brute", 1.5f, 2.5f}}) {
        const EnemyKind* kind = assets.FindKind(band.kind);
        // An ASSERT because the pointer is read right below; it leaves the whole test, so later
        // bands go unchecked.
        ASSERT_NE(kind, nullptr) << band.kind;
        EXPECT_GE(kind->speed, band.minSpeed) << band.kind;
        EXPECT_LE(kind->speed, band.maxSpeed) << band.kind;
        EXPECT_TRUE(static_cast<bool>(kind->data.enemy)) << band.kind << " has its template";
        // Compares addresses: Find must hand out the data inside the kind that FindKind returns,
        // not a copy of it.
        EXPECT_EQ(assets.Find(band.kind), &kind->data);
    }
    EXPECT_FALSE(assets.spawnAreas.empty());
    EXPECT_EQ(assets.Find("nobody"), nullptr);
}

TEST(EnemyContentTest, EveryKindTheChaptersNameExists) {
    auto content = Shipped();
    auto enemies = LoadEnemies(content);
    ASSERT_TRUE(enemies.ok()) << enemies.error();
    auto chapters = LoadChapters(content);
    ASSERT_TRUE(chapters.ok()) << chapters.error();
    // The indices go into the place given to the check, so an error points to its chapter and
    // wave, both counted from 0.
    for (size_t c = 0; c < chapters.value()->chapters.size(); ++c) {
        const LoadedChapterData& chapter = *chapters.value()->chapters[c];
        for (int w = 0; w < chapter.WaveCount(); ++w) {
            const auto checked =
                CheckSpawnPlanKinds(*enemies.value(), *chapter.GetSpawner(w),
                                    "chapter " + std::to_string(c) + " wave " + std::to_string(w));
            // An EXPECT, so one run reports the bad waves of every chapter instead of stopping at
            // the first.
            EXPECT_TRUE(checked.ok()) << checked.error();
        }
    }
}

TEST(EnemyContentTest, UnknownPlanKindsAreListedWithTheirPlace) {
    EnemyAssets assets;
    auto kind = std::make_unique<EnemyKind>();
    // A name is enough here: the check looks kinds up by name and this one has no template or
    // health set.
    kind->data.name = "walker";
    assets.kinds.push_back(std::move(kind));
    CrowdSpawnData plan;
    // The known kind comes first so that the unknown one sits at index 1, which proves that the
    // reported index is the entry's own and not a count of faults.
    plan.enemyPrefab = {"walker", "ghoul"};
    plan.SpcialEnemies = {{5.0f, "giant"}};
    const auto checked = CheckSpawnPlanKinds(assets, plan, "chapters/x.json /waves/0/spawnData");
    // Both faults are looked for in the same error text, so the check has to go on after the first
    // unknown kind.
    ASSERT_FALSE(checked.ok());
    EXPECT_NE(checked.error().find("/waves/0/spawnData/enemyPrefab/1: unknown zombie kind 'ghoul'"),
              std::string::npos);
    EXPECT_NE(checked.error().find("/SpcialEnemies/0/EnemyPrefab: unknown zombie kind 'giant'"),
              std::string::npos);
}

// A content folder with the shipped schema and an enemies file of our own.
class EnemyFileTest : public ::testing::Test {
  protected:
    engine::Result<std::unique_ptr<EnemyAssets>> Load(const std::string& text) {
        // Does nothing when the folder is already there, which matters because one test loads
        // several files in a row.
        std::filesystem::create_directories(dir.path() / "schemas");
        // Overwriting is asked for because copy_file would otherwise fail from the second Load on,
        // when the schema is already in place.
        std::filesystem::copy_file(
            std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas/enemies.schema.json",
            dir.path() / "schemas/enemies.schema.json", std::filesystem::copy_options::overwrite_existing);
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // written before LoadEnemies reads it.
        std::ofstream(dir.path() / "enemies.json") << text;
        engine::content::ContentRoot content(dir.path());
        return LoadEnemies(content);
    }
    static std::string Kind(const std::string& name, const std::string& extra = "") {
        // The extra text lands just before the closing brace, so it has to bring its own leading
        // comma, as in the bad movement case below.
        return R"({"name": ")" + name + R"(", "health": {"base": 10, "perWorld": 1, "perRound": 0.1},
            "damage": {"base": 1, "perWorld": 1, "perRound": 0.1}, "movement": "navMesh", "speed": 3,
            "attack": {"period": 1, "range": 2}, "body": {"radius": 0.4, "height": 1.8})" +
               extra + "}";
    }
    static std::string File(const std::string& kinds, const std::string& curve = "[[0, 0], [1, 1]]") {
        // Several kinds are passed as one string already joined by commas, and an empty string
        // gives an empty list, which is how the "no kinds" case is made.
        return R"({"$schema": "schemas/enemies.schema.json", "kinds": [)" + kinds +
               R"(], "crowdSpawner": {"popInCurve": )" + curve +
               R"(, "spawnAreas": [{"name": "a", "offset": [0, 0, 10], "size": [4, 1, 4]}]}})";
    }
    // A folder for each test, so files written by one cannot be read by another.
    testing_support::TempDir dir;
};

TEST_F(EnemyFileTest, FaultsNameTheFileAndPlace) {
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // Where a place is expected it is the later of two clashing entries: the second walker is
    // /kinds/1, and the curve key at 0.2 comes after 0.5 and is /crowdSpawner/popInCurve/1. The
    // other two cases only require the file's name.
    const Case cases[] = {
        {"duplicate name", File(Kind("walker") + "," + Kind("walker")), "/kinds/1/name"},
        {"curve out of order", File(Kind("walker"), "[[0.5, 0], [0.2, 1]]"), "/crowdSpawner/popInCurve/1"},
        {"bad movement", File(Kind("walker", R"(, "movement": "fly")")), "enemies.json"},
        {"no kinds", File(""), "enemies.json"},
    };
    for (const Case& c : cases) {
        auto loaded = Load(c.text);
        ASSERT_FALSE(loaded.ok()) << c.name;
        EXPECT_NE(loaded.error().find(c.expected), std::string::npos) << c.name << ": " << loaded.error();
    }
    // A sound file built by the same helpers must load, otherwise the faults above could come from
    // the helpers' text and not from the change in each case.
    auto good = Load(File(Kind("walker") + "," + Kind("brute")));
    ASSERT_TRUE(good.ok()) << good.error();
    EXPECT_EQ(good.value()->kinds.size(), 2u);
}

TEST(LevelNavigationTest, GroundIsWalkableExceptUnderBuildings) {
    testing_support::EngineFixture world;
    LevelDefinition level;
    // A slab 0.2 thick centred at -0.1 has its top face at y = 0, the height expected of the
    // sampled point.
    level.ground = {{0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, 0.0f};
    // The building is 10 wide and deep round the origin, so it covers -5 to 5 in x and z, well
    // inside the ground's -20 to 20.
    level.buildings.push_back({"block", {{0.0f, 0.0f, 0.0f}, {10.0f, 6.0f, 10.0f}, 0.0f}});
    auto baked = BakeLevelNavMesh(world.scene(), level);
    ASSERT_TRUE(baked.ok()) << baked.error();
    const auto& nav = world.scene().Service<engine::NavMeshWorld>();
    engine::NavMeshHit hit;
    ASSERT_TRUE(nav.SamplePosition({12.0f, 0.0f, 0.0f}, 0.5f, hit));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.3f) << "on the ground's top face";
    // The nearest walkable ground is at least 5 away, out of reach of a search radius of 1.
    EXPECT_FALSE(nav.SamplePosition({0.0f, 0.0f, 0.0f}, 1.0f, hit)) << "inside the building";
    engine::NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath({0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, 12.0f}, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete);
    // A straight path has only its start and its end as corners. The direct line from z = -12 to z
    // = 12 runs through the building, so at least one more is needed to get round it.
    EXPECT_GT(path.corners.size(), 2u) << "the way goes round the building";
}

}  // namespace
