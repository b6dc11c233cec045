#include "game/_UI/PausePanel/PausePanel.h"

#include <algorithm>

#include <SDL2/SDL_keycode.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/RunFlow/GameTimeManager.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/_UI/PausePanel/PausePanelSkillDataUI.h"
#include "game/_UI/Transitions/LoadingPanel.h"

bool PausePanel::IsLearned(const SkillData& skill) {
    // Every pick adds a level, the starting weapon's mount included; before any the skill is at its
    // reset level (content may author a reset level above 0).
    return skill.level > skill.defaultLevel;
}

bool PausePanel::CanOpen() {
    if (IsActive || Fernwick::GameFinishedEvent::RunFinished()) return false;
    engine::GameObject* button = pauseButton.Get();
    if (!button || !button->activeInHierarchy()) return false;
    const auto* rect = button->GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    const engine::GameObject* hit =
        engine::ui::EventSystem::Of(gameObject().scene()).RaycastTop(engine::ui::ScreenCenterOf(*rect));
    return hit && (hit == button || hit->transform().IsChildOf(button->transform()));
}

bool PausePanel::IsAskingHome() const {
    const engine::GameObject* confirm = leaveConfirm.Get();
    return confirm && confirm->activeSelf();
}

void PausePanel::SetAskingHome(bool asking) {
    if (engine::GameObject* confirm = leaveConfirm.Get()) confirm->SetActive(asking);
}

void PausePanel::Update() {
    if (!engine::Input::GetKeyDown(SDLK_ESCAPE)) return;
    if (!IsActive) {
        if (CanOpen()) ShowPanel();
    } else if (IsAskingHome()) {
        CancelHome();
    } else {
        HidePanel();
    }
}

void PausePanel::AskHome() {
    if (Fernwick::GameFinishedEvent::RunFinished() || !leaveConfirm) {
        HomeButton();
        return;
    }
    SetAskingHome(true);
}

void PausePanel::CancelHome() {
    SetAskingHome(false);
}

void PausePanel::ShowPanel() {
    // After the end there is nothing left to pause, and home would cost the player the result.
    if (Fernwick::GameFinishedEvent::RunFinished()) return;
    Show();
}

void PausePanel::HidePanel() {
    Hide();
}

void PausePanel::OnShow() {
    SetAskingHome(false);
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
    SetAskingHome(false);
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
            if (!skill || !IsLearned(*skill)) continue;
            // The registry can hold a skill twice (the starting weapon is appended to a pool that may
            // already list it): one line per skill.
            if (std::any_of(_loadedSkillUIs.begin(), _loadedSkillUIs.end(),
                            [skill](const auto& line) { return line && line->skillData() == skill; }))
                continue;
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
