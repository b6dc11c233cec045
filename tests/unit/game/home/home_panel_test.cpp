// The home page: the last run applied once, browsing into locked and looped chapters, and Play.
#include <algorithm>

#include <climits>

#include "game/Fernwick/GameResources/StoredRanges.h"
#include "game/_UI/Home/ChapterPicture.h"
#include "game/_UI/Transitions/LoadingPanel.h"

#include "tests/unit/game/home/HomeFixture.h"

namespace home_test {
namespace {

using HomePanelTest = HomeFixture;

// Progress 2 with chapter index 2 won is a win at the furthest chapter, so it becomes 3. Labels
// count from one, so index 3 reads "CHAPTER 4". The second load must find the result already used,
// or each visit home would unlock another chapter.
TEST_F(HomePanelTest, AVictoryRaisesTheProgressOnceNotOnEveryHomeLoad) {
    SaveProgress(2);
    current.chapterIndex = 2;
    current.skipAttamept = false;
    current.isVictory = true;
    OpenHome();
    EXPECT_EQ(Fernwick::Cash::Value(), 3);
    EXPECT_EQ(Text(kChapterLabelName), "CHAPTER 4");
    EXPECT_TRUE(current.skipAttamept) << "the result is used up";
    EXPECT_FALSE(current.isVictory);

    OpenHome();  // the home scene starts again with no new run in between
    EXPECT_EQ(Fernwick::Cash::Value(), 3);
    EXPECT_EQ(Text(kChapterLabelName), "CHAPTER 4");
}

// Only the furthest chapter reached unlocks the next: a replayed chapter was beaten already.
TEST_F(HomePanelTest, AVictoryMovesTheProgressOnlyFromTheFurthestChapter) {
    struct Case {
        int progress;
        int chapterWon;
        int progressAfter;
    };
    // The first two cases win the chapter whose index equals the progress and gain one; the last
    // two replay a lower index and gain nothing.
    for (const Case c : {Case{0, 0, 1}, Case{3, 3, 4}, Case{3, 0, 3}, Case{3, 2, 3}}) {
        // Progress and result are written afresh for each case, since the load before changed the
        // store and used up the result.
        SaveProgress(c.progress);
        current.chapterIndex = c.chapterWon;
        current.skipAttamept = false;
        current.isVictory = true;
        OpenHome();
        EXPECT_EQ(Fernwick::Cash::Value(), c.progressAfter)
            << "progress " << c.progress << ", won chapter " << c.chapterWon;
        EXPECT_TRUE(current.skipAttamept) << "the result is used up either way";
    }
}

TEST_F(HomePanelTest, ADefeatOrNoResultLeavesTheProgress) {
    struct Case {
        bool skip;
        bool victory;
    };
    // In order: a defeat not yet applied, a victory flag left on a result already used, and no
    // result at all. The middle case shows that the skip flag wins over the victory flag.
    for (const Case c : {Case{false, false}, Case{true, true}, Case{true, false}}) {
        SaveProgress(1);
        current.skipAttamept = c.skip;
        current.isVictory = c.victory;
        OpenHome();
        EXPECT_EQ(Fernwick::Cash::Value(), 1) << "skip " << c.skip << " victory " << c.victory;
        EXPECT_EQ(Text(kChapterLabelName), "CHAPTER 2");
    }
}

// Nothing is saved, so progress reads 0 and the preview opens on index 0. The rewards are the bare
// base amounts, with no per-chapter step added.
TEST_F(HomePanelTest, AFreshProfileShowsTheFirstChapterOpenWithItsFullReward) {
    OpenHome();
    EXPECT_EQ(Text(kChapterLabelName), "CHAPTER 1");
    EXPECT_FALSE(Active(kPreviousChapterButtonName)) << "no way back from the first chapter";
    EXPECT_TRUE(Active(kNextChapterButtonName));
    EXPECT_FALSE(Active(kLockedChapterName));
    EXPECT_EQ(Text(kCoinRewardLabelName), "120");
    EXPECT_EQ(Text(kStarRewardLabelName), "6");
    EXPECT_EQ(Home().playButton->color, home.looks.playActive.color);
    EXPECT_EQ(Home().worldIcon->color, engine::ui::Color::White());
    EXPECT_EQ(Home().worldIcon->picture(), "a");
}

// With progress 0, index 1 is the first locked chapter and also the last one that can be
// previewed.
TEST_F(HomePanelTest, BrowsingAheadShowsLockedChaptersGreyWithoutRewardsAndPlayRefuses) {
    OpenHome();
    Click(kNextChapterButtonName);
    EXPECT_EQ(Text(kChapterLabelName), "CHAPTER 2");
    EXPECT_TRUE(Active(kPreviousChapterButtonName));
    EXPECT_TRUE(Active(kLockedChapterName));
    EXPECT_EQ(Text(kCoinRewardLabelName), "???");
    EXPECT_EQ(Text(kStarRewardLabelName), "???");
    EXPECT_EQ(Home().worldIcon->color, home.looks.lockedTint);
    EXPECT_EQ(Home().playButton->color, home.looks.playInactive.color);
    // One locked chapter shows what comes next; the browser ends there instead of running on.
    EXPECT_FALSE(Active(kNextChapterButtonName));
    // Calls the method directly because the button is hidden: the limit has to hold in the method
    // itself, not just in what can be clicked.
    Home().ChangePreviewIndex(1);
    EXPECT_EQ(Home().previewIndex(), 1);
    EXPECT_EQ(Text(kChapterLabelName), "CHAPTER 2");

    Click(kPlayButtonName);
    // The toast is compared as raw text, so the colour markup is part of the expected string.
    EXPECT_EQ(Toast(), "Not <color=red>Reached</color>");
    EXPECT_EQ(current.chapterData, nullptr) << "a refused Play chooses nothing";
    EXPECT_FALSE(LoadingPanel::Instance()->IsLoading());

    // Back on index 0 the previous button hides again, and the direct call that follows checks the
    // lower limit in the same way.
    Click(kPreviousChapterButtonName);
    EXPECT_FALSE(Active(kPreviousChapterButtonName));
    Home().ChangePreviewIndex(-1);  // never below the first chapter
    EXPECT_EQ(Home().previewIndex(), 0);
    EXPECT_EQ(Text(kChapterLabelName), "CHAPTER 1");
}

TEST_F(HomePanelTest, ChaptersPastTheListComeFromTheLoopedList) {
    OpenHome();
    HomePanel& page = Home();
    // Three chapters a, b, c; looped b, c. The first index past the list takes looped entry 1.
    const struct {
        int index;
        const char* icon;
    } cases[] = {{0, "a"}, {2, "c"}, {3, "c"}, {4, "b"}, {5, "c"}, {6, "b"}, {40, "b"}, {41, "c"}};
    for (const auto& c : cases) EXPECT_EQ(page.GetWorld(c.index).worldIcon, c.icon) << "index " << c.index;

    // With a single looped chapter the remainder is always 0, so every index past the list gives
    // that chapter. The page's own copy of the list is changed here, after the scene was built.
    page.loopedChaptersData = {list.chaptersData[0]};
    EXPECT_EQ(page.GetWorld(3).worldIcon, "a");
    EXPECT_EQ(page.GetWorld(9).worldIcon, "a");
}

// Progress 4 opens the preview on index 4, so one step back previews index 3, which is reached and
// also past the three listed chapters.
TEST_F(HomePanelTest, PlayOnAReachedChapterChoosesItAndLoadsTheRun) {
    SaveProgress(4);  // past the three listed: a looped chapter
    OpenHome();
    EXPECT_EQ(Text(kChapterLabelName), "CHAPTER 5");
    // Rewards grow with the chapter index: 120 + 30 x 4 coins, 6 + 4 stars.
    EXPECT_EQ(Text(kCoinRewardLabelName), "240");
    EXPECT_EQ(Text(kStarRewardLabelName), "10");

    EXPECT_TRUE(Active(kNextChapterButtonName)) << "the chapter after the furthest reached is in view";
    Click(kPreviousChapterButtonName);  // replaying an earlier chapter is allowed
    Click(kPlayButtonName);
    // The run record keeps the real index 3, not the looped position, while the chapter pointer
    // comes from the looped list.
    EXPECT_EQ(current.chapterIndex, 3);
    EXPECT_EQ(current.chapterData, list.chaptersData[2]) << "index 3 is looped entry 1, chapter c";
    // Ninety frames let the load that Play started finish before the scene name is read.
    Seconds(1.5f);
    EXPECT_EQ(engine.scene().name(), "Gameplay");
}

// A damaged or hand-edited save: below zero would lock the first chapter and Play for ever, at the top
// the next victory would overflow.
TEST_F(HomePanelTest, ASavedProgressOutOfRangeNeitherLocksThePlayerOutNorOverflows) {
    struct Case {
        int stored;
        bool victory;
        int progress;  // Cash.Value once home
        const char* chapter;
        const char* cleared;
    };
    // Negative values read as 0, so a win of chapter 0 takes INT_MIN to 1 and "CHAPTER 2". INT_MAX
    // is first cut to the limit of 1000000 and the win then adds one, giving 1000001 cleared and a
    // label one higher.
    const Case cases[] = {
        {-5, false, 0, "CHAPTER 1", "CLEARED 0"},
        {-1, false, 0, "CHAPTER 1", "CLEARED 0"},
        {INT_MIN, false, 0, "CHAPTER 1", "CLEARED 0"},
        {INT_MIN, true, 1, "CHAPTER 2", "CLEARED 1"},
        {INT_MAX, true, stored_range::kMaxChapterProgress + 1, "CHAPTER 1000002", "CLEARED 1000001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveProgress(c.stored);
        // The two flags are set as opposites: a case either has a fresh victory or nothing to
        // apply.
        current.skipAttamept = !c.victory;
        current.isVictory = c.victory;
        // The victory is of the furthest chapter reached, as the stored value reads once in range.
        current.chapterIndex = std::clamp(c.stored, 0, stored_range::kMaxChapterProgress);
        OpenHome();
        EXPECT_EQ(Fernwick::Cash::Value(), c.progress);
        EXPECT_EQ(Text(kChapterLabelName), c.chapter);
        EXPECT_EQ(Text("Progress"), c.cleared);
        // The chapter on show must be open in every case, which is what keeps Play usable after a
        // bad save.
        EXPECT_FALSE(Active(kLockedChapterName));
        EXPECT_EQ(Home().playButton->color, home.looks.playActive.color);
    }
}

TEST_F(HomePanelTest, EveryChapterGetsItsOwnPicture) {
    const std::vector<PicturePalette> palettes = {{"a",
                                                   {0.1f, 0.2f, 0.5f, 1},
                                                   {0.9f, 0.6f, 0.4f, 1},
                                                   {1, 1, 0.8f, 1},
                                                   {0.4f, 0.4f, 0.5f, 1},
                                                   {0.2f, 0.2f, 0.3f, 1},
                                                   {1, 0.8f, 0.5f, 1},
                                                   {0.1f, 0.1f, 0.1f, 1}},
                                                  {"",
                                                   {0.5f, 0.1f, 0.1f, 1},
                                                   {0.9f, 0.3f, 0.2f, 1},
                                                   {1, 0.8f, 0.6f, 1},
                                                   {0.4f, 0.2f, 0.2f, 1},
                                                   {0.2f, 0.1f, 0.1f, 1},
                                                   {1, 0.7f, 0.3f, 1},
                                                   {0.1f, 0.05f, 0.05f, 1}}};
    // Comparing addresses shows that the palette entry itself is returned. The reference is
    // therefore good only while the vector lives and is not resized.
    EXPECT_EQ(&ChapterPicture::PaletteFor(palettes, "a"), &palettes[0]);
    EXPECT_EQ(&ChapterPicture::PaletteFor(palettes, "zzz"), &palettes[1]) << "unknown names take a fallback";

    // Both the palette and the seed come from the icon name, so the name alone decides the whole
    // picture.
    auto paint = [&](const std::string& icon) {
        return ChapterPicture::Paint(ChapterPicture::PaletteFor(palettes, icon), ChapterPicture::Seed(icon),
                                     ChapterPicture::kWidth, ChapterPicture::kHeight);
    };
    EXPECT_EQ(paint("b"), paint("b")) << "the same chapter paints the same picture";
    // Neither b nor c has a palette of its own, so both get the second one and only the seed can
    // make them differ.
    EXPECT_NE(paint("b"), paint("c")) << "same palette, other skyline";
    EXPECT_NE(paint("a"), paint("b"));
    // Four values per pixel. The size_t comes first so that the whole product is worked out in
    // that type.
    EXPECT_EQ(paint("a").size(), size_t{ChapterPicture::kWidth} * ChapterPicture::kHeight * 4);
}

}  // namespace
}  // namespace home_test
