/*
 * Drives panels through show and hide and checks what their listeners, the shared open-panel count
 * and outside triggers see of it. Opening and closing a panel moves a static count in
 * GameUIPanelsManager, which decides when the first opening and the last closing are announced.
 * Panels are reached directly, through the static functions of their type, or through a PanelEvent
 * that a connector binds to the panel on its own object. The count and its listeners are
 * process-wide, so the tests that build panels use the fixture that resets them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/_UI/PanelPopUpManager/PanelEvent.h"
#include "game/_UI/PanelPopUpManager/UIPanelEventConnector.h"

#include "tests/unit/game/panels/PanelTestSupport.h"

namespace {

using Fernwick::GameUIPanelsManager;
using panels_test::RecorderPanel;
using Strings = std::vector<std::string>;

class PanelFrameworkTest : public panels_test::PanelsFixture {};

TEST_F(PanelFrameworkTest, ShowAndHideRunHooksOnceInOrderAndCountTheOpenPanel) {
    Strings log;
    auto& panel = MakePanel("Pause");
    panel.Connect(log);

    // The second call finds the panel open and does nothing; otherwise the count would reach 2 and
    // one Hide could not bring it back to 0.
    panel.Show();
    panel.Show();
    EXPECT_TRUE(panel.IsActive);
    EXPECT_TRUE(panel.content->activeSelf());
    EXPECT_EQ(GameUIPanelsManager::activePanels, 1);
    EXPECT_TRUE(GameUIPanelsManager::IsAnyPanelActive());

    panel.Hide();
    panel.Hide();
    EXPECT_FALSE(panel.IsActive);
    EXPECT_FALSE(panel.content->activeSelf());
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);
    // Listeners of the close still see the content: it goes after them.
    EXPECT_EQ(log, (Strings{"OnShow", "Opened", "OnHide", "Closed(content up)"}));
}

TEST_F(PanelFrameworkTest, PanelOnInactiveObjectIgnoresShowAndHide) {
    Strings log;
    auto& panel = MakePanel("Pause");
    panel.Connect(log);
    panel.gameObject().SetActive(false);

    panel.Show();
    EXPECT_FALSE(panel.IsActive);
    EXPECT_FALSE(panel.content->activeSelf());

    panel.gameObject().SetActive(true);
    panel.Show();
    // Switching the object off does not close the panel, and the Hide after it is ignored, so the
    // panel still counts as open.
    panel.gameObject().SetActive(false);
    panel.Hide();
    EXPECT_TRUE(panel.IsActive);
    EXPECT_EQ(GameUIPanelsManager::activePanels, 1);
    EXPECT_EQ(log, (Strings{"OnShow", "Opened"}));
}

TEST_F(PanelFrameworkTest, FirstOpenAndLastCloseAreAnnouncedOnce) {
    int anyShown = 0;
    int allHidden = 0;
    GameUIPanelsManager::OnAnyPanelShow.Add([&] { ++anyShown; });
    GameUIPanelsManager::OnAllPanelsHide.Add([&] { ++allHidden; });
    auto& a = MakePanel("A");
    auto& b = MakePanel("B");

    struct Step {
        RecorderPanel* panel;
        bool show;
        int anyShown, allHidden, open;
    };
    // The numbers are running totals after each step. Opening B takes the count from 1 to 2 and
    // closing A from 2 to 1, so neither is announced; only 0 to 1 and 1 to 0 are.
    const Step steps[] = {
        {&a, true, 1, 0, 1},  {&b, true, 1, 0, 2}, {&a, false, 1, 0, 1},
        {&b, false, 1, 1, 0}, {&b, true, 2, 1, 1}, {&b, false, 2, 2, 0},
    };
    int i = 0;
    for (const Step& s : steps) {
        s.show ? s.panel->Show() : s.panel->Hide();
        EXPECT_EQ(anyShown, s.anyShown) << "step " << i;
        EXPECT_EQ(allHidden, s.allHidden) << "step " << i;
        EXPECT_EQ(GameUIPanelsManager::activePanels, s.open) << "step " << i;
        ++i;
    }
}

TEST_F(PanelFrameworkTest, PanelDestroyedWhileOpenLeavesTheCountWithoutHooks) {
    Strings log;
    int allHidden = 0;
    GameUIPanelsManager::OnAllPanelsHide.Add([&] { ++allHidden; });
    auto& panel = MakePanel("Pause");
    panel.Connect(log);
    panel.Show();
    // Drops the entries of the opening, so whatever is logged later comes from the destruction.
    log.clear();

    engine::Destroy(panel.gameObject());
    fx.Frames(1);
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);
    // The last close is still announced, although the panel's own hooks stay silent.
    EXPECT_EQ(allHidden, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(PanelFrameworkTest, SingleInstanceAccessorFollowsThePanelsLife) {
    EXPECT_EQ(RecorderPanel::Instance(), nullptr);
    RecorderPanel::ShowPanel();  // no panel: nothing happens
    int opened = 0;
    // Kept in a named object because unregistering below passes the same action to say which entry
    // to remove.
    const engine::Action<> onOpened = [&] { ++opened; };
    // Without a panel this registration is dropped, not kept for later: one showing after the
    // second registration counts 1, not 2.
    RecorderPanel::RegisterOpenedListener(onOpened);

    auto& panel = MakePanel("Pause");
    EXPECT_EQ(RecorderPanel::Instance(), &panel);
    RecorderPanel::RegisterOpenedListener(onOpened);
    RecorderPanel::ShowPanel();
    EXPECT_TRUE(panel.IsActive);
    EXPECT_EQ(opened, 1);

    int closed = 0;
    const engine::Action<> onClosed = [&] { ++closed; };
    RecorderPanel::RegisterClosedListener(onClosed);
    RecorderPanel::HidePanel();
    EXPECT_EQ(closed, 1);
    RecorderPanel::UnregisterOpenedListener(onOpened);
    RecorderPanel::UnregisterClosedListener(onClosed);
    RecorderPanel::ShowPanel();
    RecorderPanel::HidePanel();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);

    engine::Destroy(panel.gameObject());
    fx.Frames(1);
    EXPECT_EQ(RecorderPanel::Instance(), nullptr);
}

TEST_F(PanelFrameworkTest, PanelEventReachesThePanelOfTheLastEnabledConnector) {
    Fernwick::PanelEvent event;
    event.Show();  // nothing bound: nothing happens
    event.Hide();

    auto& first = MakePanel("First");
    auto& second = MakePanel("Second");
    auto& firstConnector = first.gameObject().AddComponent<Fernwick::UIPanelEventConnector>(&event);
    EXPECT_EQ(firstConnector.uiPanel.Get(), &first);
    event.Show();
    EXPECT_TRUE(first.IsActive);
    event.Hide();
    EXPECT_FALSE(first.IsActive);

    // The event holds one show and one hide callback, so this connector replaces those of the
    // first, whose panel stays closed.
    second.gameObject().AddComponent<Fernwick::UIPanelEventConnector>(&event);
    event.Show();
    EXPECT_FALSE(first.IsActive);
    EXPECT_TRUE(second.IsActive);

    // Disabling any connector of the event empties it, even one that no longer owns it.
    firstConnector.SetEnabled(false);
    EXPECT_FALSE(static_cast<bool>(event.showListener));
    EXPECT_FALSE(static_cast<bool>(event.hideListener));
    event.Hide();
    EXPECT_TRUE(second.IsActive);

    // The event is a data asset that outlives every connector; here it is a local, so they go first.
    engine::Destroy(first.gameObject());
    engine::Destroy(second.gameObject());
    fx.Frames(1);
}

TEST(PanelEventTest, RegisteringReplacesTheSingleCallback) {
    Fernwick::PanelEvent event;
    Strings log;
    event.RegisterShowListener([&] { log.push_back("show A"); });
    event.RegisterShowListener([&] { log.push_back("show B"); });
    event.RegisterHideListener([&] { log.push_back("hide"); });
    event.Show();
    event.Hide();
    // Removes just the show callback: the Show after it logs nothing, while Hide logs a second
    // "hide". After Clear the last Hide is silent too, which leaves three entries.
    event.UnregisterShowListener();
    event.Show();
    event.Hide();
    event.Clear();
    event.Hide();
    EXPECT_EQ(log, (Strings{"show B", "hide", "hide"}));
}

}  // namespace
