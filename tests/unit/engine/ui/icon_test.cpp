// Icons by name: drawn from the icon font as a glyph fitted into the image's rect, each on/off pair as
// two different glyphs, and a stand-in atlas shape when the font is missing.
#include "engine/ui/Font.h"
#include "engine/ui/Icons.h"
#include "engine/ui/SpriteAtlas.h"

#include "tests/unit/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

class IconTest : public UiFixture {
  protected:
    // FontLibrary outlives the fixture, so a font file set by one test would carry over to the
    // next. The destructor also runs when a failed ASSERT ends the test early.
    ~IconTest() override { FontLibrary::Get().SetIconFontFile({}); }

    // Calls PopulateMesh directly, without a frame or a draw list, so positions stay in the rect's
    // own space around its pivot and not in window pixels.
    UiMesh Draw(const std::string& sprite, Vec2 size = Vec2(100.0f)) {
        Image& image = *Box(*canvasObject, sprite, size).GetComponent<Image>();
        image.sprite = sprite;
        UiMesh mesh;
        image.PopulateMesh(mesh);
        return mesh;
    }
};

TEST_F(IconTest, NamesResolveToTheFontsCodePoints) {
    EXPECT_EQ(FindIcon("icon:settings")->codepoint, 0xe8b8u);
    // The fallback names an atlas shape, the one drawn when the icon font can't be loaded.
    EXPECT_EQ(FindIcon("icon:volume_off")->fallback, "cross");
    EXPECT_FALSE(FindIcon("icon:no_such_icon"));
    EXPECT_FALSE(FindIcon("settings")) << "an atlas name is not an icon";
}

TEST_F(IconTest, AnIconIsAGlyphFittedIntoItsRectAndEachSwitchStateLooksDifferent) {
    // Without the font both icons would draw atlas shapes, and the glyph checks below would fail
    // for a reason unrelated to fitting.
    ASSERT_TRUE(FontLibrary::Get().HasIconFont()) << "install fonts-material-design-icons-iconfont";
    const UiMesh on = Draw("icon:volume_up", {200, 100});
    const UiMesh off = Draw("icon:volume_off", {200, 100});
    for (const UiMesh* mesh : {&on, &off}) {
        ASSERT_EQ(mesh->parts().size(), 1u);
        EXPECT_NE(mesh->parts()[0].texture, 0u);
        EXPECT_NE(mesh->parts()[0].texture, SpriteAtlas::Get().textureId()) << "a glyph page, not the atlas";
        // Starts inverted so that the first vertex sets both corners.
        Vec2 lo(1e9f), hi(-1e9f);
        for (const UiMeshVertex& v : mesh->vertices()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        EXPECT_LE(hi.y - lo.y, 100.0f) << "fits the shorter side";
        EXPECT_NEAR((lo.x + hi.x) * 0.5f, 0.0f, 1.0f) << "centred";
        EXPECT_GT(hi.y - lo.y, 60.0f) << "and fills most of it";
    }
    // Both glyphs may lie on the same page, so the texture id can't tell them apart; their place
    // on it can.
    EXPECT_NE(on.vertices()[0].uv, off.vertices()[0].uv) << "on and off are different glyphs";
}

TEST_F(IconTest, WithoutTheIconFontAnIconDrawsItsStandInShape) {
    FontLibrary::Get().SetIconFontFile("/nonexistent/icons.ttf");
    EXPECT_FALSE(FontLibrary::Get().HasIconFont());
    Image& image = *Box(*canvasObject, "Sound").GetComponent<Image>();
    image.sprite = "icon:volume_off";
    // The sprite field keeps the icon name, while activeSprite gives the shape that stands in for
    // it.
    ASSERT_NE(image.activeSprite(), nullptr);
    EXPECT_EQ(image.activeSprite()->name, "cross");
    UiMesh mesh;
    image.PopulateMesh(mesh);
    ASSERT_EQ(mesh.parts().size(), 1u);
    EXPECT_EQ(mesh.parts()[0].texture, SpriteAtlas::Get().textureId());
}

}  // namespace
}  // namespace ui_test
