#pragma once
// The pause panel: opened from the HUD's pause button (or Escape), it freezes game time and lists every
// skill the car carries this run, the weapon it started with included; resume (or Escape) closes it and
// restores time; home asks first, then gives the run up (GameFinishedEvent(2): no end-of-run panel, no
// defeat counted) and returns to the home scene.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"

class PausePanelSkillDataUI;
class SkillData;
class SkillDataHolder;

class PausePanel : public Fernwick::GameUIPanelSingletone<PausePanel> {
  public:
    /// Whether the run has given `skill` a level: picked from a card, or the weapon the car started with.
    static bool IsLearned(const SkillData& skill);

    /// The run's skill registry (a process-lifetime asset); no lines without it.
    SkillDataHolder* skillDataHolder = nullptr;
    /// One skill line; its root carries a PausePanelSkillDataUI.
    engine::Prefab panelSkillDataUI;
    /// Where the lines are placed.
    engine::Ref<engine::GameObject> skillParent;
    /// Shown while no skill is learned (optional).
    engine::Ref<engine::GameObject> emptyHint;
    /// The question home asks before the run is given up (optional: without it home leaves at once).
    engine::Ref<engine::GameObject> leaveConfirm;
    /// The HUD's pause button: Escape opens the panel only while a finger could press it.
    engine::Ref<engine::GameObject> pauseButton;
    std::string homeScene = "MainMenu";

    /// Shows the panel with a line per learned skill (in the registry's order) and freezes game time.
    /// Does nothing while the panel is already shown, or once the run has ended.
    void ShowPanel();
    /// Bound to resume: restores game time, removes the lines and hides the panel.
    void HidePanel();
    /// Bound to home: asks whether to give the run up (shows leaveConfirm); leaves at once without it.
    void AskHome();
    /// Bound to the question's stay: back to the panel.
    void CancelHome();
    /// Bound to the question's leave: restores game time, raises GameFinishedEvent(2), loads the home
    /// scene. Once the run has ended it only hides the panel, so the result is kept.
    void HomeButton();
    /// Whether the panel may open now: the run goes on, it is closed and the pause button is reachable
    /// (no card menu or other panel over it).
    bool CanOpen();
    bool IsAskingHome() const;

    const std::vector<engine::Ref<PausePanelSkillDataUI>>& loadedSkillUIs() const { return _loadedSkillUIs; }

  protected:
    void OnShow() override;
    void OnHide() override;
    /// Escape: opens the panel, closes the question, or resumes.
    void Update() override;

  private:
    void LoadSkillLines();
    void ClearSkillLines();
    void RestoreTime();
    void SetAskingHome(bool asking);

    std::vector<engine::Ref<PausePanelSkillDataUI>> _loadedSkillUIs;
    /// Whether opening froze time: a menu that had frozen it before keeps it frozen after resume.
    bool _frozeTime = false;
};
