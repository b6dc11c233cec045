// The pause panel pressed through the HUD (and Escape): game time frozen while it is open and restored on
// resume, a line per skill the run gave a level (the starting weapon included), and leaving the run from
// it only after the question is answered (time first, then finish code 2 with no end panel and no defeat
// counted, analytics "quited", then the home scene).
#include <deque>
#include <string>
#include <vector>

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/_UI/Gameplay/GameFinishPanel.h"
#include "game/_UI/PausePanel/PausePanel.h"
#include "game/_UI/PausePanel/PausePanelSkillDataUI.h"

#include "tests/unit/game/runscreens/RunScreensFixture.h"

namespace {

class PausePanelTest : public runscreens_test::RunScreensTest {
  protected:
    // In registry order: name, reset level, in-run level. The shipped skills reset to 0 and the weapon
    // loader learns the starting weapon once (level 1), as a card pick does; Drones authors a reset level
    // of 1 and is not picked yet.
    PausePanelTest() {
        const std::vector<std::tuple<std::string, int, int>> levels = {{"Sniper", 0, 3},
                                                                       {"Assault Rifle", 0, 1},
                                                                       {"Molotov", 0, 0},
                                                                       {"Armor Plating", 0, 2},
                                                                       {"Drones", 1, 1}};
        for (const auto& [name, reset, level] : levels) {
            auto& skill = skillData.emplace_back();
            skill.skillName = name;
            skill.icon = "icon_" + name;
            skill.defaultLevel = reset;
            skill.level = level;
        }
        for (SkillData& skill : skillData) holder.skillsData.push_back(&skill);
        skills = &holder;
    }

    PausePanel& Panel() { return *screens.pausePanel; }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const auto& line : Panel().loadedSkillUIs())
            lines.push_back(line->txtSkillName->text + " | " + line->txtSkillLevel->text);
        return lines;
    }

    std::deque<SkillData> skillData;  // never moved: the registry points into it
    SkillDataHolder holder;
};

TEST_F(PausePanelTest, FreezesTimeWhileOpenListsLearnedSkillsAndRestoresTheSpeedOnResume) {
    Build(2, 4.0f);
    Seconds(1.0f);
    GameTimeManager::Instance()->SetTime(1.5f);
    ASSERT_NE(waveManager->CurrentPath(), nullptr);

    Tap(kPauseButtonName);
    const float progress = waveManager->CurrentPath()->PathProgress;
    EXPECT_TRUE(Panel().IsActive);
    EXPECT_TRUE(GameTimeManager::Instance()->IsFreezed());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Sniper | Level 3", "Assault Rifle | Level 1",
                                                 "Armor Plating | Level 2"}));
    EXPECT_FALSE(Panel().emptyHint->activeSelf());
    EXPECT_EQ(Panel().loadedSkillUIs()[0]->skillData(), &skillData[0]);
    Seconds(1.0f);
    EXPECT_EQ(waveManager->CurrentPath()->PathProgress, progress) << "the run stood still behind the panel";
    EXPECT_FALSE(engine::ui::IsTouchable(run.scene(), kPauseButtonName)) << "the panel covers the HUD";

    // Showing again while open adds nothing.
    Panel().ShowPanel();
    EXPECT_EQ(Lines().size(), 3u);

    Tap(kResumeButtonName);
    EXPECT_FALSE(Panel().IsActive);
    EXPECT_FALSE(GameTimeManager::Instance()->IsFreezed());
    EXPECT_EQ(engine::Time::timeScale(), 1.5f) << "the chosen speed, not normal speed";
    EXPECT_TRUE(Panel().loadedSkillUIs().empty());
    Frames(1);
    EXPECT_GT(waveManager->CurrentPath()->PathProgress, progress);

    // Open again after a skill is learned: the lines are made afresh.
    skillData[2].level = 1;
    skillData[4].level = 2;
    Tap(kPauseButtonName);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Sniper | Level 3", "Assault Rifle | Level 1", "Molotov | Level 1",
                                        "Armor Plating | Level 2", "Drones | Level 1"}));
}

TEST_F(PausePanelTest, ShowsTheHintWhenNothingIsLearnedYet) {
    for (SkillData& skill : skillData) skill.level = skill.defaultLevel;
    Build(1, 4.0f);
    Frames(2);
    Tap(kPauseButtonName);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Panel().emptyHint->activeSelf());
}

TEST_F(PausePanelTest, ResumeLeavesTimeFrozenWhenAMenuHadFrozenItBefore) {
    Build(1, 4.0f);
    Frames(2);
    GameTimeManager::Instance()->FreezeTime();  // a card menu is open
    Panel().ShowPanel();
    Panel().HidePanel();
    EXPECT_TRUE(GameTimeManager::Instance()->IsFreezed());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(PausePanelTest, LeavingFromPauseRestoresTimeThenGivesTheRunUpWithoutAnEndPanel) {
    Build(3, 4.0f);
    Seconds(1.0f);
    std::vector<std::string> order;
    Fernwick::GameFinishedEvent::Register([&](int code) {
        order.push_back("finished " + std::to_string(code) + " at scale " +
                        engine::ToText(engine::Time::timeScale()));
    });
    Tap(kPauseButtonName);
    ASSERT_TRUE(Panel().IsActive);
    const float defeatsBefore = currencies.loseCounter.Value();

    // Home asks first; staying keeps the run and the panel.
    Tap(kPauseHomeButtonName);
    EXPECT_TRUE(Panel().IsAskingHome());
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(engine::ui::IsTouchable(run.scene(), kResumeButtonName)) << "the question covers the panel";
    Tap(kStayButtonName);
    EXPECT_FALSE(Panel().IsAskingHome());
    EXPECT_TRUE(Panel().IsActive);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(SceneName(), run.scene().name());

    Tap(kPauseHomeButtonName);
    Tap(kLeaveButtonName);
    EXPECT_EQ(order, (std::vector<std::string>{"finished 2 at scale 1"}));
    EXPECT_EQ(SceneName(), runscreens_test::kHomeScene);

    EXPECT_EQ(currencies.loseCounter.Value(), defeatsBefore) << "leaving is not a defeat";
    EXPECT_TRUE(current.skipAttamept) << "no result for the home screen to process";
    EXPECT_EQ(currencies.coinQResource.Value(), 0.0f);
    EXPECT_EQ(store.store().ReadOutbox(),
              (std::vector<std::string>{"Progression:Normal:World_0:Wave_0_quited",
                                        "Progression:Unique:World_0:Wave_0_quited"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

void PressKey(engine::KeyCode key) {
    engine::InputSystem::Current()->scripted().PressKey(key);
}

TEST_F(PausePanelTest, EscapeOpensClosesTheQuestionAndResumesEnterTakesTheSafeAnswer) {
    Build(2, 4.0f);
    Seconds(0.5f);
    PressKey(SDLK_ESCAPE);
    Frames(2);
    ASSERT_TRUE(Panel().IsActive);
    EXPECT_TRUE(GameTimeManager::Instance()->IsFreezed());

    // Escape backs out one step at a time: the question first, then the panel.
    Tap(kPauseHomeButtonName);
    ASSERT_TRUE(Panel().IsAskingHome());
    PressKey(SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(Panel().IsAskingHome());
    EXPECT_TRUE(Panel().IsActive);
    PressKey(SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(Panel().IsActive);
    EXPECT_FALSE(GameTimeManager::Instance()->IsFreezed());

    // Enter presses the focused button (under the mouse) or the panel's expected answer. The mouse is
    // still where home was: stay sits there, so Enter keeps the run.
    Tap(kPauseButtonName);
    Tap(kPauseHomeButtonName);
    ASSERT_TRUE(Panel().IsAskingHome());
    PressKey(SDLK_RETURN);
    Frames(2);
    EXPECT_FALSE(Panel().IsAskingHome());
    EXPECT_TRUE(Panel().IsActive);
    // With the mouse over no button, Space takes resume.
    engine::InputSystem::Current()->scripted().Queue(
        engine::InputEvents{{{engine::InputEvents::Kind::PointerMove, engine::Vec2(2.0f, 2.0f), 0}}});
    Frames(1);
    PressKey(SDLK_SPACE);
    Frames(2);
    EXPECT_FALSE(Panel().IsActive);
    EXPECT_EQ(SceneName(), run.scene().name()) << "no key leaves the run";
}

TEST_F(PausePanelTest, EscapeDoesNotOpenThePanelOverACardMenuOrAfterTheEnd) {
    Build(1, 4.0f);
    Frames(2);
    // Something over the HUD (as a card menu is) keeps the pause button out of a finger's reach.
    auto& cover = engine::ui::CreateUiObject(run.scene(), "Cover", &screens.pausePanel->gameObject());
    engine::ui::RectTransform::Of(cover).Stretch();
    cover.AddComponent<engine::ui::Image>().raycastTarget = true;
    PressKey(SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(Panel().IsActive);
    engine::Destroy(cover);
    Frames(1);

    Fernwick::GameFinishedEvent::Invoke(0);
    PressKey(SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(Panel().IsActive);
}

}  // namespace
