// The layout checker on small trees, one fault each: what counts as a control, which overlaps are
// exempt, and the three kinds of fault it reports.
#include <functional>

#include "engine/ui/LayoutCheck.h"
#include "engine/ui/SafeArea.h"

#include "tests/unit/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// Builds small UI trees under the fixture's canvas and compares what CheckLayout returns with the
// kinds of fault expected. The helpers place a label or icon from its parent's centre, and Check
// brings layout up to date before it asks for faults. The table-driven test gives a case its own
// full-canvas root and removes it before building the next. The second test changes the safe-area
// insets, which belong to the class and not to an object, and resets them at its end. The last
// test checks colour contrast and needs no tree.
class LayoutCheckTest : public UiFixture {
  protected:
    // Text made here overflows sideways, so a word wider than its box sticks out instead of
    // wrapping. A case that needs wrapped lines has to switch the mode back itself.
    Text& Label(GameObject& parent, const std::string& name, const std::string& content, Vec2 size,
                Vec2 position = Vec2(0.0f), int fontSize = 40) {
        GameObject& o = Child(parent, name, Vec2(0.5f), Vec2(0.5f), size, position);
        auto& text = o.AddComponent<Text>();
        text.text = content;
        text.fontSize = fontSize;
        text.alignment = TextAnchor::MiddleCenter;
        text.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        return text;
    }
    Image& Icon(GameObject& parent, const std::string& name, Vec2 size, Vec2 position) {
        Image& image = *Box(parent, name, size, position).GetComponent<Image>();
        image.sprite = "star";
        return image;
    }
    std::vector<LayoutFault> Check() {
        // A case is checked straight after it is built, with no frame run in between, so the
        // layout pass has to be run by hand first.
        EventSystem::Of(scene()).UpdateLayouts();
        return CheckLayout(*canvasObject);
    }
};

TEST_F(LayoutCheckTest, FindsEachKindOfFault) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> build;
        std::vector<LayoutFault::Kind> want;
    };
    using K = LayoutFault::Kind;
    const Case cases[] = {
        {"a label inside its box and a button beside it",
         [this](GameObject& c) {
             Label(c, "Title", "HORDEWAY", {600, 100}, {0, 300});
             MakeButton(c, "Play", {400, 150}, {0, -300});
         },
         {}},
        {"a word wider than its box",
         [this](GameObject& c) {
             Label(c, "Name", "CHAPTER 12", {120, 100});
         },
         {K::TextOverflow}},
        {"wrapped lines taller than the box",
         [this](GameObject& c) {
             Text& text = Label(c, "Body", "one two three four five six seven", {200, 60});
             text.horizontalOverflow = Text::HorizontalWrapMode::Wrap;
         },
         {K::TextOverflow}},
        {"a button past the right edge",
         [this](GameObject& c) {
             // The canvas is 1080 wide, so its right edge lies 540 from the centre; this button
             // reaches 480 + 100 = 580.
             MakeButton(c, "Arrow", {200, 200}, {480, 0});
         },
         {K::OffScreen}},
        {"two buttons on top of each other",
         [this](GameObject& c) {
             // Left covers x from -250 to 50 and Right from -50 to 250, so they share a strip 100
             // wide.
             MakeButton(c, "Left", {300, 150}, {-100, 0});
             MakeButton(c, "Right", {300, 150}, {100, 0});
         },
         {K::Overlap}},
        {"a star over a counter's digits",
         [this](GameObject& c) {
             Label(c, "Kills", "1234", {300, 100});
             Icon(c, "Star", {80, 80}, {0, 0});
         },
         {K::Overlap}},
        {"wide label boxes whose text stays apart",
         [this](GameObject& c) {
             // The boxes run from -500 to 100 and from -100 to 500, so they cross by 200, while
             // the short centred texts sit around -200 and 200. Expecting no fault pins down that
             // the text's own extent counts, not its box.
             Label(c, "Coins", "120", {600, 100}, {-200, 0});
             Label(c, "Stars", "7", {600, 100}, {200, 0});
         },
         {}},
        {"a label and an icon on their own button",
         [this](GameObject& c) {
             Button& button = MakeButton(c, "Play", {400, 150});
             Label(button.gameObject(), "Text", "PLAY", {400, 150});
             Icon(button.gameObject(), "Icon", {60, 60}, {150, 0});
         },
         {}},
        {"a badge marked as meant to sit on its neighbour",
         [this](GameObject& c) {
             MakeButton(c, "Tile", {300, 300});
             // The badge covers 100 to 180 on both axes and the tile ends at 150, so they share a
             // 50 by 50 corner, which the marker component exempts.
             Icon(c, "Badge", {80, 80}, {140, 140}).gameObject().AddComponent<IntendedOverlap>();
         },
         {}},
        {"a card face drawn under its title (a picture that holds the label whole)",
         [this](GameObject& c) {
             Icon(c, "Face", {400, 500}, {0, 0}).sprite = "circle";
             // The title spans -150 to 150 across and 100 to 200 up, wholly inside the face's 200
             // and 250 half extents.
             Label(c, "Title", "RIFLE", {300, 100}, {0, 150});
         },
         {}},
        {"a plate under a label (plates are not controls)",
         [this](GameObject& c) {
             Box(c, "Plate", {700, 200}).GetComponent<Image>()->sprite = "roundedRect";
             Label(c, "Name", "CHAPTER 1", {600, 100});
         },
         {}},
        {"a hidden panel's button under a live one",
         [this](GameObject& c) {
             GameObject& panel = Child(c, "Panel", Vec2(0.0f), Vec2(1.0f), Vec2(0.0f));
             // The panel stays active and is hidden by alpha alone, so the two buttons cover the
             // same area but one of them cannot be seen.
             panel.AddComponent<CanvasGroup>().alpha = 0.0f;
             MakeButton(panel, "Under", {300, 150});
             MakeButton(c, "Over", {300, 150});
         },
         {}},
    };
    for (const Case& c : cases) {
        GameObject& root = Child(*canvasObject, "Case", Vec2(0.0f), Vec2(1.0f), Vec2(0.0f));
        c.build(root);
        const std::vector<LayoutFault> faults = Check();
        std::vector<K> kinds;
        for (const LayoutFault& f : faults) kinds.push_back(f.kind);
        EXPECT_EQ(kinds, c.want) << c.what << "\n" << DescribeFaults(faults);
        // The old root is switched off, destroyed and given a frame to go, so its controls cannot
        // add faults to the next case.
        root.SetActive(false);
        Destroy(root);
        Frames(1);
    }
}

TEST_F(LayoutCheckTest, FaultsNameTheObjectsAndFollowTheSafeArea) {
    GameObject& hud = Child(*canvasObject, "Hud", Vec2(0.0f), Vec2(1.0f), Vec2(0.0f));
    // The bar hangs from the top edge and covers y from 1800 to 1920. The 120-high button fills it
    // exactly, so touching the screen edge is not a fault.
    GameObject& top = Child(hud, "TopBar", {0.0f, 1.0f}, {1.0f, 1.0f}, {0, 120}, {0, -60});
    MakeButton(top, "Pause", {120, 120});
    EXPECT_TRUE(Check().empty());

    // A notch 100 pixels deep at the top: the pause button now sits in it.
    SafeArea::SetInsets({.top = 100});
    auto faults = Check();
    // This must stop the test on failure, because the lines below index the first fault.
    ASSERT_EQ(faults.size(), 1u) << DescribeFaults(faults);
    EXPECT_EQ(faults[0].kind, LayoutFault::Kind::OffScreen);
    EXPECT_EQ(faults[0].first, "Canvas/Hud/TopBar/Pause");
    EXPECT_NE(faults[0].Describe().find("leaves the screen"), std::string::npos) << faults[0].Describe();

    // Under a SafeArea the bar moves down clear of it, and follows when the insets change.
    hud.AddComponent<SafeArea>();
    Frames(1);
    EXPECT_TRUE(Check().empty()) << DescribeFaults(Check());
    EXPECT_NEAR(top.GetComponent<RectTransform>()->ScreenRect().max().y, 1820.0f, 0.5f);
    // These insets replace the earlier ones as a whole: top is left out and so falls back to zero,
    // which returns the bar to 1920 while its left edge moves to 40.
    SafeArea::SetInsets({.left = 40, .bottom = 60});
    Frames(1);
    EXPECT_NEAR(top.GetComponent<RectTransform>()->ScreenRect().max().y, 1920.0f, 0.5f);
    EXPECT_NEAR(top.GetComponent<RectTransform>()->ScreenRect().x, 40.0f, 0.5f);
    // The insets would otherwise outlive this test and shift the usable area for later ones.
    SafeArea::SetInsets({});
}

TEST(ContrastRatio, MatchesTheKnownPairs) {
    struct Case {
        Color a, b;
        float ratio;
    };
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, the largest ratio, and equal colours give
    // 1, the smallest.
    const Case cases[] = {
        {Color(0, 0, 0, 1), Color(1, 1, 1, 1), 21.0f},
        {Color(1, 1, 1, 1), Color(1, 1, 1, 1), 1.0f},
        // Near-white on the bar's selected orange: the unreadable pair the bar used to show.
        {Color::Bytes(245, 247, 255), Color::Bytes(255, 184, 63), 1.61f},
        {Color::Bytes(118, 118, 118), Color(1, 1, 1, 1), 4.54f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.05f);
        EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.05f) << "either way round";
    }
}

}  // namespace
}  // namespace ui_test
