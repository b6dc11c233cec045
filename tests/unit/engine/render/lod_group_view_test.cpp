// Which level a camera sees of a group: the level goes by how tall the group stands, the view test by
// how far its moving parts may reach, so a figure whose arms swing out keeps its level where a still
// one of its size would have it, yet never vanishes while an arm still shows at the picture's edge.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/LodGroupView.h"

#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

TEST(LodGroupView, LevelGoesBySizeAndTheViewTestByReach) {
    testing_support::EngineFixture fx;
    GameObject& eye = fx.scene().CreateObject("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetPixelSize(1000, 1000);  // square: the sides are as wide as the top and bottom (60 degrees)
    // Two units across at a depth d fill 2 / (d * 2 tan 30°) of the screen's height: 0.0577 at 30.
    struct Case {
        const char* what;
        Vec3 at;
        float reach;
        int level;
    };
    const float edge = 30.0f * std::tan(glm::radians(30.0f));  // the view's right edge at depth 30
    const Case cases[] = {
        {"in the middle, 30 away: the coarse level", {0, 0, 30}, 1.0f, 1},
        {"reaching parts do not make it finer", {0, 0, 30}, 2.0f, 1},
        {"10 away: the fine level", {0, 0, 10}, 2.0f, 0},
        {"just past the edge: gone", {edge + 1.5f, 0, 30}, 1.0f, LodGroup::kHidden},
        {"just past the edge with reaching parts: drawn", {edge + 1.5f, 0, 30}, 2.0f, 1},
        {"far past the edge even with them: gone", {edge + 3.0f, 0, 30}, 2.0f, LodGroup::kHidden},
    };
    for (const Case& c : cases) {
        GameObject& figure = fx.scene().CreateObject("Figure");
        figure.transform().SetPosition(c.at);
        LodGroup& group = figure.AddComponent<LodGroup>();
        group.size = 2.0f;
        group.reach = c.reach;
        group.SetLevels({0.1f, 0.0f});
        EXPECT_EQ(LodGroupView(camera).LevelOf(group), c.level) << c.what;
    }
}

}  // namespace
