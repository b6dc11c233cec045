// Rich-text markup, and text measured with the real font (wrapping, preferred sizes, best fit).
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextureRegistry.h"

#include "tests/unit/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// Checks rich text from markup to drawn quads. The parser tests compare styled runs with expected
// ones held in this small type, and the layout tests measure strings with the loaded font. The
// component tests then cover wrapping, alignment, best fit and the mesh. The font library is
// shared, so the test that points it at a missing file also puts the default files back. Text
// layout is read straight after a property changes, with no frame in between.
struct Span {
    // The defaults let a row name just the styles it expects. An empty colour or size means that
    // the run sets none, which differs from setting the default value.
    Span(std::string t, std::optional<Color> c = {}, std::optional<float> s = {}, bool b = false)
        : text(std::move(t)), color(c), size(s), bold(b) {}
    std::string text;
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false;
};

TEST(RichTextTest, ParsesTagsIntoStyledRuns) {
    const Color red = *Color::FromName("red");
    const Color grey = *Color::FromName("grey");
    struct Row {
        const char* markup;
        std::vector<Span> runs;
    };
    // Neighbouring runs with equal style are expected as one: GRAY and grey name the same colour,
    // so x and y come back as a single "xy". In the eight-digit colour the last pair is alpha.
    const Row rows[] = {
        {"plain", {{"plain"}}},
        {"Unlock at <color=red>Chapter 3</color>", {{"Unlock at "}, {"Chapter 3", red}}},
        {"<color=#00FF00>go</color>", {{"go", Color::Bytes(0, 255, 0)}}},
        {"<color=#11223344>a</color>", {{"a", Color::Bytes(0x11, 0x22, 0x33, 0x44)}}},
        {"<color=GRAY>x</color><color=grey>y</color>", {{"xy", grey}}},
        {"<size=45>big</size> small", {{"big", std::nullopt, 45.0f}, {" small"}}},
        // nested: the inner colour wins, the size stays until its own close
        {"<size=50>a<color=red>b</color>c</size>",
         {{"a", std::nullopt, 50.0f}, {"b", red, 50.0f}, {"c", std::nullopt, 50.0f}}},
        {"<b>bold</b>", {{"bold", std::nullopt, std::nullopt, true}}},
        // unknown tags, malformed values and stray closes are shown as typed
        {"<wave>hi</wave>", {{"<wave>hi</wave>"}}},
        {"<color=notacolour>x", {{"<color=notacolour>x"}}},
        {"a</color>b", {{"a</color>b"}}},
        {"1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2"}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>"}}},
        // an unclosed tag runs to the end
        {"<color=red>left open", {{"left open", red}}},
    };
    for (const Row& row : rows) {
        const auto runs = ParseRichText(row.markup);
        // The counts must match before the loop, because the same index is used on both lists.
        ASSERT_EQ(runs.size(), row.runs.size()) << row.markup;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, row.runs[i].text) << row.markup;
            EXPECT_EQ(runs[i].style.color, row.runs[i].color) << row.markup << " run " << i;
            EXPECT_EQ(runs[i].style.size, row.runs[i].size) << row.markup << " run " << i;
            EXPECT_EQ(runs[i].style.bold, row.runs[i].bold) << row.markup << " run " << i;
        }
    }
    EXPECT_EQ(StripRichText("Unlock After <color=red>losing Game</color>"), "Unlock After losing Game");
}

TEST(TextLayoutTest, MeasuresWithTheFont) {
    ASSERT_TRUE(FontLibrary::Get().HasFont()) << "DejaVuSans (fonts-dejavu-core) is needed for text metrics";
    TextSettings s;
    s.fontSize = 40;
    // With wrapping off, the width is that of the whole string on one line.
    s.wrap = false;
    const float narrow = LayoutText("iiii", s).width;
    const float wide = LayoutText("WWWW", s).width;
    EXPECT_GT(wide, narrow * 2) << "widths come from real glyph advances, not a fixed width per letter";
    s.fontSize = 80;
    // Twice the font size should give about twice the width; the 10 percent margin allows for
    // advances that do not scale exactly.
    EXPECT_NEAR(LayoutText("WWWW", s).width, wide * 2, wide * 0.1f);
    // a size tag changes the measured width of its run only
    s.fontSize = 40;
    // The tag's size replaces the base size of 40 rather than multiplying it, so the result
    // matches plain text at 80.
    EXPECT_NEAR(LayoutText("<size=80>WWWW</size>", s).width, wide * 2, wide * 0.1f);
}

TEST(TextLayoutTest, MissingFontFileIsReportedByNameAndLayoutStillWorks) {
    FontLibrary& fonts = FontLibrary::Get();
    // The capture has to exist before the load is attempted, or the logged message would be
    // missed.
    Log::Capture log;
    fonts.SetFontFiles("/nonexistent/Missing.ttf");
    const auto loaded = fonts.EnsureLoaded();
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("/nonexistent/Missing.ttf"), std::string::npos) << loaded.error();
    EXPECT_TRUE(log.Contains("/nonexistent/Missing.ttf"));
    TextSettings s;
    s.fontSize = 40;
    s.wrap = true;
    s.width = 200;
    const auto l = LayoutText("stand-in metrics still wrap lines", s);
    EXPECT_GT(l.lines.size(), 1u);
    EXPECT_EQ(fonts.GetGlyph('a', 40, false).texture, 0u) << "nothing to draw without a font";
    // Later tests use the same library, so the real font is restored and its loading checked.
    fonts.UseDefaultFontFiles();
    EXPECT_TRUE(fonts.EnsureLoaded().ok());
}

using TextTest = UiFixture;

TEST_F(TextTest, LongLineWrapsIntoTwoLinesAtNarrowWidth) {
    // The label starts far wider than the sentence, so the first measurements are of a single
    // line.
    GameObject& label = Child(*canvasObject, "Label", Vec2(0.5f), Vec2(0.5f), {2000, 200});
    Text& text = label.AddComponent<Text>();
    text.fontSize = 40;
    text.text = "Collect the supplies before the horde";
    ASSERT_EQ(text.layout().lines.size(), 1u);
    const float oneLine = text.preferredWidth();
    const float lineHeight = text.preferredHeight();

    // The anchors coincide, so sizeDelta.x is the width itself. At 0.6 of the full line one line
    // cannot hold the text, while two offer 1.2 times its length and leave room for breaking at a
    // word.
    label.GetComponent<RectTransform>()->sizeDelta.x = oneLine * 0.6f;
    const auto& wrapped = text.layout();
    ASSERT_EQ(wrapped.lines.size(), 2u);
    for (const TextLine& line : wrapped.lines) EXPECT_LE(line.width, oneLine * 0.6f);
    EXPECT_NEAR(text.preferredHeight(), lineHeight * 2, 1.0f);
    EXPECT_FLOAT_EQ(text.preferredWidth(), oneLine) << "the preferred width ignores the current width";

    text.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_EQ(text.layout().lines.size(), 1u);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect) {
    GameObject& label = Child(*canvasObject, "Label", Vec2(0.5f), Vec2(0.5f), {1000, 300});
    Text& text = label.AddComponent<Text>();
    text.text = "Hi";
    struct Row {
        TextAnchor anchor;
        float xFraction, yFraction;  // of the free space, from the left and from the top
    };
    const Row rows[] = {{TextAnchor::UpperLeft, 0, 0},
                        {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                        {TextAnchor::LowerRight, 1, 1}};
    for (const Row& r : rows) {
        text.alignment = r.anchor;
        const auto& l = text.layout();
        ASSERT_EQ(l.lines.size(), 1u);
        // Free space is the rect minus the line. Top is measured downwards from the rect's upper
        // edge, so LowerRight uses the whole of the free space on both axes.
        EXPECT_NEAR(l.lines[0].top, (300 - l.lines[0].height) * r.yFraction, 0.01f);
        EXPECT_NEAR(l.glyphs[0].x, (1000 - l.lines[0].width) * r.xFraction, 0.01f);
    }
}

TEST_F(TextTest, BestFitShrinksToTheRect) {
    GameObject& label = Child(*canvasObject, "Label", Vec2(0.5f), Vec2(0.5f), {300, 60});
    Text& text = label.AddComponent<Text>();
    text.text = "A much longer title than fits";
    // Without wrapping the text cannot escape into a second line, so it has to shrink to fit the
    // 300 width.
    text.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 8;
    text.resizeTextMaxSize = 60;
    const int size = text.cachedFontSize();
    EXPECT_LT(size, 60);
    EXPECT_LE(text.layout().width, 300.0f);
    TextSettings bigger;
    // One size up must already be too wide. Together with the fit above, this shows that shrinking
    // did not go further than needed.
    bigger.fontSize = size + 1;
    bigger.wrap = false;
    EXPECT_GT(LayoutText(text.text, bigger).width, 300.0f) << "the largest size that fits is chosen";
}

TEST_F(TextTest, DrawsOneQuadPerVisibleGlyphInTheGlyphPages) {
    GameObject& label = Child(*canvasObject, "Label", Vec2(0.5f), Vec2(0.5f), {1000, 200});
    Text& text = label.AddComponent<Text>();
    text.text = "a <color=red>b</color> c";
    UiMesh mesh;
    text.PopulateMesh(mesh);
    // Five characters are shown but the two spaces draw nothing, which leaves three quads of four
    // vertices.
    ASSERT_EQ(mesh.vertices().size(), 3u * 4u);
    ASSERT_FALSE(mesh.parts().empty());
    EXPECT_NE(mesh.parts()[0].texture, 0u);
    EXPECT_NE(TextureRegistry::Find(mesh.parts()[0].texture), nullptr);
    // Vertex 4 opens the second quad, the red b; vertex 0 belongs to the a, which keeps the text's
    // own colour.
    EXPECT_EQ(mesh.vertices()[4].color, *Color::FromName("red"));
    EXPECT_EQ(mesh.vertices()[0].color, Color::White());
}

}  // namespace
}  // namespace ui_test
