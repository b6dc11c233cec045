// Anchor/pivot placement and canvas scaling: where rects land on screen for different windows.
#include <cmath>

#include "tests/unit/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using RectLayoutTest = UiFixture;

// Checks how anchors, pivots, offsets and the canvas scale turn into screen rects. The scale
// formula is tested alone first; the placement test then resizes the window, reads the scale that
// results and compares rects in pixels and in canvas units. The remaining tests cover other ways
// of setting a rect, and scaling through the transform. Rects are read straight after a change,
// without waiting for a frame.
TEST(CanvasScaleTest, MatchesWidthOrHeightInLogSpace) {
    struct Row {
        Vec2 screen;
        float match;
        float scale;
    };
    // The width and height ratios are blended as powers, not averaged. For 2160x1920 they are 2
    // and 1, so a match of 0.5 gives the square root of 2, about 1.414, where a plain average
    // would give 1.5.
    const Row rows[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 2400}, 0.0f, 1.0f},
        {{1080, 2400}, 1.0f, 1.25f},
        {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(Canvas::ScaleFor(r.screen, {1080, 1920}, r.match), r.scale, 1e-5f)
            << r.screen.x << "x" << r.screen.y << " match " << r.match;
    }
}

TEST_F(RectLayoutTest, AnchorsAndPivotPlaceRectsAtEveryWindowSize) {
    struct Placement {
        const char* name;
        // Size is added to the span between the anchors, so it is the full size when the anchors
        // coincide and a difference when they stand apart. Position is the offset of the pivot
        // from the anchors.
        Vec2 anchorMin, anchorMax, pivot, size, position;
        // expected rect in canvas units as a function of the canvas size W x H
        Rect (*expected)(Vec2 canvas);
    };
    const Placement placements[] = {
        {"stretch",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -60},
         {-10, -10},
         [](Vec2 c) {
             // At 1080x1920 the size is 1040 by 1860 with its centre moved by -10, -10. That puts
             // the left edge at 540 - 10 - 520 = 10 and the right at 1050, which is 30 short of
             // the canvas.
             return Rect::MinMax({10, 20}, {c.x - 30, c.y - 40});
         }},
        {"topRight",
         {1, 1},
         {1, 1},
         {1, 1},
         {200, 100},
         {-10, -10},
         [](Vec2 c) {
             return Rect{c.x - 210, c.y - 110, 200, 100};
         }},
        {"bottomLeft",
         {0, 0},
         {0, 0},
         {0, 0},
         {150, 80},
         {5, 6},
         [](Vec2) {
             return Rect{5, 6, 150, 80};
         }},
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {300, 120},
         {0, 50},
         [](Vec2 c) {
             // The pivot sits 50 above the centre and half the height is 60, so the bottom edge
             // lies 10 below the centre.
             return Rect{c.x / 2 - 150, c.y / 2 - 10, 300, 120};
         }},
        {"bottomStrip",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 200},
         {0, 0},
         [](Vec2 c) {
             return Rect{0, 0, c.x, 200};
         }},
    };
    const Vec2 windows[] = {{1080, 1920}, {540, 960}, {1080, 2400}};
    for (const Vec2 window : windows) {
        input.SetScreenSize(static_cast<int>(window.x), static_cast<int>(window.y));
        // The scale depends on the window, so it is read again after each resize. Dividing the
        // window by it gives the canvas size that the expected rects are written in.
        const float scale = canvas->scaleFactor();
        const Vec2 canvasSize = window / scale;
        for (const Placement& p : placements) {
            GameObject& o = Child(*canvasObject, p.name, p.anchorMin, p.anchorMax, p.size, p.position);
            RectTransform& rt = *o.GetComponent<RectTransform>();
            rt.pivot = p.pivot;
            const Rect want = p.expected(canvasSize);
            const Rect got = rt.ScreenRect();
            const auto where = ::testing::Message() << p.name << " at " << window.x << "x" << window.y;
            // ScreenRect is in pixels, so the expected values are scaled up; rect() below stays in
            // canvas units and is compared unscaled.
            EXPECT_NEAR(got.x, want.x * scale, 0.01f) << where;
            EXPECT_NEAR(got.y, want.y * scale, 0.01f) << where;
            EXPECT_NEAR(got.width, want.width * scale, 0.01f) << where;
            EXPECT_NEAR(got.height, want.height * scale, 0.01f) << where;
            EXPECT_NEAR(rt.rect().width, want.width, 0.01f) << where;
            Destroy(o);
        }
        Frames(1);
    }
}

TEST_F(RectLayoutTest, OffsetsAndEdgeInsetsAgreeWithAnchoredPositionAndSize) {
    GameObject& panel = Child(*canvasObject, "Panel", {0, 0}, {1, 1}, {0, 0});
    RectTransform& rt = *panel.GetComponent<RectTransform>();
    // The two setters move opposite corners. Reading both offsets back afterwards shows that
    // setting the second left the first alone.
    rt.SetOffsetMin({20, 30});
    rt.SetOffsetMax({-40, -50});
    EXPECT_EQ(rt.offsetMin(), Vec2(20, 30));
    EXPECT_EQ(rt.offsetMax(), Vec2(-40, -50));
    EXPECT_FLOAT_EQ(rt.rect().width, 1080 - 60);
    EXPECT_FLOAT_EQ(rt.rect().height, 1920 - 80);

    GameObject& item = Child(panel, "Item");
    RectTransform& irt = *item.GetComponent<RectTransform>();
    // Each call settles one axis. The panel's top is at 1920 - 50 = 1870, so an inset of 10 puts
    // the item's top at 1860.
    irt.SetInsetAndSizeFromParentEdge(Edge::Top, 10, 50);
    irt.SetInsetAndSizeFromParentEdge(Edge::Left, 5, 70);
    const Rect s = irt.ScreenRect();
    EXPECT_NEAR(s.x, 20 + 5, 1e-3f);
    EXPECT_NEAR(s.y + s.height, 1920 - 50 - 10, 1e-3f);
    EXPECT_NEAR(s.width, 70, 1e-3f);
    EXPECT_NEAR(s.height, 50, 1e-3f);
}

TEST_F(RectLayoutTest, TransformScaleShrinksAboutThePivot) {
    GameObject& box = Box(*canvasObject, "Box", {200, 200});
    box.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    const Rect s = box.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(s.width, 100, 1e-3f);
    EXPECT_NEAR(s.x + s.width / 2, 540, 1e-3f);
    // The scaled box spans 490 to 590, so 585 is inside and 595 outside. The unscaled box would
    // reach 640 and contain both, so the hit test has to respect the scale.
    EXPECT_TRUE(box.GetComponent<RectTransform>()->ContainsScreenPoint({540 + 45, 960}));
    EXPECT_FALSE(box.GetComponent<RectTransform>()->ContainsScreenPoint({540 + 55, 960}));
}

}  // namespace
}  // namespace ui_test
