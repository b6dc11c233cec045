// The run scene's look as authored: the street and lighting settings from the chapter index (with
// faults naming file and place), and the street mesh, which must follow the path it is built on.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Mesh.h"
#include "game/ChapterData/LevelLook.h"

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(LevelLookTest, ShippedLookLoads) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto look = LoadLevelLook(content);
    ASSERT_TRUE(look.ok()) << look.error();
    EXPECT_GT(look.value().street.roadWidth, 0.0f);
    EXPECT_LT(look.value().lighting.fogStart, look.value().lighting.fogEnd);
}

// An index with the shipped schema and a "look" member of our choosing.
TEST(LevelLookTest, AuthoredValuesWinAndFaultsNameTheFileAndPlace) {
    struct Case {
        const char* look;
        const char* fault;  // nullptr: loads
    };
    const Case cases[] = {
        {"", nullptr},
        {R"(, "look": {"street": {"roadWidth": 12}})", nullptr},
        {R"(, "look": {"street": {"roadWidth": -1}})", "/look/street/roadWidth"},
        {R"(, "look": {"street": {"asphalt": [1, 0, 0]}})", "/look/street/asphalt"},
        {R"(, "look": {"lighting": {"fogStart": 50, "fogEnd": 20}})", "fogEnd"},
        {R"(, "look": {"weather": {}})", "weather"},
    };
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        fs::create_directories(dir.path() / "schemas");
        fs::create_directories(dir.path() / "chapters");
        fs::copy_file(fs::path(HORDEWAY_CONTENT_DIR) / "schemas" / "chapter_index.schema.json",
                      dir.path() / "schemas" / "chapter_index.schema.json");
        std::ifstream shipped(fs::path(HORDEWAY_CONTENT_DIR) / "chapters" / "index.json");
        std::string index((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
        // Replace the shipped look (if any) by the case's.
        if (auto at = index.find("\"look\""); at != std::string::npos) {
            index = index.substr(0, index.rfind(',', at)) + "\n}\n";
        }
        index.insert(index.rfind('}'), c.look);
        std::ofstream(dir.path() / "chapters" / "index.json") << index;

        engine::content::ContentRoot content(dir.path());
        auto look = LoadLevelLook(content);
        if (!c.fault) {
            ASSERT_TRUE(look.ok()) << c.look << ": " << look.error();
            if (std::string(c.look).find("12") != std::string::npos) {
                EXPECT_EQ(look.value().street.roadWidth, 12.0f);
            } else {
                EXPECT_EQ(look.value().street.roadWidth, StreetLook{}.roadWidth)
                    << "left out keeps the default";
            }
            continue;
        }
        ASSERT_FALSE(look.ok()) << c.look;
        EXPECT_NE(look.error().find("index.json"), std::string::npos) << look.error();
        EXPECT_NE(look.error().find(c.fault), std::string::npos) << look.error();
    }
}

// On a bend, every street vertex stays within the street's half width of the path and every stretch of
// the path has asphalt over it: a street built in the wrong frame or only along a chord fails both.
TEST(LevelLookTest, StreetFollowsItsPath) {
    const std::vector<engine::Vec3> anchors{{0, 0, 0}, {0, 0, 30}, {25, 0, 50}};
    auto curve = engine::BezierPath::FromAnchors(anchors, false);
    const engine::VertexPath path(curve, 0.5f);
    const StreetLook look;
    auto mesh = StreetMesh(path, look);
    ASSERT_FALSE(mesh->positions.empty());
    const float reach = look.roadWidth * 0.5f + look.sidewalkWidth + 0.01f;
    auto nearestOnPath = [&](engine::Vec3 p) {
        float best = 1e9f;
        for (size_t i = 0; i < path.NumPoints(); ++i) {
            engine::Vec3 q = path.GetPoint(i);
            best = std::min(best, glm::length(engine::Vec2(p.x - q.x, p.z - q.z)));
        }
        return best;
    };
    for (const engine::Vec3& p : mesh->positions) {
        ASSERT_LE(nearestOnPath(p), reach + 0.6f)
            << "vertex (" << p.x << ", " << p.z << ") strays from the path";
    }
    for (size_t i = 0; i < path.NumPoints(); i += 8) {
        const engine::Vec3 q = path.GetPoint(i);
        float best = 1e9f;
        for (const engine::Vec3& p : mesh->positions) {
            best = std::min(best, glm::length(engine::Vec2(p.x - q.x, p.z - q.z)));
        }
        EXPECT_LT(best, look.roadWidth * 0.5f + 1.0f) << "path point " << i << " has no street";
    }
    for (const engine::Vec3& n : mesh->normals) EXPECT_GE(n.y, -1e-3f) << "no face points into the ground";
}

}  // namespace
