// The two displays of the car's health: the heart row (lit hearts follow the health rounded up, from
// the front; a raised maximum adds lit hearts) and the bar (fill, colour, text, low-health state and
// the armour's number).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Tweens.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/Damageable/Car/RunnerHealthBarUI.h"
#include "game/Damageable/Car/RunnerHealthHeartUI.h"
#include "game/Damageable/Car/RunnerHealthUI.h"

#include "tests/unit/game/runner/RunnerFixtures.h"

namespace {

using runner_test::CarStats;
using runner_test::RunnerWorld;

// Changes the car's health in a RunnerWorld and reads what the two displays show. The heart tests
// hang the HUD from BuildRunnerHealthHud under the canvas made here and compare the row as a text
// pattern; the bar tests wire a RunnerHealthBarUI by hand in their fixture. Both run one frame
// after building and before the first check. After that the displays are expected to follow a
// health change at once, so they are mostly read with no frame in between.
engine::GameObject& Canvas(engine::Scene& scene) {
    engine::GameObject& canvas = engine::ui::CreateUiObject(scene, "Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    return canvas;
}

// The lit pattern, front first: "##.." is two of four lit.
std::string Pattern(const RunnerHealthUI& display) {
    std::string out;
    // A heart that is out stays in the list as a dot, so the length of the string shows the
    // maximum and the marks show the health.
    for (const auto& heart : display.hearts()) out += heart->IsActive() ? '#' : '.';
    return out;
}

TEST(RunnerHeartsTest, HeartsForRoundsAnyPartOfAHeartUp) {
    struct Case {
        float health;
        int hearts;
    };
    // 1.00001 must give one heart where a plain ceiling would give two, so the rounding needs a
    // small tolerance for float error. It has to stay below 0.01, which still lights a heart.
    for (const Case& c : {Case{0.0f, 0}, Case{-1.0f, 0}, Case{0.01f, 1}, Case{1.0f, 1}, Case{1.00001f, 1},
                          Case{1.5f, 2}, Case{2.95f, 3}, Case{3.0f, 3}}) {
        EXPECT_EQ(RunnerHealthUI::HeartsFor(c.health), c.hearts) << c.health;
    }
}

TEST(RunnerHeartsTest, LitHeartsFollowTheHealthThroughLossesAndGains) {
    struct Step {
        float health;
        const char* pattern;
        bool shakes;  // the row's hit animation plays
    };
    // Maximum 3. Fractional losses and regeneration must keep the row honest: 1.0 after 1.5 shows one.
    const Step steps[] = {{1.5f, "##.", true},   {1.0f, "#..", true},  {0.95f, "#..", true},
                          {1.05f, "##.", false}, {3.0f, "###", false}, {2.0f, "##.", true},
                          {0.0f, "...", true},   {0.5f, "#..", false}};
    RunnerWorld world;
    RunnerHealth& health = world.MakeCar();
    engine::GameObject& hud = BuildRunnerHealthHud(Canvas(world.scene()), health, world.settings);
    world.Frames(1);
    auto& display = *hud.GetComponent<RunnerHealthUI>();
    auto& shake = *hud.GetComponent<engine::Animation>();
    EXPECT_EQ(Pattern(display), "###");
    EXPECT_EQ(hud.transform().Find("Hearts")->childCount(), 3u);
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "to " << step.health);
        // Clears the shake left by the step before; otherwise the gain to 1.05 would still see the
        // one started by the loss to 0.95.
        shake.Stop();
        health.SetCurrentHealth(step.health);
        EXPECT_EQ(Pattern(display), step.pattern);
        EXPECT_EQ(display.ActiveHeartCount(), RunnerHealthUI::HeartsFor(step.health));
        // The shake follows the health and not the hearts: 1.0 to 0.95 keeps the same pattern and
        // still shakes, while a gain that lights a heart does not.
        EXPECT_EQ(shake.isPlaying(), step.shakes);
    }
}

TEST(RunnerHeartsTest, AHeartAnimatesOnlyWhenItChangesState) {
    RunnerWorld world;
    RunnerHealth& health = world.MakeCar();
    engine::GameObject& hud = BuildRunnerHealthHud(Canvas(world.scene()), health, world.settings);
    world.Frames(1);
    auto& display = *hud.GetComponent<RunnerHealthUI>();
    // The back of the list is the heart that goes out first, so a fall from 3 to 2 changes this
    // one.
    RunnerHealthHeartUI& last = *display.hearts().back();
    engine::Animation& anim = *last.anim;
    // Whatever played while the row was built is stopped, so that anything playing afterwards
    // comes from the call under test.
    anim.Stop();
    last.Activate();
    EXPECT_FALSE(anim.isPlaying()) << "already lit";
    health.SetCurrentHealth(2.0f);
    EXPECT_TRUE(anim.IsPlaying(RunnerHealthHeartUI::kLostClip));
    // Gives the lost clip time to finish, because the fill reaches zero scale only at its end.
    world.Seconds(1.0f);
    EXPECT_EQ(last.transform().Find("Fill")->localScale(), engine::Vec3(0.0f)) << "the heart is out";
    anim.Stop();
    last.Deactivate();
    EXPECT_FALSE(anim.isPlaying()) << "already out";
    health.SetCurrentHealth(3.0f);
    EXPECT_TRUE(anim.IsPlaying(RunnerHealthHeartUI::kGainClip));
}

TEST(RunnerHeartsTest, ARaisedMaximumAddsLitHeartsAtTheFront) {
    RunnerWorld world;
    RunnerHealth& health = world.MakeCar();
    engine::GameObject& hud = BuildRunnerHealthHud(Canvas(world.scene()), health, world.settings);
    world.Frames(1);
    auto& display = *hud.GetComponent<RunnerHealthUI>();
    // Leaves 2 of 3 lit, so that the raise below can tell an added lit heart from a refill: it
    // must end at 3 of 4, not 4 of 4.
    world.Hit(1.0f);
    EXPECT_EQ(Pattern(display), "##.");

    UpgradePackSlot& slot = *world.skill.FindSlot("Health");
    slot.SetLevel(0);
    // Setting the level does not reach the car by itself here; the event tells the health to work
    // out its maximum again, so it has to come after the level.
    world.skill.SkillDataChangeEvent.Invoke(engine::Vec3(0.0f), world.skill, slot);
    EXPECT_EQ(Pattern(display), "###.") << "one heart more, health 3 of 4, no extra heart lit";
    ASSERT_EQ(display.hearts().size(), 4u);
    // The new heart is the row's first child, as the list's first entry.
    EXPECT_EQ(&hud.transform().Find("Hearts")->GetChild(0), &display.hearts().front()->transform());
}

// Builds the smallest bar that can be read back. All references are set before the first frame, so
// the bar never runs half wired, and the maximum is 4, which makes the ratios easy to follow.
class RunnerBarTest : public ::testing::Test {
  protected:
    RunnerBarTest() {
        health = &world.MakeCar();
        engine::GameObject& canvas = Canvas(world.scene());
        namespace ui = engine::ui;
        engine::GameObject& root = ui::CreateUiObject(world.scene(), "Bar", &canvas);
        fill = &root.AddComponent<ui::Image>();
        fill->type = ui::Image::Type::Filled;
        fill->fillMethod = ui::Image::FillMethod::Horizontal;
        value = &ui::CreateUiObject(world.scene(), "Value", &root).AddComponent<ui::Text>();
        shieldContent = &ui::CreateUiObject(world.scene(), "Shield", &root);
        shieldValue =
            &ui::CreateUiObject(world.scene(), "ShieldValue", shieldContent).AddComponent<ui::Text>();
        anim = &root.AddComponent<engine::Animation>();
        // Keeps the component from starting a clip by itself, which the low-health test would take
        // for one started by the bar.
        anim->playAutomatically = false;
        // The bar asks for its clips by name, so both have to be registered under the bar's own
        // constants.
        anim->AddClip(engine::tween::Punch(RunnerHealthBarUI::kLowClip, 0.3f, engine::Vec3(0.1f)));
        anim->AddClip(engine::tween::Punch(RunnerHealthBarUI::kHighClip, 0.3f, engine::Vec3(0.1f)));
        bar = &root.AddComponent<RunnerHealthBarUI>();
        bar->runnerHealth = *health;
        // One image serves as both the filled shape and the coloured graphic, so its amount and
        // its colour can be read from the same object.
        bar->healthBar = *fill;
        bar->healthBarGraphic = *fill;
        bar->txtValue = *value;
        bar->txtShieldValue = *shieldValue;
        bar->shieldContent = *shieldContent;
        bar->healthAnim = *anim;
        // Red at 0 and green at 1 turn the colour into a reading of the ratio: at 0.625, red is
        // 0.375 and green is 0.625.
        bar->healthBarColors =
            Tools::ColorGradient({{0.0f, engine::Vec4(1, 0, 0, 1)}, {1.0f, engine::Vec4(0, 1, 0, 1)}});
        world.Frames(1);
    }

    RunnerWorld world{CarStats{4.0f}};
    RunnerHealth* health = nullptr;
    engine::ui::Image* fill = nullptr;
    engine::ui::Text* value = nullptr;
    engine::ui::Text* shieldValue = nullptr;
    engine::GameObject* shieldContent = nullptr;
    engine::Animation* anim = nullptr;
    RunnerHealthBarUI* bar = nullptr;
};

TEST_F(RunnerBarTest, ShowsRatioColourAndWholeNumbers) {
    EXPECT_EQ(value->text, "4/4");
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_FALSE(shieldContent->activeSelf()) << "no armour, no shield number";
    health->SetCurrentHealth(2.5f);
    EXPECT_EQ(value->text, "3/4") << "whole numbers, half away from zero";
    // 2.5 of 4 is 0.625: the fill uses the exact ratio, although the text has already rounded to
    // 3/4.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.625f);
    EXPECT_NEAR(fill->color.r, 0.375f, 1e-5f);
    EXPECT_NEAR(fill->color.g, 0.625f, 1e-5f);
    // 2.4 rounds down to the 2 shown, so armour is also written as a whole number.
    health->SetCurrentArmor(2.4f);
    EXPECT_TRUE(shieldContent->activeSelf());
    EXPECT_EQ(shieldValue->text, "2");
    health->SetCurrentArmor(0.0f);
    EXPECT_FALSE(shieldContent->activeSelf());
}

TEST_F(RunnerBarTest, LowHealthAnimatesOnceOnTheWayDownAndOnceBackUp) {
    struct Step {
        float health;
        bool low;
        const char* plays;  // nullptr: nothing starts
    };
    // With a maximum of 4 the steps are 50 %, 30 %, 25 %, 32.5 % and 35 %. The limit itself counts
    // as low, and a clip starts only when the state flips.
    const Step steps[] = {{2.0f, false, nullptr},
                          {1.2f, true, RunnerHealthBarUI::kLowClip},  // exactly 30 %
                          {1.0f, true, nullptr},                      // 25 %: stays low, no replay
                          {1.3f, false, RunnerHealthBarUI::kHighClip},
                          {1.4f, false, nullptr}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "to " << step.health);
        // Without this, a clip still running from the step before would look like a replay.
        anim->Stop();
        health->SetCurrentHealth(step.health);
        EXPECT_EQ(bar->isLow(), step.low);
        if (step.plays) {
            EXPECT_TRUE(anim->IsPlaying(step.plays));
        } else {
            EXPECT_FALSE(anim->isPlaying());
        }
    }
}

}  // namespace
