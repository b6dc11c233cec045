#pragma once
// The pause panel: opened from the HUD's pause button, it freezes game time and lists the skills
// learned this run; resume closes it and restores time; home gives the run up (GameFinishedEvent(2):
// no end-of-run panel, no defeat counted) and returns to the home scene.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"

class PausePanelSkillDataUI;
class SkillDataHolder;

class PausePanel : public Fernwick::GameUIPanelSingletone<PausePanel> {
  public:
    /// A skill counts as learned from this in-run level on (level 1 = available, not yet picked).
    static constexpr int kLearnedLevel = 2;

    /// The run's skill registry (a process-lifetime asset); no lines without it.
    SkillDataHolder* skillDataHolder = nullptr;
    /// One skill line; its root carries a PausePanelSkillDataUI.
    engine::Prefab panelSkillDataUI;
    /// Where the lines are placed.
    engine::Ref<engine::GameObject> skillParent;
    /// Shown while no skill is learned (optional).
    engine::Ref<engine::GameObject> emptyHint;
    std::string homeScene = "MainMenu";

    /// Shows the panel with a line per learned skill (in the registry's order) and freezes game time.
    /// Does nothing while the panel is already shown, or once the run has ended.
    void ShowPanel();
    /// Bound to resume: restores game time, removes the lines and hides the panel.
    void HidePanel();
    /// Bound to home: restores game time, raises GameFinishedEvent(2), loads the home scene. Once the
    /// run has ended it only hides the panel, so the result is kept.
    void HomeButton();

    const std::vector<engine::Ref<PausePanelSkillDataUI>>& loadedSkillUIs() const { return _loadedSkillUIs; }

  protected:
    void OnShow() override;
    void OnHide() override;

  private:
    void LoadSkillLines();
    void ClearSkillLines();
    void RestoreTime();

    std::vector<engine::Ref<PausePanelSkillDataUI>> _loadedSkillUIs;
    /// Whether opening froze time: a menu that had frozen it before keeps it frozen after resume.
    bool _frozeTime = false;
};
