// "runner.json": the shipped file loads into the car's settings, and a faulty one says where it is wrong.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "game/Damageable/Car/RunnerHealthInstaller.h"

#include "tests/support/TempDir.h"

namespace {

// Loads the car's health settings through LoadRunnerHealthSettings, first from the shipped content
// folder and then from temporary folders holding one faulty file each. The shipped values are
// checked only for sane ranges, so they can be tuned without touching the test. Each faulty file
// must be refused with an error that names both the file and the place.
TEST(RunnerContentTest, ShippedSettingsLoad) {
    engine::content::ContentRoot root(HORDEWAY_CONTENT_DIR);
    auto settings = LoadRunnerHealthSettings(root);
    ASSERT_TRUE(settings.ok()) << settings.error();
    EXPECT_GT(settings.value().invincibilityDuration, 0.0f);
    EXPECT_GE(settings.value().reactChance, 0);
    EXPECT_LE(settings.value().reactChance, 100);
    EXPECT_EQ(settings.value().flashColors.Evaluate(1.0f), engine::Vec4(0.0f)) << "the flash ends neutral";
}

TEST(RunnerContentTest, FaultsNameTheFileAndThePlace) {
    struct Case {
        const char* body;
        const char* mentions;
    };
    // The faults are, in order: a chance of 150 where 100 is the most, a missing hitReaction
    // block, and colour stops that run backwards from 0.5 to 0.2, where the second stop, index 1,
    // gets the blame.
    const Case cases[] = {
        {R"("hitReaction": {"invincibilityDuration": 1, "knockBackRadius": 5},
            "clinging": {"positionChange": 0.1, "rotationChanged": 2, "reactChance": 150})",
         "/clinging/reactChance"},
        {R"("clinging": {"positionChange": 0.1, "rotationChanged": 2, "reactChance": 50})", "hitReaction"},
        {R"("hitReaction": {"invincibilityDuration": 1, "knockBackRadius": 5},
            "clinging": {"positionChange": 0.1, "rotationChanged": 2, "reactChance": 50},
            "hitFlash": {"seconds": 0.3, "colors": [{"at": 0.5, "color": "#FFFFFF"}, {"at": 0.2, "color": "#000000"}]})",
         "/hitFlash/colors/1/at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        testing_support::TempDir dir;
        std::filesystem::create_directories(dir / "schemas");
        // The written file refers to its schema by relative path, so the shipped schema is copied
        // to the same place beside it.
        std::filesystem::copy_file(
            std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas" / "runner.schema.json",
            dir / "schemas/runner.schema.json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it.
        std::ofstream(dir / kRunnerSettingsFile)
            << R"({"$schema": "schemas/runner.schema.json", )" << c.body << "}";
        engine::content::ContentRoot root(dir.path());
        auto settings = LoadRunnerHealthSettings(root);
        ASSERT_FALSE(settings.ok());
        EXPECT_NE(settings.error().find(kRunnerSettingsFile), std::string::npos) << settings.error();
        EXPECT_NE(settings.error().find(c.mentions), std::string::npos) << settings.error();
    }
}

}  // namespace
