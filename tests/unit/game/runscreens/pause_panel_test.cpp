// The pause panel pressed through the HUD: game time frozen while it is open and restored on resume, a
// line per learned skill only, and leaving the run from it (time first, then finish code 2 with no end
// panel and no defeat counted, analytics "quited", then the home scene).
#include <deque>
#include <string>
#include <vector>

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
    // In registry order; in-run level 1 means available but not picked yet.
    PausePanelTest() {
        const std::vector<std::pair<std::string, int>> levels = {
            {"Sniper", 3}, {"Blades", 1}, {"Molotov", 0}, {"Armor Plating", 2}};
        for (const auto& [name, level] : levels) {
            auto& skill = skillData.emplace_back();
            skill.skillName = name;
            skill.icon = "icon_" + name;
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
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Sniper | Level 2", "Armor Plating | Level 1"}));
    EXPECT_FALSE(Panel().emptyHint->activeSelf());
    EXPECT_EQ(Panel().loadedSkillUIs()[0]->skillData(), &skillData[0]);
    Seconds(1.0f);
    EXPECT_EQ(waveManager->CurrentPath()->PathProgress, progress) << "the run stood still behind the panel";
    EXPECT_FALSE(engine::ui::IsTouchable(run.scene(), kPauseButtonName)) << "the panel covers the HUD";

    // Showing again while open adds nothing.
    Panel().ShowPanel();
    EXPECT_EQ(Lines().size(), 2u);

    Tap(kResumeButtonName);
    EXPECT_FALSE(Panel().IsActive);
    EXPECT_FALSE(GameTimeManager::Instance()->IsFreezed());
    EXPECT_EQ(engine::Time::timeScale(), 1.5f) << "the chosen speed, not normal speed";
    EXPECT_TRUE(Panel().loadedSkillUIs().empty());
    Frames(1);
    EXPECT_GT(waveManager->CurrentPath()->PathProgress, progress);

    // Open again after a skill is learned: the lines are made afresh.
    skillData[1].level = 2;
    Tap(kPauseButtonName);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Sniper | Level 2", "Blades | Level 1", "Armor Plating | Level 1"}));
}

TEST_F(PausePanelTest, ShowsTheHintWhenNothingIsLearnedYet) {
    for (SkillData& skill : skillData) skill.level = 1;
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

    Tap(kPauseHomeButtonName);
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

}  // namespace
