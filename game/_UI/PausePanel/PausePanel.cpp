#include "game/_UI/PausePanel/PausePanel.h"

#include "engine/core/Log.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/RunFlow/GameTimeManager.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/_UI/PausePanel/PausePanelSkillDataUI.h"
#include "game/_UI/Transitions/LoadingPanel.h"

void PausePanel::ShowPanel() {
    // After the end there is nothing left to pause, and home would cost the player the result.
    if (Fernwick::GameFinishedEvent::RunFinished()) return;
    Show();
}

void PausePanel::HidePanel() {
    Hide();
}

void PausePanel::OnShow() {
    LoadSkillLines();
    GameTimeManager* time = GameTimeManager::Instance();
    if (!time) {
        engine::Log::Warn("PausePanel: no GameTimeManager in the scene; the run goes on behind the panel");
        return;
    }
    _frozeTime = !time->IsFreezed();
    time->FreezeTime();
}

void PausePanel::OnHide() {
    if (_frozeTime) RestoreTime();
    ClearSkillLines();
}

void PausePanel::RestoreTime() {
    _frozeTime = false;
    if (GameTimeManager* time = GameTimeManager::Instance()) time->UnFreezeTime();
}

void PausePanel::HomeButton() {
    // The run ended while the panel was up (its last frame was already under way): the result is
    // the player's, so home only closes the panel and the end panel comes as usual.
    if (Fernwick::GameFinishedEvent::RunFinished()) {
        Hide();
        return;
    }
    // Time first: the home scene must not start frozen, whoever froze it.
    RestoreTime();
    Fernwick::GameFinishedEvent::Invoke(2);
    if (LoadingPanel* loading = LoadingPanel::Instance()) {
        loading->LoadScene(homeScene);
    } else {
        engine::SceneManager::LoadScene(homeScene);
    }
}

void PausePanel::LoadSkillLines() {
    ClearSkillLines();
    engine::GameObject* parent = skillParent.Get();
    if (skillDataHolder && parent && panelSkillDataUI) {
        for (SkillData* skill : skillDataHolder->skillsData) {
            if (!skill || skill->level < kLearnedLevel) continue;
            engine::GameObject& line = engine::Instantiate(panelSkillDataUI, &parent->transform());
            auto* ui = line.GetComponent<PausePanelSkillDataUI>();
            if (!ui) {
                engine::Log::Error(
                    "PausePanel: the skill line template has no PausePanelSkillDataUI at its root");
                engine::Destroy(line);
                continue;
            }
            ui->LoadSkillData(*skill);
            _loadedSkillUIs.emplace_back(*ui);
        }
    }
    if (engine::GameObject* hint = emptyHint.Get()) hint->SetActive(_loadedSkillUIs.empty());
}

void PausePanel::ClearSkillLines() {
    for (const auto& line : _loadedSkillUIs) {
        if (PausePanelSkillDataUI* ui = line.Get()) engine::Destroy(ui->gameObject());
    }
    _loadedSkillUIs.clear();
}
