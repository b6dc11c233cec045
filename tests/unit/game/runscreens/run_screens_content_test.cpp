// The run screens' content: the shipped file loads, and faults are named by file and pointer, including
// format strings that lack the number they are meant to show.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "game/_UI/Gameplay/RunScreensSettings.h"

#include "tests/support/TempDir.h"

namespace {

// Loads the run screens' settings through a ContentRoot and checks the outcome, either usable
// values or an error that says where the fault lies. The first test reads the real content
// directory. The second takes the same JSON as its starting point, spoils one spot per case in a
// temporary content directory, and loads that instead. Its cases therefore depend on the exact
// wording of the shipped file.
TEST(RunScreensContentTest, ShippedContentLoads) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto settings = LoadRunScreens(content);
    // Stops here on failure, because the lines below read through the result and need it to hold
    // settings.
    ASSERT_TRUE(settings.ok()) << settings.error();
    EXPECT_EQ(settings->texts.roundFormat, "Round {0}/{1}");
    EXPECT_EQ(settings->texts.leaveQuestion, "Leave the run?");
    EXPECT_EQ(settings->texts.stay, "STAY");
    EXPECT_EQ(settings->texts.leave, "LEAVE");
    EXPECT_EQ(settings->texts.nextRoundFormat, "Round {0}");
    EXPECT_EQ(settings->Icon("icon_coin").sprite, "circle");
    EXPECT_EQ(settings->Icon("heart").sprite, "heart") << "unlisted names are atlas sprites";
    EXPECT_GE(settings->hud.pauseButton.size.x, 120.0f);
}

TEST(RunScreensContentTest, FaultsNameTheFileAndThePointer) {
    struct Case {
        const char* name;
        std::string from, to;
        std::string expected;
    };
    // Each `from` must occur word for word in the shipped JSON. The "missing" cases rename a key
    // instead of cutting it, so the file still parses and only the required name is absent.
    const Case cases[] = {
        {"round label without the wave count", "\"Round {0}/{1}\"", "\"Round {0}\"", "/texts/roundFormat"},
        {"percentage without its number", "\"{0:0}%\"", "\"%\"", "/texts/progressFormat"},
        {"colour not hex", "\"barFill\": \"#FFB833\"", "\"barFill\": \"gold\"", "/colors/barFill"},
        {"pause button too small to touch", "\"size\": [130, 130]", "\"size\": [60, 60]", "/hud/pauseButton"},
        {"text too small to read", "\"small\": 36", "\"small\": 20", "/fonts/small"},
        {"missing text", "\"continue\": \"CONTINUE\"", "\"unused\": \"CONTINUE\"", "continue"},
        {"missing leave question", "\"leaveQuestion\"", "\"unusedQuestion\"", "leaveQuestion"},
        {"missing first-run hint", "\"firstRunHint\"", "\"unusedHint\"", "firstRunHint"},
        {"cover's round label without the wave number", "\"Round {0}\"", "\"Round\"",
         "/texts/nextRoundFormat"},
    };
    std::ifstream shippedFile(std::string(HORDEWAY_CONTENT_DIR) + "/run_screens.json");
    const std::string shipped((std::istreambuf_iterator<char>(shippedFile)),
                              std::istreambuf_iterator<char>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        std::filesystem::create_directories(dir / "schemas");
        std::filesystem::copy_file(std::string(HORDEWAY_CONTENT_DIR) + "/schemas/run_screens.schema.json",
                                   dir / "schemas/run_screens.schema.json");
        std::string text = shipped;
        const auto at = text.find(c.from);
        // Guards against a stale case: if the shipped text was reworded, or could not be read and
        // is empty, nothing would be spoiled.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the loader opens it.
        std::ofstream(dir / "run_screens.json") << text;

        engine::content::ContentRoot content(dir.path());
        auto settings = LoadRunScreens(content);
        ASSERT_FALSE(settings.ok());
        EXPECT_NE(settings.error().find("run_screens.json"), std::string::npos) << settings.error();
        EXPECT_NE(settings.error().find(c.expected), std::string::npos) << settings.error();
    }
}

}  // namespace
