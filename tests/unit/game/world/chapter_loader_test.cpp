// Chapters from content: the shipped chapter list and its first chapter, and bad chapter files, which
// fail with a message naming the file and the place, with nothing half-loaded.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "game/ChapterData/ChapterLoader.h"

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs against the real content folder, so an edit to the shipped chapters can fail this test as
// well as a change to the loader.
TEST(ChapterLoaderTest, ShippedChaptersLoadWithTheirWavesAndRewards) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto loaded = LoadChapters(content);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    ChapterAssets& assets = *loaded.value();
    ASSERT_FALSE(assets.chapters.empty());
    // Compares addresses: the current chapter must be the very object held in the list, not an
    // equal copy.
    EXPECT_EQ(assets.currentChapterData->chapterData, assets.chapters[0].get());
    EXPECT_TRUE(assets.currentChapterData->skipAttamept);
    EXPECT_GT(assets.rewardCalculator->maxCoinReward, 0.0f);

    const LoadedChapterData& first = *assets.chapters[0];
    EXPECT_GE(first.WaveCount(), 3);
    ASSERT_TRUE(first.level);
    EXPECT_FALSE(first.level->buildings.empty());
    for (int i = 0; i < first.WaveCount(); ++i) {
        const WaveData& wave = first.waveDatas[static_cast<size_t>(i)];
        ASSERT_TRUE(wave.pathDefinition);
        // Two anchors would describe a single straight line, so a third is the least that can bend
        // the path.
        EXPECT_GE(wave.pathDefinition->anchors.size(), 3u) << "a wave drives a curve, not a single line";
        // The getter's result is dereferenced first, and the template it refers to is then tested
        // for being set.
        EXPECT_TRUE(static_cast<bool>(*first.GetPath(i)));
        EXPECT_TRUE(static_cast<bool>(*first.GetCameraAngel(i)));
        EXPECT_FALSE(first.GetSpawner(i)->enemyPrefab.empty());
    }
    // Consecutive segments join: a wave starts where the last one ended.
    for (size_t i = 1; i < first.waveDatas.size(); ++i) {
        // The comparison is exact, with no tolerance, so joined waves must carry the same numbers
        // in the content for the shared point.
        EXPECT_EQ(first.waveDatas[i - 1].pathDefinition->anchors.back(),
                  first.waveDatas[i].pathDefinition->anchors.front());
    }
}

// A content folder holding the chapter schemas, a one-chapter index and a chapter file.
class BadChapterTest : public ::testing::Test {
  protected:
    // The shipped schemas are copied in, so fixture chapters are held to the same rules as real
    // ones. The folders come first because neither `copy_file` nor an output stream creates
    // missing directories.
    BadChapterTest() {
        fs::create_directories(dir.path() / "schemas");
        fs::create_directories(dir.path() / "chapters");
        for (const char* schema : {"chapter.schema.json", "chapter_index.schema.json"}) {
            fs::copy_file(fs::path(HORDEWAY_CONTENT_DIR) / "schemas" / schema,
                          dir.path() / "schemas" / schema);
        }
    }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the loader opens the file.
        std::ofstream(dir.path() / relative) << text;
    }
    // Only the starting chapter varies. The list holds one chapter, so 0 is the one index that
    // fits it.
    static std::string Index(int chapterIndex) {
        return R"({"$schema": "schemas/chapter_index.schema.json", "chapters": ["chapters/c.json"],
            "loopedChaptersData": ["chapters/c.json"],
            "rewards": {"maxCoinReward": 1, "coinPerWorld": 1, "maxScrewsReward": 1, "screwsPerWorld": 1},
            "currentChapter": {"chapterIndex": )" +
               std::to_string(chapterIndex) + R"(, "skipAttamept": true},
            "gameplay": {"carColliderSize": [2, 1, 4], "carHitPoint": [0, 1, 0], "cameraOffset": [0, 12, -10],
              "cameraLookOffset": [0, 0, 4], "cameraFieldOfView": 50, "groundColor": [0, 0, 0, 1],
              "blockColor": [0, 0, 0, 1], "carColor": [0, 0, 0, 1]}})";
    }
    // Both arguments are raw JSON pasted in unquoted, an object for the path and an array for the
    // angles. There is a single wave, which is why the expected error places begin with /waves/0.
    static std::string Chapter(const std::string& path, const std::string& angles) {
        return R"({"$schema": "schemas/chapter.schema.json", "name": "c", "worldIcon": "i", "multiplier": 1,
            "level": {"ground": {"center": [0, 0, 0], "size": [10, 1, 10]}, "buildings": [], "spawnAreas": []},
            "waves": [{"path": )" +
               path + R"(, "cameraAngles": )" + angles + R"(,
              "spawnData": {"maxSpawnCount": 1, "rateFullDuration": 1, "startSpawnRate": 1, "minSpawnRate": 1,
                "restDuration": 1, "interval": 1, "maxCount": 1, "enemyPrefab": ["walker"]}}]})";
    }

    testing_support::TempDir dir;
};

// One row of the table: the pieces that go into the two files, and the strings that must all
// appear in the error. `name` becomes part of the test's name, so it has to be unique and free of
// spaces and punctuation.
struct BadCase {
    const char* name;
    int chapterIndex;
    std::string path;
    std::string angles;
    std::vector<std::string> mentions;
};

// The valid halves of a chapter. Each bad case replaces one of them or changes the index, so its
// failure can be traced to a single broken rule.
const std::string kGoodPath = R"({"name": "p", "speed": 5, "anchors": [[0, 0, 0], [0, 0, 10]]})";
const std::string kGoodAngles = R"([{"triggerTime": 0, "offset": [0, 1, 2]}])";

class BadChapterCases : public BadChapterTest, public ::testing::WithParamInterface<BadCase> {};

// Five control points fall between the valid counts of 4 (3 × 1 + 1) and 7 (3 × 2 + 1). In the
// camera case the mark at 0.2 follows one at 0.5, so the error names entry 1, the one that breaks
// the order. Starting chapter 1 is out of range in a list of one, so that error names the index
// file and not the chapter.
INSTANTIATE_TEST_SUITE_P(
    Files, BadChapterCases,
    ::testing::Values(
        BadCase{"OneAnchor",
                0,
                R"({"name": "p", "speed": 5, "anchors": [[0, 0, 0]]})",
                kGoodAngles,
                {"chapters/c.json", "/waves/0/path/anchors"}},
        BadCase{"ControlPointsNotThreeNPlusOne",
                0,
                R"({"name": "p", "speed": 5, "anchors": [[0, 0, 0], [0, 0, 1]],
                    "controlPoints": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3], [0, 0, 4]]})",
                kGoodAngles,
                {"chapters/c.json", "/waves/0/path"}},
        BadCase{"ZeroSpeed",
                0,
                R"({"name": "p", "speed": 0, "anchors": [[0, 0, 0], [0, 0, 10]]})",
                kGoodAngles,
                {"chapters/c.json", "/waves/0/path/speed"}},
        BadCase{"CameraMarksOutOfOrder",
                0,
                kGoodPath,
                R"([{"triggerTime": 0.5, "offset": [0, 1, 2]}, {"triggerTime": 0.2, "offset": [0, 1, 2]}])",
                {"chapters/c.json", "/waves/0/cameraAngles/1/triggerTime"}},
        BadCase{"StartingChapterNotListed",
                1,
                kGoodPath,
                kGoodAngles,
                {"chapters/index.json", "/currentChapter/chapterIndex"}}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST_P(BadChapterCases, FailNamingTheFileAndThePlace) {
    Write("chapters/index.json", Index(GetParam().chapterIndex));
    Write("chapters/c.json", Chapter(GetParam().path, GetParam().angles));
    engine::content::ContentRoot content(dir.path());
    auto loaded = LoadChapters(content);
    // Stops here if the load succeeded, since the error text is only worth reading after a
    // failure.
    ASSERT_FALSE(loaded.ok());
    for (const std::string& mention : GetParam().mentions) {
        // Searches for each string separately, so the wording around the file name and the place
        // can change without breaking the test.
        EXPECT_NE(loaded.error().find(mention), std::string::npos) << loaded.error();
    }
}

TEST_F(BadChapterTest, AMissingChapterFileIsNamed) {
    // The index is valid and lists chapters/c.json, but that file is never written, so the failure
    // can only come from opening the chapter.
    Write("chapters/index.json", Index(0));
    engine::content::ContentRoot content(dir.path());
    auto loaded = LoadChapters(content);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("c.json"), std::string::npos) << loaded.error();
}

// The control for the bad cases: the same fixture with both valid halves and index 0 must load. If
// it did not, those cases could be failing for a reason other than the one they name.
TEST_F(BadChapterTest, AGoodFixtureChapterLoads) {
    Write("chapters/index.json", Index(0));
    Write("chapters/c.json", Chapter(kGoodPath, kGoodAngles));
    engine::content::ContentRoot content(dir.path());
    auto loaded = LoadChapters(content);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value()->chapters.at(0)->WaveCount(), 1);
}

}  // namespace
