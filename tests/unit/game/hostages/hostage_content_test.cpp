// The shipped hostage content against the chapters, and the faults the loader and the check name.
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "game/ChapterData/ChapterLoader.h"
#include "game/Hostages/HostageAssets.h"

#include "tests/support/TempDir.h"
#include "tests/unit/game/hostages/HostageFixtures.h"
#include "tests/unit/game/world/WorldFixtures.h"

namespace {

// Checks the shipped hostage kinds and the shipped chapters against each other, then feeds faulty
// data to the check and the loader to see that their errors name the fault. The first two tests
// read the real content directory, so a change to that content can make them fail; the last two
// build their own chapter or temporary folder. Each load is asserted to have succeeded before its
// value is used, or to have failed before its error is read.
TEST(HostageContentTest, ThreeKindsOrMoreEachWithItsOwnKeyLookAndChapter) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto hostages = LoadHostages(content);
    ASSERT_TRUE(hostages.ok()) << hostages.error();
    const HostageAssets& assets = *hostages.value();
    ASSERT_GE(assets.kinds.size(), 3u);
    // A set drops duplicates, so one as large as the list of kinds proves that no two kinds share
    // the value.
    std::set<std::string> keys;
    std::set<int> unlocks;
    std::set<std::string> shirts;
    for (size_t i = 0; i < assets.kinds.size(); ++i) {
        keys.insert(assets.kinds[i]->prefKey);
        unlocks.insert(assets.kinds[i]->unlockLevel);
        // Looks and kinds are parallel lists: entry i of one belongs to entry i of the other.
        const engine::Vec4 shirt = assets.looks[i].shirt;
        // The colour becomes a text key of three numbers with six decimals each, so shirts that
        // differ by less than that would count as the same.
        shirts.insert(std::to_string(shirt.x) + std::to_string(shirt.y) + std::to_string(shirt.z));
        EXPECT_GT(assets.kinds[i]->upgradeCost, 0) << i;
    }
    EXPECT_EQ(keys.size(), assets.kinds.size());
    EXPECT_EQ(shirts.size(), assets.kinds.size()) << "each kind looks its own";
    EXPECT_GE(unlocks.size(), 3u) << "kinds open as the chapters go on";
    // The set is sorted, so its first element is the lowest unlock chapter; it has to be 0 for a
    // kind to be available from the start.
    EXPECT_EQ(*unlocks.begin(), 0);
}

TEST(HostageContentTest, EveryChapterRescuesAndTheCarHasRoomForAllItsHostages) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto hostages = LoadHostages(content);
    auto chapters = LoadChapters(content);
    ASSERT_TRUE(hostages.ok()) << hostages.error();
    ASSERT_TRUE(chapters.ok()) << chapters.error();
    for (const auto& chapter : chapters.value()->chapters) {
        const std::string file = chapter->level->sourceFile;
        EXPECT_GE(chapter->TotalHostage(), 1) << file;
        // Asserted because the next line reads the first wave.
        ASSERT_FALSE(chapter->waveDatas.empty());
        EXPECT_GE(chapter->waveDatas[0].pathDefinition->HostagesCount(), 1) << file << ": a rescue in wave 1";
        auto checked = CheckChapterHostages(*hostages.value(), *chapter);
        EXPECT_TRUE(checked.ok()) << checked.error();
    }
}

TEST(HostageContentTest, AChapterWithMoreHostagesThanStandPointsIsRefused) {
    auto assets = hostage_test::MakeAssets(2);
    auto chapter = world_test::StraightChapter(2, 10.0f, 5.0f);
    // The chapter gets a level with a source file so that the refusal has a file to name.
    auto level = std::make_shared<LevelDefinition>();
    level->sourceFile = "chapters/crowded.json";
    chapter->level = level;
    auto withCages = [](int count) {
        auto definition = world_test::StraightPath("p", 10.0f, 5.0f);
        // One spawner whose list has an entry per hostage: the length of the list sets the number,
        // and 0.5 is merely the value repeated.
        definition->hostageSpawners = {
            {{0.0f, 0.0f, 0.0f}, std::vector<float>(static_cast<size_t>(count), 0.5f)}};
        return definition;
    };
    // One cage in each of two waves makes two hostages for two stand points, so a full car is
    // still accepted.
    chapter->waveDatas[0].pathDefinition = withCages(1);
    chapter->waveDatas[1].pathDefinition = withCages(1);
    EXPECT_TRUE(CheckChapterHostages(*assets, *chapter).ok()) << "two hostages, two places";
    // 1 + 2 = 3 hostages for two points. Neither wave exceeds two alone, so the refusal shows that
    // the check adds up all waves of the chapter.
    chapter->waveDatas[1].pathDefinition = withCages(2);
    auto refused = CheckChapterHostages(*assets, *chapter);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("chapters/crowded.json"), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find("3 hostages"), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find("2 stand points"), std::string::npos) << refused.error();
}

TEST(HostageContentTest, TheLoaderNamesRepeatedKeysAndAMissingStarterKind) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "schemas");
    // The hostage file written below names its schema by a relative path, and the content root is
    // the temporary folder, so the schema has to be there too.
    std::filesystem::copy_file(std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas/hostages.schema.json",
                               dir.path() / "schemas/hostages.schema.json");
    // The first case repeats a key, and the error points at the second entry, index 1 counted from
    // zero. The second has a single kind that opens at 2, which leaves none for progress 0.
    const struct {
        const char* kinds;
        const char* fault;
    } cases[] = {
        {R"([{"hostageName": "A", "prefKey": "K", "unlockLevel": 0, "upgradeCost": 1, "upgradeCostPerLevel": 1},
             {"hostageName": "B", "prefKey": "K", "unlockLevel": 1, "upgradeCost": 1, "upgradeCostPerLevel": 1}])",
         "/kinds/1/prefKey"},
        {R"([{"hostageName": "A", "prefKey": "K", "unlockLevel": 2, "upgradeCost": 1, "upgradeCostPerLevel": 1}])",
         "unlockLevel 0"},
    };
    for (const auto& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the loader reads it. Opening it again for the next case replaces the old
        // text.
        std::ofstream(dir.path() / "hostages.json")
            << R"({"$schema": "schemas/hostages.schema.json", "kinds": )" << c.kinds
            << R"(, "holder": {"rescueDuration": 3, "stationSize": [6, 3, 6], "cageSize": [2, 2, 2],
                   "explosiveDistance": 2}, "rider": {"moveSpeed": 1, "turnSpeed": 1, "attackTurnSpeed": 1,
                   "range": 10}, "standPoints": [[0, 1, 0]]})";
        engine::content::ContentRoot content(dir.path());
        auto loaded = LoadHostages(content);
        ASSERT_FALSE(loaded.ok()) << c.fault;
        EXPECT_NE(loaded.error().find(kHostagesFile), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(c.fault), std::string::npos) << loaded.error();
    }
}

}  // namespace
