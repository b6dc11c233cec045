// The shop page of the shipped home screen, headless, pressed by name as a finger would: the vault
// window with its slots, the challenge list with its cards and step lists, and Escape closing a window
// open inside a page before it goes back.
#include <chrono>
#include <string>
#include <vector>

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/DateCulture.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "game/Data/GameData.h"
#include "game/Qorv/ChallengeSystem/ChallengeDataUI.h"
#include "game/Qorv/VaultSystem/VaultResourceManager.h"
#include "game/Scenes/GameScenes.h"
#include "game/Skills/BaseSkillDataHolder.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/MiniBar/QMiniBar.h"
#include "game/_UI/Shop/ShopPageBuilder.h"
#include "game/_UI/SkillUpgradePanel/ArmoryBuilder.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillDataUI.h"
#include "game/_UI/Transitions/LoadingPanel.h"

#include "tests/support/ShippedHome.h"

namespace {

namespace ui = engine::ui;
using namespace std::chrono_literals;
using Qorv::ChallengeSystem::ChallengeDataUI;
using Qorv::ChallengeSystem::ChallengeStepInfoUI;
using Qorv::VaultSystem::VaultResourceManager;

class ShopScreensTest : public testing_support::ShippedHomeTest {
  protected:
    // Runs once the store is installed but before the home scene loads, so the vault finds this
    // time when it starts.
    void BeforeHome() override {
        // The coin safe was last emptied an hour ago.
        started = std::chrono::system_clock::now();
        engine::Prefs::Store().SetString("VaultCoins", engine::DateCulture::Current().Format(started - 1h));
    }
    // Presses only what a finger could reach, then runs about six frames so the press takes
    // effect. Longer animations need a further Seconds() from the caller.
    void Tap(const std::string& name) {
        ASSERT_TRUE(ui::IsTouchable(engine.scene(), name)) << name << " is covered or off screen";
        auto pressed = ui::Press(engine.scene(), name);
        ASSERT_TRUE(pressed.ok()) << pressed.error();
        Seconds(0.1f);
    }
    engine::GameObject* Find(const std::string& name) { return ui::FindActiveObject(engine.scene(), name); }
    /// Real seconds since the test began (the safes fill by the wall clock; a loaded machine is slow).
    float Elapsed() const {
        // The extra second is slack, so an upper bound built on this does not fail by a fraction.
        return std::chrono::duration<float>(std::chrono::system_clock::now() - started).count() + 1.0f;
    }
    std::chrono::system_clock::time_point started;
    template <class T>
    T& On(const std::string& name) {
        // The tests keep the returned reference across later taps and frames, so they read the
        // component's current values without looking it up again.
        engine::GameObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<T>();
    }
};

// Coins start with an hour on the clock, set in BeforeHome, while Stars have no stored time; the
// two slots cover a partly filled safe and a new one.
TEST_F(ShopScreensTest, VaultWindowClaimsAndClosesFromTheShopPage) {
    Tap(std::string(kBarButtonPrefix) + "shop");
    Seconds(1.0f);
    Tap(kVaultButtonName);
    Seconds(0.5f);
    ASSERT_NE(Find(kVaultWindowName), nullptr);

    auto& coins = On<VaultResourceManager>(std::string(kVaultSlotPrefix) + "Coins");
    EXPECT_GE(coins.CurrentDuration(), 3599.0f) << "the hour since the last claim";
    EXPECT_LE(coins.CurrentDuration(), 3600.0f + Elapsed());
    // The safe takes four hours to fill: 3600 s of 14400 s is 0.25, and a quarter of 120 coins is
    // the 30 below. The tolerance of 0.01 is worth 144 s of slow running.
    EXPECT_NEAR(coins.progressBar->fillAmount, 0.25f, 0.01f);
    EXPECT_EQ(coins.txtCurrentValue->text, "30");
    EXPECT_EQ(coins.txtMaxValue->text, "120");
    // Slightly over an hour has passed, so slightly under three remain. Only the first six
    // characters are compared, which leaves out the part that changes every second.
    EXPECT_EQ(coins.txtRemainedTimer->text.substr(0, 6), "2h 59m");
    auto& stars = On<VaultResourceManager>(std::string(kVaultSlotPrefix) + "Stars");
    EXPECT_LT(stars.CurrentDuration(), Elapsed()) << "a slot never seen starts filling with the home screen";

    Tap(std::string(kVaultUpgradePrefix) + "Coins");
    EXPECT_EQ(coins.Level(), 0) << "nothing pays for upgrades as built";
    Tap(std::string(kVaultClaimPrefix) + "Coins");
    // Down from at least 3599 s before the claim, so a reading under five seconds can only come
    // from a restart.
    EXPECT_LT(coins.CurrentDuration(), 5.0f) << "the claim restarted the filling";
    EXPECT_EQ(coins.txtCurrentValue->text, "0");
    Tap(std::string(kVaultClaimPrefix) + "Stars");
    EXPECT_LT(stars.CurrentDuration(), Elapsed()) << "a barely started safe cannot be claimed yet";

    Tap(kVaultCloseName);
    Seconds(0.5f);
    EXPECT_EQ(Find(kVaultWindowName), nullptr) << "closed once its clip has played";
    // The button lies on the page under the window, so being touchable shows that nothing is left
    // covering it.
    EXPECT_TRUE(ui::IsTouchable(engine.scene(), kChallengesButtonName));
}

TEST_F(ShopScreensTest, ChallengeListShowsEveryLadderAndOpensItsSteps) {
    Tap(std::string(kBarButtonPrefix) + "shop");
    Seconds(1.0f);
    Tap(kChallengesButtonName);
    Seconds(0.5f);
    ASSERT_NE(Find(kChallengesWindowName), nullptr);

    const std::string names[] = {"ZombieHunter", "Rescuer", "RoadWarrior"};
    // Starts above any real position, so the first card passes the order check.
    float previousBottom = 1e9f;
    for (const std::string& name : names) {
        auto& card = On<ChallengeDataUI>(ChallengeDataUI::kCardPrefix + name);
        // The target is the first step's, since a fresh profile is at level 0; for ZombieHunter
        // the text is "0/250".
        const int target = card.loadedChallenge()->steps.front().maxAmount;
        EXPECT_EQ(card.txtProgress->text, "0/" + std::to_string(target)) << name << " on a fresh profile";
        EXPECT_EQ(card.txtClaimButton->text, "Claim");
        EXPECT_EQ(card.imgClaimButton->color, data->home.looks.buttonLocked.color) << name;
        const auto corners = ui::RectTransform::Of(card.gameObject()).GetWorldCorners();
        // World y grows upwards: corner 1 is at the card's top and corner 0 at its bottom. Half a
        // unit of overlap is tolerated for rounding, so cards may touch.
        EXPECT_LT(corners[1].y, previousBottom + 0.5f) << name << " sits below the card before it";
        previousBottom = corners[0].y;
    }

    auto& hunter = On<ChallengeDataUI>(std::string(ChallengeDataUI::kCardPrefix) + "ZombieHunter");
    // Measured before the steps are opened, as the base for the growth check at the end.
    const float collapsed = ui::RectTransform::Of(hunter.gameObject()).rect().size().y;
    // The claim button can be pressed even in its locked colour, so the refusal has to come from
    // the challenge and not from the button.
    Tap(std::string(ChallengeDataUI::kClaimPrefix) + "ZombieHunter");
    EXPECT_EQ(hunter.loadedChallenge()->Level(), 0) << "0 of 250 claims nothing";
    Tap(std::string(ChallengeDataUI::kStepsPrefix) + "ZombieHunter");
    // Gives the rows time to unfold before their heights are read.
    Seconds(0.6f);
    for (const auto& row : hunter.loadedSteps())
        EXPECT_FLOAT_EQ(row->rect->sizeDelta.y, ChallengeStepInfoUI::kExtendedHeight);
    const float opened = ui::RectTransform::Of(hunter.gameObject()).rect().size().y;
    // Only rows that were folded add height, so the growth is three row heights, within one unit.
    EXPECT_NEAR(opened - collapsed, ChallengeStepInfoUI::kExtendedHeight * 3.0f, 1.0f)
        << "the card grew by the three rows that were folded";

    Tap(kChallengesCloseName);
    // No further wait here, unlike the vault: this window has to be gone within the tenth of a
    // second that Tap runs.
    EXPECT_EQ(Find(kChallengesWindowName), nullptr);
}

// Each case begins and ends on the home page: the second Escape of one case is what lets the next
// tap its page from there.
TEST_F(ShopScreensTest, EscapeClosesTheWindowOpenInAPageBeforeGoingBack) {
    struct Case {
        const char* page;
        std::vector<std::string> opening;  // pressed in turn on the page to open the window
        const char* window;                // names the case
        const char* close;
    };
    // The tile's name is built from the first skill in the loaded data, so the case follows the
    // content instead of a fixed name.
    const SkillBaseData& rifle = *data->skills->baseSkillDataHolder.skillsBaseData.front();
    const Case cases[] = {
        {"shop", {kVaultButtonName}, kVaultWindowName, kVaultCloseName},
        {"shop", {kChallengesButtonName}, kChallengesWindowName, kChallengesCloseName},
        {"upgrades",
         {kCollectionTabName, BaseSkillDataUI::TileName(rifle)},
         kWeaponPreviewName,
         kPreviewCloseName},
    };
    // Read before any tap, while the bar still stands on home.
    const int homeIndex = QMiniBar::Instance()->CurrentButtonIndex();
    auto escape = [&] {
        input.scripted().PressKey(SDLK_ESCAPE);
        Seconds(1.0f);  // a window's closing clip has played
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Tap(std::string(kBarButtonPrefix) + c.page);
        Seconds(1.0f);
        const int pageIndex = QMiniBar::Instance()->CurrentButtonIndex();
        // If the page were home itself, the last check of the case could not tell going back from
        // staying.
        ASSERT_NE(pageIndex, homeIndex);
        for (const std::string& name : c.opening) {
            Tap(name);
            Seconds(0.5f);
        }
        // The close button stands for the window in these checks: touchable means open and on top,
        // not touchable means closed.
        ASSERT_TRUE(ui::IsTouchable(engine.scene(), c.close)) << "the window is open on top of its page";

        escape();
        EXPECT_FALSE(ui::IsTouchable(engine.scene(), c.close)) << "Escape closes the window first";
        EXPECT_EQ(QMiniBar::Instance()->CurrentButtonIndex(), pageIndex) << "and stays on the page";
        // The last thing pressed to open the window must be reachable again; for the weapon
        // preview that is the skill tile, so the collection tab has to be still showing.
        EXPECT_TRUE(ui::IsTouchable(engine.scene(), c.opening.back())) << "the page is usable again";

        escape();
        EXPECT_EQ(QMiniBar::Instance()->CurrentButtonIndex(), homeIndex) << "then it goes back home";
    }
}

}  // namespace
