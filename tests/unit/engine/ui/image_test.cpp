// Image geometry: fill methods and amounts, slicing, aspect; the sprite atlas behind it.
#include "engine/ui/SpriteAtlas.h"

#include "tests/unit/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using ImageTest = UiFixture;

// Bounds of the mesh's vertices.
Rect Bounds(const UiMesh& mesh) {
    // The corners start inverted and close in on the vertices, so the result means something only
    // for a mesh that has at least one.
    Vec2 lo(1e30f), hi(-1e30f);
    for (const auto& v : mesh.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return Rect::MinMax(lo, hi);
}

TEST_F(ImageTest, FillAmountCoversTheRightPartOfTheRect) {
    Image& image = *Box(*canvasObject, "Fill", {200, 100}).GetComponent<Image>();
    image.type = Image::Type::Filled;
    const float full = 200 * 100;
    // Area and bounds are both needed: a quarter and an eighth from the top share the bounds {0,
    // 0, 100, 50}, and only the area separates the quadrant from the triangle.
    struct Row {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;   // fraction of the rect
        Rect bounds;  // in the rect's space (centred pivot: x -100..100, y -50..50)
    };
    // Linear fills keep the edge named by the origin: 0.25 from the right of a 200 wide rect is 50
    // wide and starts at x = 100 - 50 = 50. Radial amounts follow the rect's proportions, not true
    // angles: an eighth ends at the corner (100, 50), an area of 100 * 50 / 2 = 2500 out of 20000,
    // while a true 45 degree wedge would cover only 1250. Amounts above 1 count as 1, as the 1.7
    // row shows.
    const Row rows[] = {
        {Image::FillMethod::Horizontal, Image::kOriginLeft, true, 0.3f, 0.3f, {-100, -50, 60, 100}},
        {Image::FillMethod::Horizontal, Image::kOriginRight, true, 0.25f, 0.25f, {50, -50, 50, 100}},
        {Image::FillMethod::Vertical, Image::kOriginBottom, true, 0.5f, 0.5f, {-100, -50, 200, 50}},
        {Image::FillMethod::Vertical, Image::kOriginTop, true, 0.1f, 0.1f, {-100, 40, 200, 10}},
        // radial: a quarter from the top going clockwise is the top-right quadrant
        {Image::FillMethod::Radial360, Image::kRadialTop, true, 0.25f, 0.25f, {0, 0, 100, 50}},
        {Image::FillMethod::Radial360, Image::kRadialTop, false, 0.25f, 0.25f, {-100, 0, 100, 50}},
        {Image::FillMethod::Radial360, Image::kRadialBottom, true, 0.5f, 0.5f, {-100, -50, 100, 100}},
        {Image::FillMethod::Radial360, Image::kRadialRight, false, 0.75f, 0.75f, {-100, -50, 200, 100}},
        // an eighth reaches from the top centre to the top-right corner: a triangle
        {Image::FillMethod::Radial360, Image::kRadialTop, true, 0.125f, 0.125f, {0, 0, 100, 50}},
        {Image::FillMethod::Radial360, Image::kRadialTop, true, 1.0f, 1.0f, {-100, -50, 200, 100}},
        {Image::FillMethod::Horizontal, Image::kOriginLeft, true, 1.7f, 1.0f, {-100, -50, 200, 100}},
    };
    // One image serves all rows, so each row sets all four fill fields and nothing carries over
    // from the row before.
    for (const Row& r : rows) {
        image.fillMethod = r.method;
        image.fillOrigin = r.origin;
        image.fillClockwise = r.clockwise;
        image.fillAmount = r.amount;
        UiMesh mesh;
        image.PopulateMesh(mesh);
        const auto where = ::testing::Message()
                           << "method " << static_cast<int>(r.method) << " origin " << r.origin << " amount "
                           << r.amount << (r.clockwise ? " cw" : " ccw");
        EXPECT_NEAR(mesh.Area() / full, r.area, 1e-4f) << where;
        const Rect b = Bounds(mesh);
        EXPECT_NEAR(b.x, r.bounds.x, 1e-3f) << where;
        EXPECT_NEAR(b.y, r.bounds.y, 1e-3f) << where;
        EXPECT_NEAR(b.width, r.bounds.width, 1e-3f) << where;
        EXPECT_NEAR(b.height, r.bounds.height, 1e-3f) << where;
    }
    // An empty fill must produce no triangles at all. The indices are checked because Bounds has
    // nothing to measure here.
    image.fillAmount = 0.0f;
    UiMesh empty;
    image.PopulateMesh(empty);
    EXPECT_TRUE(empty.indices().empty());
}

TEST_F(ImageTest, HorizontalFillCropsTheSpriteRatherThanSquashingIt) {
    Image& image = *Box(*canvasObject, "Bar", {200, 100}).GetComponent<Image>();
    image.sprite = "circle";
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    UiMesh mesh;
    image.PopulateMesh(mesh);
    const Sprite& s = *SpriteAtlas::Get().Find("circle");
    float uMax = 0;
    for (const auto& v : mesh.vertices()) uMax = std::max(uMax, v.uv.x);
    // A half fill must end at the middle of the sprite's u range: for a range of 0.2 to 0.4 that
    // is 0.3. A squashed sprite would still reach uvMax.
    EXPECT_NEAR(uMax, (s.uvMin.x + s.uvMax.x) / 2, 1e-5f);
    EXPECT_EQ(mesh.parts()[0].texture, SpriteAtlas::Get().textureId());
}

TEST_F(ImageTest, SlicedKeepsCornersAndPreserveAspectFits) {
    Image& image = *Box(*canvasObject, "Panel", {400, 100}).GetComponent<Image>();
    image.sprite = "roundedRect";
    image.type = Image::Type::Sliced;
    UiMesh mesh;
    image.PopulateMesh(mesh);
    // Nine patches with four vertices each; neighbours don't share vertices, since the count would
    // then be lower.
    EXPECT_EQ(mesh.vertices().size(), 9u * 4u);
    // The patches must tile the whole rect: a gap would lower the sum and an overlap would raise
    // it.
    EXPECT_NEAR(mesh.Area(), 400 * 100, 1e-2f);
    // the bottom-left patch keeps the sprite's border size
    EXPECT_NEAR(mesh.vertices()[2].position.x - mesh.vertices()[0].position.x, 24, 1e-4f);

    image.type = Image::Type::Simple;
    image.sprite = "circle";
    image.preserveAspect = true;
    // Drops the nine patches, so that Bounds measures the simple quad alone.
    mesh.Clear();
    image.PopulateMesh(mesh);
    const Rect b = Bounds(mesh);
    // The height of 100 limits the circle, whose sprite is as wide as it is high, so it takes 100
    // of the 400 width, from -50 to 50.
    EXPECT_NEAR(b.width, 100, 1e-3f);
    EXPECT_NEAR(b.x, -50, 1e-3f) << "centred by the pivot";
}

// Reads the atlas pixels directly, so it needs neither an engine nor a canvas.
TEST(SpriteAtlasTest, EveryNamedShapeIsDrawnInsideItsCell) {
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    for (const char* name : {"white", "roundedRect", "circle", "ring", "arrow", "star", "heart", "lock"}) {
        const Sprite* s = atlas.Find(name);
        ASSERT_NE(s, nullptr) << name;
        int opaque = 0;
        for (int y = s->y; y < s->y + s->height; ++y) {
            for (int x = s->x; x < s->x + s->width; ++x) {
                // Pixels are four bytes each, row by row, with alpha at offset 3; above 128 counts
                // as opaque. The cast makes the index arithmetic run in size_t.
                if (atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3] > 128) ++opaque;
            }
        }
        const float coverage = static_cast<float>(opaque) / static_cast<float>(s->width * s->height);
        // Catches a cell left blank or nearly so.
        EXPECT_GT(coverage, 0.1f) << name;
        // The white sprite is meant to fill its cell, so the upper limit can't apply to it.
        if (std::string(name) != "white") {
            EXPECT_LT(coverage, 0.95f) << name << " should be a shape, not a block";
        }
    }
    // An unknown name gives null, which is what lets the ASSERT in the loop notice a missing
    // shape.
    EXPECT_EQ(atlas.Find("nope"), nullptr);
}

}  // namespace
}  // namespace ui_test
