// The navigation bar: widths, index events, lock rules and the page view following it.
#include "engine/ui/HorizontalScrollSnap.h"
#include "game/_UI/MiniBar/LockableMiniBarButton.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/MiniBar/TalentTreeMiniBarButton.h"

#include "tests/unit/game/home/HomeFixture.h"

namespace home_test {
namespace {

// Opens the home scene through the shared fixture, then drives the navigation bar by clicks, page
// moves, progress changes and simulated time, and reads back the selected index, button widths,
// looks and toasts. The two accessors look their object up anew on each call and dereference it at
// once, so they need an opened home page. Tests set the saved progress or the lose counter before
// opening where the starting state matters, and change them afterwards where the bar has to follow
// live.
class MiniBarTest : public HomeFixture {
  protected:
    QMiniBarButton& Button(const char* page) {
        return *engine::ui::FindActiveObject(engine.scene(), BarButtonName(page))
                    ->GetComponent<QMiniBarButton>();
    }
    engine::ui::HorizontalScrollSnap& Pages() {
        return *engine::ui::FindActiveObject(engine.scene(), kPagesName)
                    ->GetComponent<engine::ui::HorizontalScrollSnap>();
    }
};

TEST_F(MiniBarTest, ButtonsShareTheStartWidthAndTheSelectedOneWidens) {
    OpenHome(1);
    QMiniBar& bar = Bar();
    // Asserted rather than expected, because the loop below indexes five entries without a bounds
    // check.
    ASSERT_EQ(bar.miniBarButtons.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        QMiniBarButton& button = *bar.miniBarButtons[static_cast<size_t>(i)].Get();
        EXPECT_EQ(button.ButtonIndex, i);
        EXPECT_FLOAT_EQ(button.baseWidth(), 200.0f);
    }
    EXPECT_EQ(bar.CurrentButtonIndex(), 2) << "the home page in the middle";
    EXPECT_TRUE(Button("home").isSelected());
    // The bar then takes the canvas width (1080) less its margin.
    EXPECT_FLOAT_EQ(bar.layoutElement->preferredWidthValue, 980.0f);

    // Two samples of the widening: after 0.2 s the width lies strictly between 200 and 300, and
    // after 0.4 s in total it has arrived at 300.
    Seconds(0.2f);
    EXPECT_GT(Button("home").CurrentWidth(), 200.0f);
    EXPECT_LT(Button("home").CurrentWidth(), 300.0f) << "still on its way";
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Button("home").CurrentWidth(), 300.0f);
    EXPECT_FLOAT_EQ(Button("shop").CurrentWidth(), 200.0f);
}

TEST_F(MiniBarTest, SelectingRaisesTheIndexEventsOnceAndNotForTheSelectedButton) {
    loseCounter.SetValue(1.0f);  // the talent button is open
    OpenHome();
    QMiniBar& bar = Bar();
    std::vector<std::pair<int, int>> indexes;
    std::vector<std::string> buttons;
    // The handlers capture the local vectors by reference and store the new index first, the
    // previous one second.
    bar.buttonIndexChangedEvent.Add([&](int now, int before) { indexes.emplace_back(now, before); });
    bar.buttonChangedEvent.Add([&](QMiniBarButton& b) { buttons.push_back(b.gameObject().name()); });

    // Starting from home at index 2, the first click records {3, 2}, the repeat nothing and the
    // return {2, 3}; an event for the repeat would add a third entry.
    Click(kTalentsBarButtonName);
    Click(kTalentsBarButtonName);  // already selected: nothing
    Click(kHomeBarButtonName);
    EXPECT_EQ(indexes, (std::vector<std::pair<int, int>>{{3, 2}, {2, 3}}));
    EXPECT_EQ(buttons, (std::vector<std::string>{kTalentsBarButtonName, kHomeBarButtonName}));
    EXPECT_EQ(bar.LastButtonIndex(), 3);
    EXPECT_EQ(bar.GetMiniBarButtonByIndex(3), &Button("talents"));
    // Five buttons have the indexes 0 to 4, so 9 is out of range and must give null.
    EXPECT_EQ(bar.GetMiniBarButtonByIndex(9), nullptr);

    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Button("talents").CurrentWidth(), 200.0f) << "deselected buttons narrow again";
    EXPECT_EQ(Pages().CurrentPage(), 2) << "the page view follows the bar";
}

TEST_F(MiniBarTest, LockedButtonsRefuseWithTheirToastAndThePageStays) {
    // Progress 1 keeps the upgrades page locked, and the lose counter stays untouched so that the
    // talents page is locked as well.
    SaveProgress(1);
    OpenHome();
    const struct {
        const char* button;
        const char* toast;
    } cases[] = {{kShopBarButtonName, "Coming SOON!"},
                 {kMilitaryBarButtonName, "Coming SOON!"},
                 {kUpgradesBarButtonName, "Unlock at <color=red>Chapter 2</color>"},
                 {kTalentsBarButtonName, "Unlock After <color=red>losing Game</color>"}};
    for (const auto& c : cases) {
        Click(c.button);
        Frames(1);
        EXPECT_EQ(Toast(), c.toast) << c.button;
        EXPECT_EQ(Bar().CurrentButtonIndex(), 2) << c.button;
    }
    EXPECT_EQ(Button("shop").icon->sprite, home.looks.lockedIcon.sprite);
    EXPECT_EQ(Button("shop").backGround->color, home.looks.buttonLocked.color);
}

TEST_F(MiniBarTest, ButtonsOpenWithProgressWhileTheSceneLives) {
    SaveProgress(1);
    OpenHome();
    EXPECT_FALSE(Button("upgrades").IsUnlocked());
    // The progress changes while the page is open and no frame runs before the checks, so the
    // button has to react to the change itself.
    Fernwick::Cash::SetValue(2);
    EXPECT_EQ(Button("upgrades").icon->sprite, "triangle") << "the look follows the progress at once";
    EXPECT_EQ(Button("upgrades").backGround->color, home.looks.buttonInactive.color);
    EXPECT_EQ(Button("home").backGround->color, home.looks.buttonActive.color)
        << "the selected one keeps its look";
    Click(kUpgradesBarButtonName);
    EXPECT_EQ(Bar().CurrentButtonIndex(), 1);

    // Even progress 999 leaves the shop locked, so its lock cannot be a chapter threshold that a
    // high value would pass.
    Fernwick::Cash::SetValue(999);
    EXPECT_FALSE(Button("shop").IsUnlocked()) << "a coming-soon page never opens";
}

TEST_F(MiniBarTest, TheTalentButtonOpensAfterTheFirstDefeat) {
    OpenHome();
    EXPECT_FALSE(Button("talents").IsUnlocked());
    loseCounter.SetValue(1.0f);
    EXPECT_TRUE(Button("talents").IsUnlocked());
    Click(kTalentsBarButtonName);
    EXPECT_EQ(Bar().CurrentButtonIndex(), 3);
}

TEST_F(MiniBarTest, ASwipeOntoALockedPageGoesBackWithItsToast) {
    // Unlocks page 3, which gives the test one permitted target and, in page 4, one locked target.
    loseCounter.SetValue(1.0f);
    OpenHome();
    engine::ui::HorizontalScrollSnap& pages = Pages();
    // Moves the view and not the bar, so the selection runs from page to button here, the reverse
    // of a click.
    pages.GoToPage(3);  // as a swipe settling on the talents page
    EXPECT_EQ(Bar().CurrentButtonIndex(), 3) << "an open page selects its button";
    pages.GoToPage(4);
    EXPECT_EQ(Toast(), "Coming SOON!");
    EXPECT_EQ(Bar().CurrentButtonIndex(), 3);
    // The bar still holds 3, the last accepted index, so the view goes back there and not to the
    // home page at 2.
    EXPECT_EQ(pages.CurrentPage(), 3) << "the view returns to the selected page";
}

}  // namespace
}  // namespace home_test
