// The draw list handed to the renderer: order, batching, clipping, opacity and textures.
#include "engine/ui/SpriteAtlas.h"

#include "tests/unit/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using DrawListTest = UiFixture;

// Draw calls merge only while neighbours in draw order share texture and clip, so the sibling
// order set up here decides the expected command count.
TEST_F(DrawListTest, BatchesByTextureAndClipInDrawOrder) {
    GameObject& a = Box(*canvasObject, "A", {100, 100}, {-300, 0});
    GameObject& b = Box(*canvasObject, "B", {100, 100}, {300, 0});
    GameObject& icon = Box(*canvasObject, "Icon", {100, 100});
    // A sprite moves this quad from texture 0 to the atlas. Sitting between B and View, it keeps
    // View out of the first batch although both are white.
    icon.GetComponent<Image>()->sprite = "star";
    GameObject& view = Box(*canvasObject, "View", {200, 200}, {0, 500});
    view.AddComponent<RectMask2D>();
    Box(view, "Row", {400, 50});
    // Lifted to a higher order: drawn last although created first.
    GameObject& top = Box(*canvasObject, "Top", {10, 10});
    // Sibling order alone would now draw Top first, so finding it last can only come from its
    // sorting order.
    top.transform().SetAsFirstSibling();
    Canvas& topCanvas = top.AddComponent<Canvas>();
    topCanvas.overrideSorting = true;
    topCanvas.sortingOrder = 5;
    (void)a;
    (void)b;

    const UiDrawList& list = EventSystem::Of(scene()).BuildDrawList();
    // A+B batch (white), Icon (atlas), View (white again), Row (clipped), Top (its own later group).
    ASSERT_EQ(list.commands.size(), 5u);
    EXPECT_EQ(list.commands[0].texture, 0u);
    EXPECT_EQ(list.commands[0].indexCount, 6u * 2);
    EXPECT_EQ(list.commands[1].texture, SpriteAtlas::Get().textureId());
    EXPECT_EQ(list.commands[2].texture, 0u);
    EXPECT_EQ(list.commands[2].indexCount, 6u) << "View";
    EXPECT_TRUE(list.commands[3].scissor);
    // The scissor is View's rect in pixels: the canvas centre is (540, 960), View lies 500 further
    // along y and its half size is 100, giving (440, 1360).
    EXPECT_EQ(list.commands[3].sx, 540 - 100);
    EXPECT_EQ(list.commands[3].sy, 960 + 500 - 100);
    EXPECT_EQ(list.commands[3].sw, 200);
    EXPECT_EQ(list.commands[3].sh, 200);
    EXPECT_FALSE(list.commands[4].scissor);
    // Texture 0 never appears here, though three of the commands use it; only the atlas comes with
    // pixels.
    ASSERT_EQ(list.textures.size(), 1u);
    EXPECT_EQ(list.textures[0].id, SpriteAtlas::Get().textureId());
    ASSERT_NE(list.textures[0].rgba, nullptr);
    EXPECT_EQ(list.textures[0].rgba->size(),
              static_cast<size_t>(list.textures[0].w * list.textures[0].h * 4));

    // Vertices are in window pixels; the last quad is the lifted one at the centre.
    const UiVertex& v = list.vertices[list.indices[list.commands[4].firstIndex]];
    // Top is 10x10 around (540, 960), so its low corner is 5 less on both axes.
    EXPECT_NEAR(v.x, 535, 1e-3f);
    EXPECT_NEAR(v.y, 955, 1e-3f);
}

TEST_F(DrawListTest, GroupAlphaAndColourReachTheVertices) {
    GameObject& panel = Box(*canvasObject, "Panel");
    panel.GetComponent<Image>()->color = Color(1, 0, 0, 0.5f);
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& hidden = Box(*canvasObject, "Hidden");
    hidden.AddComponent<CanvasGroup>().alpha = 0.0f;
    const UiDrawList& list = EventSystem::Of(scene()).BuildDrawList();
    ASSERT_EQ(list.vertices.size(), 4u) << "a fully transparent group draws nothing";
    EXPECT_EQ(list.vertices[0].r, 255);
    EXPECT_EQ(list.vertices[0].g, 0);
    // Image and group alpha multiply: 0.5 * 0.5 * 255 = 63.75, which must round to 64 rather than
    // truncate to 63.
    EXPECT_EQ(list.vertices[0].a, 64);
}

TEST_F(DrawListTest, WindowResizeRescalesTheSameLayout) {
    Box(*canvasObject, "Box", {200, 100});
    // Half the size on both axes halves the canvas scale, so the 200x100 box covers 100x50 pixels
    // around (270, 480). No frame runs before the build, so the new size must take effect without
    // one.
    input.SetScreenSize(540, 960);
    const UiDrawList& list = EventSystem::Of(scene()).BuildDrawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_NEAR(list.vertices[0].x, 270 - 50, 1e-3f);
    EXPECT_NEAR(list.vertices[0].y, 480 - 25, 1e-3f);
}

}  // namespace
}  // namespace ui_test
