// The progression content: the shipped file loads with a drone in chapter 0, and authoring faults are
// reported by file and pointer.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentRoot.h"
#include "game/InGameResource/Progression.h"

#include "tests/support/TempDir.h"

namespace {

// Parses the file again on each call, so each fault case gets a fresh copy to alter. A file that
// can't be opened or parsed makes nlohmann throw here, before any expectation is checked.
nlohmann::json Shipped() {
    std::ifstream in(std::filesystem::path(HORDEWAY_CONTENT_DIR) / kProgressionFile);
    return nlohmann::json::parse(in);
}

TEST(ProgressionContentTest, TheShippedFileLoads) {
    engine::content::ContentRoot root(HORDEWAY_CONTENT_DIR);
    auto loaded = LoadProgression(root);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_FALSE(loaded->gunUnlockPoints.empty());
    const ChapterDroneSpawns* first = loaded->DroneSpawnsFor(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->spawnLevels.empty()) << "chapter 0 has a level-up drone";
    EXPECT_EQ(loaded->DroneSpawnsFor(99), nullptr);
    EXPECT_GE(loaded->menus.layout.buttonSize.y, 120.0f);
}

// One fault: value replaces whatever pointer addresses in the shipped document, and expected is
// text that the error must contain. ChapterTwice asks for the whole pointer, the others only for
// its last key.
struct FaultCase {
    const char* name;
    const char* pointer;
    nlohmann::json value;
    const char* expected;
};

class ProgressionFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ProgressionFaultTest, NamesTheFileAndThePointer) {
    const FaultCase& c = GetParam();
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "schemas");
    std::filesystem::copy_file(
        std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas" / "progression.schema.json",
        dir.path() / "schemas" / "progression.schema.json");
    nlohmann::json document = Shipped();
    // On a non-const document this operator creates a missing key instead of failing, so a pointer
    // has to follow the shipped layout or the case adds a stray value rather than a fault.
    document[nlohmann::json::json_pointer(c.pointer)] = c.value;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // LoadProgression reads it.
    std::ofstream(dir.path() / kProgressionFile) << document.dump(2);

    engine::content::ContentRoot root(dir.path().string());
    auto loaded = LoadProgression(root);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("progression.json"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find(c.expected), std::string::npos) << loaded.error();
}

// The curve literal turns into an array of two arrays, since nlohmann builds an object only when
// every pair starts with a string. Its first numbers run from 0.5 back to 0.2.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProgressionFaultTest,
    ::testing::Values(FaultCase{"NoWeaponUnlockLevel", "/experience/gunUnlockPoints", nlohmann::json::array(),
                                "gunUnlockPoints"},
                      FaultCase{"ChapterTwice", "/chapters/1/chapter", 0, "/chapters/1/chapter"},
                      FaultCase{
                          "CurveBackInTime", "/drone/crash/speedCurve", {{0.5, 0}, {0.2, 1}}, "speedCurve"},
                      FaultCase{"SmallButton", "/menus/layout/buttonSize", {100, 100}, "buttonSize"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
