/*
 * Checks the full-screen panel manager on a UI canvas: fading a coloured cover in and out,
 * blocking touches, lifting single objects above the cover and showing a toast. The fixture builds
 * the manager from its settings and runs one frame, so that the manager has started before a test
 * acts. The fade tests sample the cover's colour part-way, while the lifting test compares an
 * object's canvas and raycaster with what it had before. The last test joins blocking and lifting
 * and asks the UI which objects can still be touched.
 */
#include <gtest/gtest.h>

#include "game/_UI/PanelPopUpManager/PanelBuilders.h"
#include "game/_UI/PanelPopUpManager/ScreenPanelManager.h"

#include "tests/unit/game/panels/PanelTestSupport.h"

namespace {

namespace ui = engine::ui;

class ScreenPanelManagerTest : public panels_test::PanelsFixture {
  protected:
    static constexpr float kDt = 0.03f;  // five frames make a whole fade

    ScreenPanelManagerTest() {
        // The four channels all differ, so a swapped or skipped channel shows up in ExpectColor.
        settings.baseScreenCoverColor = ui::Color(0.2f, 0.4f, 0.6f, 0.8f);
        canvas = &RootCanvas();
        manager = &BuildScreenPanelManager(fx.scene(), *canvas, settings);
        fx.Frames(1, kDt);  // Start
    }
    ui::Color Cover() const { return manager->screenCover->color; }

    PanelSettings settings;
    engine::GameObject* canvas = nullptr;
    ScreenPanelManager* manager = nullptr;
};

void ExpectColor(ui::Color actual, ui::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

TEST_F(ScreenPanelManagerTest, StartsUncoveredUnblockedAndReachable) {
    EXPECT_EQ(ScreenPanelManager::Instance(), manager);
    ExpectColor(Cover(), ui::Color::Clear(), "cover");
    EXPECT_FALSE(manager->touchBlocker->activeSelf());
    EXPECT_EQ(manager->toastCanvasGroup->alpha, 0.0f);
    manager->BlockTouch(true);
    EXPECT_TRUE(manager->touchBlocker->activeSelf());
    manager->BlockTouch(false);
    EXPECT_FALSE(manager->touchBlocker->activeSelf());
}

TEST_F(ScreenPanelManagerTest, CoverFadeReachesItsColourInTheFadeTime) {
    manager->CoverScreen(true);
    fx.Frames(2, kDt);
    // Two frames of five are 0.4 of the way, so from a clear start the alpha should be 0.4 × 0.8 =
    // 0.32.
    ExpectColor(Cover(), ui::Color::Lerp(ui::Color::Clear(), settings.baseScreenCoverColor, 0.4f),
                "after 0.06 s");
    // These bring the total to six frames, one past the end of the fade, so the colour must also
    // hold once it is reached.
    fx.Frames(4, kDt);
    ExpectColor(Cover(), settings.baseScreenCoverColor, "after the fade");
}

TEST_F(ScreenPanelManagerTest, InterruptingFadeContinuesFromTheColourReached) {
    manager->CoverScreen(true);
    fx.Frames(3, kDt);  // 60 % of the way
    const ui::Color reached = Cover();
    ExpectColor(reached, ui::Color::Lerp(ui::Color::Clear(), settings.baseScreenCoverColor, 0.6f), "reached");

    manager->CoverScreen(false);
    fx.Frames(1, kDt);
    // The way back starts at the colour reached and takes the full fade time again. Alpha stood at
    // 0.6 × 0.8 = 0.48; one frame of five removes a fifth of that and leaves 0.384.
    ExpectColor(Cover(), ui::Color::Lerp(reached, ui::Color::Clear(), 0.2f), "one frame back");
    fx.Frames(5, kDt);
    ExpectColor(Cover(), ui::Color::Clear(), "uncovered");
}

TEST_F(ScreenPanelManagerTest, LiftingPutsAnObjectAboveTheCoverAndLoweringRestoresItExactly) {
    struct Case {
        const char* name;
        bool hasCanvas;
        bool hasRaycaster;
        int order;
        const char* layer;
        bool overrideSorting;
    };
    // The cases cover an object with neither component, with a canvas only and with both. The
    // orders and layers differ from the lifted ones (1 and "Tutorial"), so a canvas left as lifted
    // cannot pass for a restored one.
    const Case cases[] = {
        {"bare button", false, false, 0, "Default", false},
        {"own canvas, no raycaster", true, false, 7, "Panels", false},
        {"own canvas and raycaster", true, true, -3, "AlwaysOnTop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& target = ui::CreateUiObject(fx.scene(), c.name, canvas);
        if (c.hasCanvas) {
            auto& own = target.AddComponent<ui::Canvas>();
            own.sortingOrder = c.order;
            own.SetSortingLayerName(c.layer);
            own.overrideSorting = c.overrideSorting;
        }
        if (c.hasRaycaster) target.AddComponent<ui::GraphicRaycaster>();

        manager->AddComponents(target);
        ASSERT_TRUE(manager->haveKey(target));
        auto* lifted = target.GetComponent<ui::Canvas>();
        ASSERT_NE(lifted, nullptr);
        EXPECT_TRUE(lifted->overrideSorting);
        EXPECT_EQ(lifted->sortingLayerName(), "Tutorial");
        EXPECT_EQ(lifted->sortingOrder, 1);
        EXPECT_NE(target.GetComponent<ui::GraphicRaycaster>(), nullptr);

        manager->AddComponents(target);  // lifting twice keeps the record of the original
        manager->RemoveComponents(target);
        // The frame lets any deferred removal of components finish before they are looked up.
        fx.Frames(1, kDt);
        EXPECT_FALSE(manager->haveKey(target));
        auto* after = target.GetComponent<ui::Canvas>();
        // A canvas added just for the lift must be gone, while one the object already had must
        // remain with its old values.
        EXPECT_EQ(after != nullptr, c.hasCanvas);
        if (after) {
            EXPECT_EQ(after->sortingOrder, c.order);
            EXPECT_EQ(after->sortingLayerName(), c.layer);
            EXPECT_EQ(after->overrideSorting, c.overrideSorting);
        }
        EXPECT_EQ(target.GetComponent<ui::GraphicRaycaster>() != nullptr, c.hasRaycaster);
    }
}

TEST_F(ScreenPanelManagerTest, ToastShowsOnceUntilHidden) {
    manager->ShowToast("Saved", 300.0f);
    // Dropped whole while the first toast is up: neither its text nor its height of 100 may
    // replace what is shown.
    manager->ShowToast("Other", 100.0f);
    EXPECT_TRUE(manager->IsToastActive());
    EXPECT_EQ(manager->txtToastMessage->text, "Saved");
    EXPECT_EQ(manager->toastPlacement->anchoredPosition, engine::Vec2(0.0f, 300.0f));
    EXPECT_TRUE(manager->toastAnim->IsPlaying("ShowToast"));
    manager->HideToast();
    // The toast counts as inactive at once, though its hide animation has only begun. That is why
    // the next ShowToast is accepted without a frame in between.
    EXPECT_FALSE(manager->IsToastActive());
    EXPECT_TRUE(manager->toastAnim->IsPlaying("HideToast"));
    manager->ShowToast("Other", 100.0f);
    EXPECT_EQ(manager->txtToastMessage->text, "Other");
}

}  // namespace

namespace {

TEST_F(ScreenPanelManagerTest, WhileTouchIsBlockedOnlyTheLiftedObjectTakesTouches) {
    // Each button is 200 wide and their centres are 600 apart, so neither can cover the other and
    // any loss of touch comes from the blocker.
    auto makeButton = [&](const char* name, float x) {
        auto& object = ui::CreateUiObject(fx.scene(), name, canvas);
        auto& rect = ui::RectTransform::Of(object);
        rect.sizeDelta = engine::Vec2(200.0f);
        rect.anchoredPosition = engine::Vec2(x, 0.0f);
        object.AddComponent<ui::Image>();
        return &object;
    };
    engine::GameObject* lifted = makeButton("Lifted", -300.0f);
    makeButton("Dimmed", 300.0f);
    fx.Frames(1, kDt);
    // Both must take touches to begin with, or the refusals further down would prove nothing.
    ASSERT_TRUE(ui::IsTouchable(fx.scene(), "Lifted"));
    ASSERT_TRUE(ui::IsTouchable(fx.scene(), "Dimmed"));

    manager->BlockTouch(true);
    manager->AddComponents(*lifted);
    fx.Frames(1, kDt);
    EXPECT_TRUE(ui::IsTouchable(fx.scene(), "Lifted"));
    EXPECT_FALSE(ui::IsTouchable(fx.scene(), "Dimmed"));

    // The block stays on while the lift is undone, so the object drops back under it and stops
    // taking touches.
    manager->RemoveComponents(*lifted);
    fx.Frames(1, kDt);
    EXPECT_FALSE(ui::IsTouchable(fx.scene(), "Lifted"));
}

}  // namespace
