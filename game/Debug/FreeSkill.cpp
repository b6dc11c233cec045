/*
 * Turns a button press into one entry in the experience manager's panel queue, or a warning when
 * there is no manager.
 */
#include "game/Debug/FreeSkill.h"

#include "engine/core/Log.h"
#include "game/InGameResource/InGameXpManager.h"

void FreeSkill::Clicked() {
    InGameXpManager* experience = InGameXpManager::Instance();
    if (!experience) {
        engine::Log::Warn("FreeSkill: no experience manager in the scene to queue a level-up with");
        return;
    }
    experience->AddPanelToQueue(experience->ShowUpgradePanel());
}
