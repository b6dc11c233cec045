// The shipped home and chapter-list content, and the faults their loaders name.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "game/EndScreen/EndScreenBuilder.h"
#include "game/_UI/Home/ChapterList.h"
#include "game/_UI/Home/HomeSetup.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"

#include "tests/support/TempDir.h"

namespace {

// Reads the real content directory, so an edit to the shipped pages can fail here without any code
// change. Each result is asserted ok before value() is used, and the page count before anything is
// indexed.
TEST(HomeContentTest, TheShippedHomeHasItsPagesWithHomeInTheMiddle) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto setup = LoadHomeSetup(content);
    ASSERT_TRUE(setup.ok()) << setup.error();
    const HomeSetup& home = setup.value();
    ASSERT_GE(home.pages.size(), 3u);
    EXPECT_EQ(home.pages[static_cast<size_t>(home.startPage)].kind, HomePageKind::Home);
    // Integer division picks the middle of an odd count: five pages give index 2.
    EXPECT_EQ(home.startPage, static_cast<int>(home.pages.size()) / 2);
    // The bot's button names are the shipped pages'.
    for (const char* name : {kShopBarButtonName, kUpgradesBarButtonName, kHomeBarButtonName,
                             kTalentsBarButtonName, kMilitaryBarButtonName}) {
        // Each name constant must match at least one page, since the flag stays set once a match
        // is found; pages beyond these five names are allowed.
        bool found = false;
        for (const HomePageSetup& page : home.pages) found = found || BarButtonName(page.name) == name;
        EXPECT_TRUE(found) << name;
    }
    for (const HomePageSetup& page : home.pages) {
        // The shop holds the vault and the challenges, the armory the weapon levels: open from the first visit.
        if (page.kind == HomePageKind::Shop || page.kind == HomePageKind::Upgrades) {
            EXPECT_EQ(page.button, BarButtonKind::Plain) << page.name;
        }
        // Rescues come from the first chapter on: the page that spends them is open from the start.
        if (page.kind == HomePageKind::MilitaryBase) EXPECT_LE(page.unlockRound, 0) << page.name;
    }
    // Only checks that the end-screen content loads from the same root; its values are not
    // examined.
    auto end = LoadEndScreenSetup(content);
    ASSERT_TRUE(end.ok()) << end.error();
}

// The chapters are loaded first because the list refers to them by pointer, so they must stay
// alive as long as the list is used.
TEST(HomeContentTest, TheShippedChapterListRepeatsListedChapters) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto chapters = LoadChapters(content);
    ASSERT_TRUE(chapters.ok()) << chapters.error();
    auto list = LoadChapterList(content, *chapters.value());
    ASSERT_TRUE(list.ok()) << list.error();
    EXPECT_EQ(list.value().chaptersData.size(), chapters.value()->chapters.size());
    // Looped chapters serve every index past the end of the list, so an empty loop would leave
    // nothing to play there.
    EXPECT_FALSE(list.value().loopedChaptersData.empty());
}

// Builds a small content root in a temporary directory, so each test can write its own index and
// look at one fault at a time.
class ChapterListFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "schemas");
        // The shipped schema is copied to the place that the index's "$schema" entry names,
        // relative to the temporary root.
        std::filesystem::copy_file(
            std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas/chapter_index.schema.json",
            dir.path() / "schemas/chapter_index.schema.json");
        std::filesystem::create_directories(dir.path() / "chapters");
        // Two blank chapters stand for a.json and b.json, in the index's order. Those files are
        // never written, so an entry can be matched only by its path and position.
        for (int i = 0; i < 2; ++i) assets.chapters.push_back(std::make_unique<LoadedChapterData>());
    }
    // The argument is pasted in as raw JSON and must bring its own brackets. Opening the file
    // truncates it, so a second call replaces the first index, and the temporary stream closes at
    // the end of the statement, before a loader reads the file.
    void WriteIndex(const std::string& looped) {
        std::ofstream(dir.path() / "chapters/index.json") << R"({
  "$schema": "schemas/chapter_index.schema.json",
  "chapters": ["chapters/a.json", "chapters/b.json"],
  "loopedChaptersData": )" << looped << R"(,
  "rewards": {"maxCoinReward": 1, "coinPerWorld": 1, "maxScrewsReward": 1, "screwsPerWorld": 1},
  "currentChapter": {"chapterIndex": 0, "skipAttamept": true},
  "gameplay": {"carColliderSize": [1, 1, 1], "carHitPoint": [0, 0, 0], "cameraOffset": [0, 0, 0],
    "cameraLookOffset": [0, 0, 0], "cameraFieldOfView": 50, "groundColor": [0, 0, 0, 1],
    "blockColor": [0, 0, 0, 1], "carColor": [0, 0, 0, 1]}
})";
    }
    testing_support::TempDir dir;
    ChapterAssets assets;
};

// The looped entries are in reverse order, so a loader that merely copied the chapter order would
// fail. Comparing pointers shows that the loaded chapters themselves are used, not copies.
TEST_F(ChapterListFaultsTest, LoopedEntriesMapOntoTheLoadedChapters) {
    WriteIndex(R"(["chapters/b.json", "chapters/a.json"])");
    engine::content::ContentRoot content(dir.path());
    auto list = LoadChapterList(content, assets);
    ASSERT_TRUE(list.ok()) << list.error();
    EXPECT_EQ(list.value().loopedChaptersData,
              (std::vector<ChapterData*>{assets.chapters[1].get(), assets.chapters[0].get()}));
}

TEST_F(ChapterListFaultsTest, FaultsNameTheFileAndTheEntry) {
    const struct {
        const char* looped;
        // The first case has a good entry 0 and an unlisted entry 1, so the message must give the
        // right position and not just the first one. The second case shows that an empty loop is
        // refused.
        const char* expected;
    } cases[] = {{R"(["chapters/b.json", "chapters/z.json"])", "/loopedChaptersData/1"},
                 {"[]", "loopedChaptersData"}};
    for (const auto& c : cases) {
        WriteIndex(c.looped);
        engine::content::ContentRoot content(dir.path());
        auto list = LoadChapterList(content, assets);
        ASSERT_FALSE(list.ok()) << c.looped;
        EXPECT_NE(list.error().find("chapters/index.json"), std::string::npos) << list.error();
        EXPECT_NE(list.error().find(c.expected), std::string::npos) << list.error();
    }
}

}  // namespace
