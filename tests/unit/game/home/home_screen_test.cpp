// What the home screen shows around its pages: the coins and stars the player has (a run's pay counting
// up, a purchase at once), the bar's selected label readable on its bright button, and Escape going back.
#include <SDL2/SDL_keycode.h>

#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutCheck.h"
#include "game/Fernwick/Setting/Setting.h"
#include "game/Fernwick/Setting/SettingsDrawerBuilder.h"
#include "game/_UI/Home/CurrencyBar.h"
#include "game/_UI/Home/CurrencyCounter.h"
#include "game/_UI/Home/HomeBackKey.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/MiniBar/QMiniBarButton.h"

#include "tests/unit/game/home/HomeFixture.h"

namespace home_test {
namespace {

// Adds lookups by plate name for the currency display. The plate must be active and hold the
// component asked for.
class HomeScreenTest : public HomeFixture {
  protected:
    std::string Amount(const char* plate) {
        engine::GameObject* object = engine::ui::FindActiveObject(engine.scene(), plate);
        if (!object) return "<none>";
        return object->GetComponentInChildren<engine::ui::Text>()->text;
    }
    // The counter belongs to the loaded scene, so fetch it again after each OpenHome instead of
    // keeping the reference.
    CurrencyCounter& Counter(const char* plate) {
        return *engine::ui::FindActiveObject(engine.scene(), plate)->GetComponent<CurrencyCounter>();
    }
};

// Each resource saves two numbers: the amount owned, and under the same key with "Show" added, the
// amount last displayed. The page counts up only when a displayed amount exists and is lower than
// the amount owned.
TEST_F(HomeScreenTest, WhatARunPaidCountsUpFromTheAmountLastShown) {
    struct Case {
        const char* what;
        bool seenBefore;  // a display amount is saved
        float shownBefore, amount;
        bool counts;
    };
    // Stars are the coin figures divided by 20, so the first case goes from 5 to 8 stars. In the
    // third case, treating the missing display amount as 0 would wrongly count up from 0 to 75.
    const Case cases[] = {
        {"a run paid 60 coins and 3 stars since the last look", true, 100.0f, 160.0f, true},
        {"nothing changed", true, 160.0f, 160.0f, false},
        {"a profile from before the display amount was kept", false, 0.0f, 75.0f, false},
        {"the amount went down elsewhere (spent, or a restored backup)", true, 300.0f, 120.0f, false},
    };
    for (const Case& c : cases) {
        store.store().SetFloat("coins", c.amount);
        store.store().SetFloat("stars", c.amount / 20.0f);
        if (c.seenBefore) {
            store.store().SetFloat("coinsShow", c.shownBefore);
            store.store().SetFloat("starsShow", c.shownBefore / 20.0f);
        } else {
            // The cases share one store, so the keys left by the case before must go for this
            // profile to look old.
            store.store().DeleteKey("coinsShow");
            store.store().DeleteKey("starsShow");
        }
        // One frame only, so that a count that has started is still running when it is checked.
        OpenHome(1);
        for (const char* plate : {kCoinAmountName, kStarAmountName}) {
            CurrencyCounter& counter = Counter(plate);
            EXPECT_EQ(counter.counting(), c.counts) << c.what << ": " << plate;
            if (c.counts) EXPECT_LT(counter.shown(), counter.resource->Value()) << c.what;
        }
        // Long enough for the count to end; the display amount must by then have caught up with
        // the real one.
        Seconds(2.0f);
        EXPECT_EQ(Amount(kCoinAmountName), engine::FormatNumber(c.amount, "0")) << c.what;
        EXPECT_EQ(Amount(kStarAmountName), engine::FormatNumber(c.amount / 20.0f, "0")) << c.what;
        EXPECT_EQ(coins.ShowValue(), c.amount) << c.what << ": the next visit starts from here";
    }
}

// The two directions differ: a drop from 500 to 380 must be on screen after one frame, while a
// rise must still be counting then.
TEST_F(HomeScreenTest, ASpendShowsAtOnceAndAGrantCountsUp) {
    store.store().SetFloat("coins", 500.0f);
    OpenHome();
    EXPECT_EQ(Amount(kCoinAmountName), "500");
    coins.SetValue(380.0f);  // an armory purchase
    Frames(1);
    EXPECT_EQ(Amount(kCoinAmountName), "380");
    // 400.5 is exact in a float, so it tests the halfway case: it must show as 401, not 400.
    coins.SetValue(400.5f);  // a reward claimed on the home screen
    Frames(1);
    EXPECT_TRUE(Counter(kCoinAmountName).counting());
    Seconds(2.0f);
    EXPECT_EQ(Amount(kCoinAmountName), "401") << "shown to the nearest whole coin";
}

// The selected button is bright; its label and icon switch to dark ink to stay readable.
TEST_F(HomeScreenTest, TheSelectedBarLabelKeepsItsContrast) {
    // Every page's button is checked, so both the selected and the unselected colours are covered
    // in one pass.
    OpenHome();
    for (const HomePageSetup& page : home.pages) {
        auto* button = engine::FindFirstObjectByType<QMiniBarButton>();
        for (QMiniBarButton* b : engine::FindObjectsByType<QMiniBarButton>()) {
            if (b->gameObject().name() == BarButtonName(page.name)) button = b;
        }
        ASSERT_NE(button->label.Get(), nullptr) << page.name;
        // Measured against the button's own background, since that is what lies behind the label.
        const engine::ui::Color back = button->backGround->color;
        const float contrast = engine::ui::ContrastRatio(button->label->color, back);
        // 4.5 to 1 is the WCAG AA minimum for normal-size text.
        EXPECT_GE(contrast, 4.5f) << page.name << (button->isSelected() ? " (selected)" : "");
    }
}

TEST_F(HomeScreenTest, EscapeFoldsTheDrawerThenGoesBackToTheHomePage) {
    store.store().SetFloat("loses", 1.0f);  // opens the talents page
    Fernwick::SettingsDrawerArt art;
    // The callback holds art by reference and runs during OpenHome, so art has to be alive
    // whenever the scene is loaded.
    addToCanvas = [&art](engine::Scene& scene, engine::GameObject& canvas) {
        Fernwick::BuildSettingsDrawer(scene, canvas.transform(), art);
    };
    engine::InputSystem input;
    // Hooked in before the scene opens and removed at the end, because input is a local that dies
    // before the fixture's engine.
    engine.AddHooks(input);
    OpenHome();
    const int homeIndex = Bar().CurrentButtonIndex();
    // Each press gets two frames, so its effect is in place before the checks that follow.
    auto escape = [&] {
        input.scripted().PressKey(SDLK_ESCAPE);
        Frames(2);
    };

    escape();
    EXPECT_EQ(Bar().CurrentButtonIndex(), homeIndex) << "on the home page Escape does nothing";

    Click(kTalentsBarButtonName);
    Frames(1);
    // Guards the rest of the test: if the bar had stayed on home, the later return there would
    // prove nothing.
    ASSERT_NE(Bar().CurrentButtonIndex(), homeIndex);
    Fernwick::Setting* drawer = engine::FindFirstObjectByType<Fernwick::Setting>();
    drawer->OnGearClick();
    escape();
    EXPECT_FALSE(drawer->isOpen) << "the open drawer folds first";
    // One press does one thing: folding the drawer must not also change the page.
    EXPECT_NE(Bar().CurrentButtonIndex(), homeIndex);
    escape();
    EXPECT_EQ(Bar().CurrentButtonIndex(), homeIndex) << "then the bar goes back home";
    engine.RemoveHooks(input);
}

}  // namespace
}  // namespace home_test
