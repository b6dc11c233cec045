// Layout groups, layout elements and content size fitters.
#include "tests/unit/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using LayoutTest = UiFixture;

// Builds small trees of layout components and checks the sizes and positions they produce. The
// horizontal test feeds preferred and flexible widths through layout elements, first with a forced
// rebuild and later through an ordinary frame. The vertical test takes its heights from measured
// text and lets a fitter size the list around its rows. Values are changed between passes, so a
// new rebuild or frame has to come before the rects are read again.
TEST_F(LayoutTest, HorizontalGroupSizesChildrenFromPreferredWidths) {
    GameObject& bar = Child(*canvasObject, "Bar", Vec2(0.5f), Vec2(0.5f), {1000, 150});
    auto& group = bar.AddComponent<HorizontalLayoutGroup>();
    // Left and right padding differ (10 and 20), so swapping them would move the first item. The
    // vertical 5 + 5 leaves the items 150 - 10 = 140 high.
    group.padding = {10, 20, 5, 5};
    group.spacing = 10;
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = true;
    const float preferred[] = {100, 200, 300};
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        GameObject& item = Child(bar, "Item" + std::to_string(i));
        item.AddComponent<LayoutElement>().preferredWidthValue = preferred[i];
        items.push_back(item.GetComponent<RectTransform>());
    }
    // The badge must take neither a slot nor a gap in the row, and must stay out of the preferred
    // width summed below.
    GameObject& ignored = Child(bar, "Badge", Vec2(0.5f), Vec2(0.5f), {40, 40});
    ignored.AddComponent<LayoutElement>().ignoreLayout = true;

    LayoutRebuilder::ForceRebuildLayoutImmediate(*bar.GetComponent<RectTransform>());
    // The bar is 1000 wide and centred on a 1080 screen, so it starts at 40; the items then start
    // at 50, 160 and 370.
    const float barLeft = 540 - 500;
    float x = barLeft + 10;
    for (int i = 0; i < 3; ++i) {
        const Rect r = items[static_cast<size_t>(i)]->ScreenRect();
        EXPECT_NEAR(r.x, x, 1e-3f) << i;
        EXPECT_NEAR(r.width, preferred[i], 1e-3f) << i;
        EXPECT_NEAR(r.height, 150 - 10, 1e-3f) << i;
        x += preferred[i] + 10;
    }
    EXPECT_NEAR(group.preferredWidth(), 10 + 100 + 10 + 200 + 10 + 300 + 20, 1e-3f);
    EXPECT_EQ(ignored.GetComponent<RectTransform>()->ScreenRect().width, 40) << "ignoreLayout is left alone";

    // Flexible children share the surplus; a wider preferred width (a selected tab) takes it from them.
    for (RectTransform* item : items) item->GetComponent<LayoutElement>()->flexibleWidthValue = 1;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*bar.GetComponent<RectTransform>());
    // What remains after padding, two gaps and the preferred widths is 350, so a third of it makes
    // the first item about 216.67 wide.
    const float surplus = 1000 - 30 - 20 - 600;
    EXPECT_NEAR(items[0]->rect().width, 100 + surplus / 3, 1e-3f);

    // Changing a preferred width is picked up by the next frame's layout pass too.
    for (RectTransform* item : items) item->GetComponent<LayoutElement>()->flexibleWidthValue = -1;
    items[0]->GetComponent<LayoutElement>()->preferredWidthValue = 250;
    Frames(1);
    EXPECT_NEAR(items[1]->ScreenRect().x, barLeft + 10 + 250 + 10, 1e-3f);
}

TEST_F(LayoutTest, VerticalListWithFitterGrowsWithItsTextRows) {
    GameObject& list = Child(*canvasObject, "List", {0, 1}, {1, 1}, {0, 0});
    // With the pivot on the top edge, a change in height moves the bottom edge and leaves the top
    // where it is.
    list.GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandHeight = false;
    group.spacing = 8;
    list.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Text*> rows;
    for (int i = 0; i < 3; ++i) {
        GameObject& row = Child(list, "Row" + std::to_string(i));
        Text& t = row.AddComponent<Text>();
        t.text = "Row";
        rows.push_back(&t);
    }
    Frames(1);
    // The row height comes from the font, so it is measured here and the list is checked against
    // it rather than against a fixed number.
    const float rowHeight = rows[0]->preferredHeight();
    ASSERT_GT(rowHeight, 30.0f);
    EXPECT_NEAR(list.GetComponent<RectTransform>()->rect().height, rowHeight * 3 + 16, 0.01f);
    EXPECT_NEAR(rows[0]->rectTransform().rect().width, 1080, 0.01f);

    // The list now holds four lines of text but still three rows, so the spacing stays at two gaps
    // of 8.
    rows[2]->text = "Row\nwith a second line";
    Frames(1);
    EXPECT_NEAR(list.GetComponent<RectTransform>()->rect().height, rowHeight * 4 + 16, 1.0f);
    // Screen y grows upwards from the bottom, so the last row's y is also the bottom edge of the
    // list.
    EXPECT_NEAR(rows[2]->rectTransform().ScreenRect().y, 1920 - (rowHeight * 4 + 16), 1.0f)
        << "rows stack downwards from the top";
}

}  // namespace
}  // namespace ui_test
