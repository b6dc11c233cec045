// The bot between the shipped home screen and a run: it finds Play again when the bar was left on another
// page, and a run or a home visit that goes on past its limit is stopped with the reason written down,
// so a stall shows in the report instead of hanging the session.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "engine/ui/Ui.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/_UI/Gameplay/RunScreens.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/SkillSelectMenu/SkillMenuBot.h"

#include "tests/support/ShippedHome.h"

namespace {

namespace ui = engine::ui;

class AutoplayBotTest : public testing_support::ShippedHomeTest {
  protected:
    /// The controls the game's own bot gets, less the shopping and the tutorials.
    hordeway::BotControls Controls() const {
        hordeway::BotControls controls;
        controls.playButton = kPlayButtonName;
        controls.continueButton = kContinueButtonName;
        controls.homePageButton = kHomeBarButtonName;
        auto cards = std::make_shared<SkillMenuBot>();
        controls.menuStep = [cards](engine::Scene& scene) { return cards->Step(scene); };
        return controls;
    }
    /// Lets `bot` play until it is done, or `seconds` have passed.
    void Play(hordeway::AutoplayBot& bot, float seconds) {
        engine.AddHooks(bot);
        for (float t = 0.0f; t < seconds && !bot.Done(); t += kFrame) engine.Tick(kFrame);
        engine.RemoveHooks(bot);
    }
};

TEST_F(AutoplayBotTest, ABarLeftOnAnotherPageIsTakenHomeOrTheVisitIsStopped) {
    struct Case {
        const char* what;
        bool knowsTheHomePage;
        const char* stoppedWith;
    };
    const Case cases[] = {
        {"it goes back for Play, and the run that never ends in time is stopped", true,
         "s without an end: wave 1/"},
        {"without the way home Play stays out of reach, and the visit is stopped", false,
         "the play button never came within reach"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenHome();
        // A tutorial that ends on its own page leaves the bar there, Play off the screen.
        ASSERT_TRUE(ui::Press(engine.scene(), std::string(kBarButtonPrefix) + "shop").ok());
        Seconds(1.0f);
        ASSERT_FALSE(ui::IsTouchable(engine.scene(), kPlayButtonName));

        hordeway::BotControls controls = Controls();
        if (!c.knowsTheHomePage) controls.homePageButton.clear();
        hordeway::AutoplayBot bot(*data, std::move(controls), 1, std::nullopt, {4.0, 6.0});
        Play(bot, 40.0f);
        ASSERT_TRUE(bot.Done()) << "the limits end the session, whatever holds it";
        ASSERT_EQ(bot.Runs().size(), 1u);
        const hordeway::BotRun& run = bot.Runs().front();
        EXPECT_NE(run.stopped.find(c.stoppedWith), std::string::npos) << run.stopped;
        EXPECT_FALSE(run.result.finished);
        EXPECT_EQ(engine.scene().name(), hordeway::kMainMenuScene) << "the bot is home again";
    }
}

}  // namespace
