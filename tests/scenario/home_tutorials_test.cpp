// The first-run tutorials on the shipped home screen, headless, pressed by name as a finger would: the
// hand onto Play on the first visit, the talent tree's two guided purchases after the first defeat, and
// tutorials left half-way running again.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "game/Data/GameData.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/Tutorial/Steps/EnterGameTutorial.h"
#include "game/Tutorial/Steps/UpgradeTelentTreeTutorial.h"
#include "game/Tutorial/TutorialBuilder.h"
#include "game/Tutorial/TutorialManager.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/PanelPopUpManager/ScreenPanelManager.h"
#include "game/_UI/TalentTreePanel/BuyMenuUI.h"
#include "game/_UI/TalentTreePanel/TalentTreeBuilder.h"
#include "game/_UI/TalentTreePanel/TalentTreePanel.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"

#include "tests/support/TempStore.h"

namespace {

namespace ui = engine::ui;
// Time advances in fixed steps of this length, so a wait given in seconds becomes a frame count:
// 2.8 s is about 168 ticks.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kStars = "StarAmount";

// Each test writes its starting profile into the store, calls Visit() to build the home scene from
// it, then alternates waiting for the hand with tapping by name. Progress is judged by stored
// flags, the cover's alpha and which buttons can be touched.
class HomeTutorialsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed load is fatal here, and GoogleTest then skips the test body, so no test runs
        // with a null `data`.
        auto loaded = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        data = std::move(loaded).value();
        input.SetScreenSize(540, 960);
        engine.AddHooks(input);
        hordeway::RegisterGameScenes(engine, *data);
    }
    // Loads the scene afresh while the store keeps its values, so a second call acts as the player
    // coming back. Preferences that should shape a visit are written before it.
    void Visit() { engine.LoadSceneNow(hordeway::kMainMenuScene); }
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Tick(kFrame);
    }
    bool Touchable(const std::string& name) { return ui::IsTouchable(engine.scene(), name); }
    // The touch check comes first so that a covered button fails the test. The ticks afterwards,
    // about six frames, give the press time to take effect. A failed ASSERT leaves only this
    // helper, and the calling test carries on.
    void Tap(const std::string& name) {
        ASSERT_TRUE(Touchable(name)) << name << " is covered or off screen";
        auto pressed = ui::Press(engine.scene(), name);
        ASSERT_TRUE(pressed.ok()) << pressed.error();
        Seconds(0.1f);
    }
    // Null means there is no manager or no tutorial left to run; a tutorial that is merely waiting
    // for its condition is still returned.
    TutorialBase* Current() {
        TutorialManager* manager = TutorialManager::Instance();
        return manager ? manager->Current() : nullptr;
    }
    /// Waits (at most `limit` seconds) until the hand rests on `name` and taps there.
    void WaitForHandOn(const std::string& name, float limit = 3.0f) {
        for (float t = 0.0f; t < limit; t += kFrame) {
            TutorialBase* tutorial = Current();
            // Pointing at the target is not enough: the hand must also be in its clicking state.
            // The test comes before the tick, so a hand already there costs no frame.
            if (tutorial && tutorial->PointedAt() && tutorial->PointedAt()->name() == name &&
                tutorial->Hand()->IsClicking())
                return;
            engine.Tick(kFrame);
        }
        FAIL() << "the hand never came to rest on " << name;
    }
    // Reads the manager without a null check, so a scene that has one must be loaded first.
    float Cover() { return ScreenPanelManager::Instance()->screenCover->color.a; }
    static bool Flag(const char* key) { return Fernwick::BoolPrefs::GetBool(key, false); }
    static float Stars() { return engine::Prefs::Store().GetFloat(kStars, 0.0f); }

    // Members are destroyed in reverse order: the engine goes first, while the input hooked into
    // it and the data its scenes were registered with still exist, and the store goes last.
    testing_support::TempStore store;
    std::unique_ptr<hordeway::GameData> data;
    engine::InputSystem input;
    engine::Engine engine;
};

TEST_F(HomeTutorialsTest, FirstVisitWaitsThenDarkensAndOnlyPlayAnswersUntilPressed) {
    Visit();
    // Stops just short of the three-second mark; the further 0.5 s below crosses it, to about 3.3
    // s.
    Seconds(2.8f);
    EXPECT_EQ(Cover(), 0.0f) << "no cover during the first three seconds";
    // Blocking and darkening are checked apart, because at this point the cover is fully
    // transparent and yet no button answers.
    EXPECT_FALSE(Touchable(kPlayButtonName)) << "but every touch is blocked";
    EXPECT_FALSE(Touchable(kTalentsBarButtonName));

    Seconds(0.5f);
    EXPECT_GT(Cover(), 0.5f) << "darkened";
    WaitForHandOn(kPlayButtonName);
    EXPECT_TRUE(Touchable(kPlayButtonName));
    for (const char* other :
         {kNextChapterButtonName, kShopBarButtonName, kTalentsBarButtonName, kUpgradesBarButtonName}) {
        EXPECT_FALSE(Touchable(other)) << other << " answers during the tutorial";
    }
    EXPECT_FALSE(Flag(kEnterGameTutorialKey));

    Tap(kPlayButtonName);
    EXPECT_TRUE(Flag(kEnterGameTutorialKey)) << "stored once Play has started the loading";
    // Allows up to 600 frames, ten seconds, for loading. The loop also ends on timeout, so the
    // assertion after it tells arrival from giving up.
    for (int i = 0; i < 600 && engine.scene().name() != hordeway::kGameplayScene; ++i) engine.Tick(kFrame);
    ASSERT_EQ(engine.scene().name(), hordeway::kGameplayScene) << "Play leads to the run";

    // The next visit (no defeat yet): the chain waits at the talent tutorial, and the screen is free.
    Visit();
    // Four seconds is past the opening three-second block, so a tutorial that wrongly started
    // guiding would show by now.
    Seconds(4.0f);
    TutorialBase* waiting = Current();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->PrefsKey, kUpgradeTalentTreeTutorialKey);
    EXPECT_FALSE(waiting->IsGuiding());
    EXPECT_EQ(Cover(), 0.0f);
    EXPECT_TRUE(Touchable(kPlayButtonName));
    EXPECT_TRUE(Touchable(kShopBarButtonName));
}

TEST_F(HomeTutorialsTest, ATutorialLeftHalfWayRunsAgainOnTheNextVisit) {
    Visit();
    // The limit is raised to 5 s because the opening block alone would use up the default three.
    WaitForHandOn(kPlayButtonName, 5.0f);
    Visit();  // the scene is left without pressing Play
    EXPECT_FALSE(Flag(kEnterGameTutorialKey));
    Seconds(3.2f);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->PrefsKey, kEnterGameTutorialKey);
    WaitForHandOn(kPlayButtonName);

    // The talent tutorial, left between its two purchases, starts over with both.
    engine::Prefs::Store().SetInt(kEnterGameTutorialKey, 1);
    // Together with the flag above, a stored defeat makes the talent tutorial start guiding;
    // without it the tutorial only waits.
    engine::Prefs::Store().SetFloat("LoseCount", 1.0f);
    Visit();
    WaitForHandOn(kTalentsBarButtonName, 5.0f);
    Tap(kTalentsBarButtonName);
    WaitForHandOn(TalentTreePanel::NodeName(0));
    Tap(TalentTreePanel::NodeName(0));
    WaitForHandOn(kTalentBuyButtonName);
    Tap(kTalentBuyButtonName);
    EXPECT_EQ(TalentTreePanel::TalentTreeLevel(), 1);
    Visit();
    // One purchase must not set the flag, which stands for the whole tutorial. The hand then
    // returns to the bar button, its first stop, not to the second node.
    EXPECT_FALSE(Flag(kUpgradeTalentTreeTutorialKey));
    WaitForHandOn(kTalentsBarButtonName, 5.0f);
}

// `name` becomes the test's suffix, and `starsBefore` decides whether the tutorial must grant
// stars (0) or leave the balance alone (500).
struct GuidedCase {
    const char* name;
    float starsBefore;
};

class GuidedPurchases : public HomeTutorialsTest, public ::testing::WithParamInterface<GuidedCase> {};

TEST_P(GuidedPurchases, AfterTheFirstDefeatTheHandGuidesTwoTalentPurchases) {
    const GuidedCase& c = GetParam();
    engine::Prefs::Store().SetInt(kEnterGameTutorialKey, 1);
    engine::Prefs::Store().SetFloat("LoseCount", 1.0f);
    engine::Prefs::Store().SetFloat(kStars, c.starsBefore);
    Visit();
    Seconds(2.5f);
    EXPECT_FALSE(Touchable(kTalentsBarButtonName)) << "blocked for the first three seconds";
    WaitForHandOn(kTalentsBarButtonName);
    EXPECT_FALSE(Touchable(kPlayButtonName));
    EXPECT_FALSE(Touchable(kShopBarButtonName));
    Tap(kTalentsBarButtonName);
    ASSERT_TRUE(TalentTreePanel::Instance()->IsMenuActive());

    float spent = 0.0f;
    for (int purchase = 0; purchase < 2; ++purchase) {
        SCOPED_TRACE(purchase);
        const std::string node = TalentTreePanel::NodeName(purchase);
        // Read before the purchase and kept, since the current upgrade may be a different one once
        // Buy is pressed.
        const float price =
            static_cast<float>(TalentTreePanel::Instance()->GetCurrentUpgrade()->UpgradeCost());
        WaitForHandOn(node);
        EXPECT_GE(Stars(), price) << "the price is covered before the node is shown";
        // Holds in both rounds: from 0 the balance rises to the first price, buying returns it to
        // 0, and it rises again to the second price.
        if (c.starsBefore == 0.0f) {
            EXPECT_FLOAT_EQ(Stars(), price) << "topped up to the price exactly";
        }
        EXPECT_FALSE(Touchable(kHomeBarButtonName));
        EXPECT_GT(Cover(), 0.5f) << "the rest of the screen is darkened";
        Tap(node);
        WaitForHandOn(kTalentBuyButtonName);
        // Looked up while the pop-up is open; the same pointer is used after the purchase to see
        // that the button was enabled again.
        auto* close = ui::FindButton(engine.scene(), kTalentBuyCloseName);
        ASSERT_NE(close, nullptr);
        EXPECT_FALSE(close->IsInteractable()) << "only Buy answers in the pop-up";
        Tap(kTalentBuyButtonName);
        spent += price;
        EXPECT_EQ(TalentTreePanel::TalentTreeLevel(), purchase + 1);
        Seconds(1.2f);
        EXPECT_TRUE(close->IsInteractable()) << "the pop-up's close answers again afterwards";
    }
    if (c.starsBefore == 0.0f) {
        EXPECT_FLOAT_EQ(Stars(), 0.0f) << "nothing is left of what was granted";
    } else {
        // Only the two prices may be missing from the 500, so a grant made here by mistake would
        // show as a surplus.
        EXPECT_FLOAT_EQ(Stars(), c.starsBefore - spent) << "nothing is granted to a player who can pay";
    }
    EXPECT_TRUE(Flag(kUpgradeTalentTreeTutorialKey));
    // Passes whether no tutorial is left or another one is merely waiting.
    EXPECT_FALSE(Current() && Current()->IsGuiding());
    EXPECT_TRUE(Touchable(kHomeBarButtonName)) << "the screen is the player's again";
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Stars, GuidedPurchases,
                         ::testing::Values(GuidedCase{"none", 0.0f}, GuidedCase{"plenty", 500.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeTutorialsTest, AProfileThroughBothTutorialsSeesNeither) {
    engine::Prefs::Store().SetInt(kEnterGameTutorialKey, 1);
    engine::Prefs::Store().SetInt(kUpgradeTalentTreeTutorialKey, 1);
    engine::Prefs::Store().SetFloat("LoseCount", 1.0f);
    Visit();
    Seconds(4.0f);
    // With both flags stored the chain has nothing left, so this is null, unlike the waiting
    // tutorial seen when only the first is done.
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Cover(), 0.0f);
    EXPECT_TRUE(Touchable(kPlayButtonName));
    EXPECT_TRUE(Touchable(kTalentsBarButtonName));
}

}  // namespace
