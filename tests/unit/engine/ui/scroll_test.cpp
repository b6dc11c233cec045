// Dragging widgets: the page-snapping view, the scroll view and the slider.
#include "tests/unit/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// Plays finger drags on scrolling widgets and a slider and checks where they come to rest. Drag
// queues the movement and Frames plays it, so a result is read after enough frames have run;
// further frames let easing or inertia finish. The page tests share a builder and read the
// position of the content object, while the scroll view and slider build their own trees. Values
// set from code are checked alongside those set by dragging.
class ScrollTest : public UiFixture {
  protected:
    /// A full-screen page view with `pages` pages.
    HorizontalScrollSnap& MakePages(int pages) {
        GameObject& view = Child(*canvasObject, "Pages", {0, 0}, {1, 1}, {0, 0});
        view.AddComponent<TouchBlocker>();
        view.AddComponent<RectMask2D>();
        GameObject& content = Child(view, "Content");
        for (int i = 0; i < pages; ++i) Box(content, "Page" + std::to_string(i));
        auto& snap = view.AddComponent<HorizontalScrollSnap>();
        snap.content = content.GetComponent<RectTransform>();
        return snap;
    }
    float ContentX() {
        // The object is looked up by name, so a test using this needs one active object called
        // Content. Page n rests at -1080 times n.
        return FindActiveObject(scene(), "Content")->GetComponent<RectTransform>()->anchoredPosition.x;
    }
};

TEST_F(ScrollTest, PageSnapSettlesOnTheNearestPageOnRelease) {
    HorizontalScrollSnap& snap = MakePages(4);
    std::vector<int> changes;
    snap.onPageChanged += [&changes](int page) { changes.push_back(page); };
    Frames(1);
    ASSERT_EQ(snap.CurrentPage(), 0);
    EXPECT_EQ(snap.PageCount(), 4);

    struct Row {
        float dragCanvasUnits;  // negative drags left, towards later pages
        int frames;             // slow drags are not flicks
        int expectedPage;
    };
    // Rows build on each other, since a drag starts from the page the last one left. From page 1,
    // -1700 is 1.57 pages and rounds to two, giving page 3; 600 back is 0.56 of a page and gives
    // page 2.
    const Row rows[] = {
        {-700, 40, 1},   // past half a page: the next one
        {-400, 40, 1},   // less than half: back to where it was
        {-1700, 60, 3},  // more than one and a half pages
        {600, 40, 2},    // right: an earlier page
        {-3000, 80, 3},  // past the last page: stays on the last
    };
    for (const Row& r : rows) {
        const int before = snap.CurrentPage();
        ASSERT_TRUE(Drag(ScreenAt(), ScreenAt({r.dragCanvasUnits, 0}), r.frames).ok());
        // The two extra frames carry the drag past its release. The page is decided by then, while
        // the content is still easing towards it.
        Frames(r.frames + 2);
        EXPECT_EQ(snap.CurrentPage(), r.expectedPage)
            << "from page " << before << " dragged " << r.dragCanvasUnits;
        Frames(120);
        EXPECT_FLOAT_EQ(ContentX(), -1080.0f * static_cast<float>(r.expectedPage)) << "eased onto the page";
    }
    // Five drags give four changes, because the second returns to the page it started on and
    // reports nothing.
    EXPECT_EQ(changes, (std::vector<int>{1, 3, 2, 3}));
}

TEST_F(ScrollTest, PageSnapQuickFlickTurnsOnePageAndCodeCanTurnPages) {
    HorizontalScrollSnap& snap = MakePages(3);
    Frames(1);
    // 150 units is about 0.14 of a page, so distance alone would fall back to page 0; the
    // three-frame speed is what turns it.
    ASSERT_TRUE(Drag(ScreenAt(), ScreenAt({-150, 0}), 3).ok());
    Frames(5);
    EXPECT_EQ(snap.CurrentPage(), 1) << "a short quick swipe still turns the page";

    snap.NextPage();
    // The page number changes at once, before a frame has run; only the content's movement takes
    // time.
    EXPECT_EQ(snap.CurrentPage(), 2);
    snap.NextPage();
    EXPECT_EQ(snap.CurrentPage(), 2) << "no page after the last";
    snap.GoToPage(0);
    Frames(120);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
    snap.SetPageImmediate(1);
    // No frames are run here: unlike GoToPage, this call puts the content in place directly.
    EXPECT_FLOAT_EQ(ContentX(), -1080.0f);
}

TEST_F(ScrollTest, ScrollViewFollowsTheDragAndStopsAtItsEnds) {
    GameObject& view = Box(*canvasObject, "View", {600, 800});
    view.AddComponent<RectMask2D>();
    // The content is 2000 high in an 800 view and hangs from the top, so it can travel 1200.
    GameObject& content = Child(view, "Content", {0, 1}, {1, 1}, {0, 2000});
    content.GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = content.GetComponent<RectTransform>();
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    Frames(1);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f) << "starts showing the top";

    ASSERT_TRUE(Drag(ScreenAt(), ScreenAt({0, 300}), 10).ok());
    Frames(11);
    EXPECT_NEAR(content.GetComponent<RectTransform>()->anchoredPosition.y, 300 - 30, 0.01f)
        << "follows the finger from where the drag began (the first 30-unit step)";
    Frames(1);
    EXPECT_GT(std::abs(scroll.velocity.y), 0.0f) << "keeps moving after release";
    Frames(300);
    EXPECT_EQ(scroll.velocity.y, 0.0f);

    // One drag may not reach the end, so a second follows once the first has been released.
    // Together they ask for more than the 1200 available.
    ASSERT_TRUE(Drag(ScreenAt(), ScreenAt({0, 800}), 10).ok());
    Frames(12);
    ASSERT_TRUE(Drag(ScreenAt(), ScreenAt({0, 800}), 10).ok());
    Frames(300);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f) << "clamped at the bottom";
    EXPECT_NEAR(content.GetComponent<RectTransform>()->anchoredPosition.y, 2000 - 800, 0.01f);

    // Half of the 1200 travel is 600; the normalized value is 1 at the top and 0 at the bottom.
    scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content.GetComponent<RectTransform>()->anchoredPosition.y, 600, 0.01f);
}

TEST_F(ScrollTest, SliderValueDrivesTheFillAndFollowsTheFinger) {
    GameObject& root = Box(*canvasObject, "Slider", {800, 60});
    GameObject& area = Child(root, "FillArea", {0, 0}, {1, 1}, {0, 0});
    // The fill starts with no width at the left edge of its area, so the width measured below
    // comes from the slider.
    GameObject& fill = Child(area, "Fill", {0, 0}, {0, 1}, {0, 0});
    fill.AddComponent<Image>();
    Slider& slider = root.AddComponent<Slider>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.minValue = 0;
    slider.maxValue = 10;
    std::vector<float> seen;
    slider.onValueChanged += [&seen](float v) { seen.push_back(v); };

    // A value of 2.5 out of 10 fills a quarter of the 800 width, which is 200.
    slider.SetValue(2.5f);
    EXPECT_NEAR(fill.GetComponent<RectTransform>()->ScreenRect().width, 200, 1e-3f);
    slider.SetValueWithoutNotify(5);
    slider.SetValue(50);
    EXPECT_EQ(slider.value(), 10) << "clamped";
    // The silent set to 5 is missing from the list, and the request for 50 is reported as the
    // clamped 10.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10}));

    // Pressing at a quarter and dragging to three quarters.
    const Vec2 left = ScreenAt({-400, 0});
    ASSERT_TRUE(Drag(left + Vec2(200, 0), left + Vec2(600, 0), 4).ok());
    // The first frame plays the press alone, and the value already jumps to the pressed point, 200
    // / 800 of the range.
    Frames(1);
    EXPECT_NEAR(slider.value(), 2.5f, 1e-3f);
    Frames(5);
    EXPECT_NEAR(slider.value(), 7.5f, 1e-3f);
    EXPECT_NEAR(fill.GetComponent<RectTransform>()->ScreenRect().width, 600, 1e-2f);
}

}  // namespace
}  // namespace ui_test
