#include "game/_UI/MilitaryPanel/MilitaryBaseBot.h"

#include "engine/core/Log.h"
#include "engine/ui/UiDriver.h"
#include "game/Hostages/HostageData.h"
#include "game/Hostages/HostageDataHolder.h"
#include "game/_UI/MilitaryPanel/HostageDataUI.h"
#include "game/_UI/MilitaryPanel/HostageUpgradePanel.h"
#include "game/_UI/MilitaryPanel/MilitaryBaseBuilder.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/MiniBar/QMiniBar.h"

HostageData* MilitaryBaseBot::Affordable() const {
    if (!_kinds) return nullptr;
    for (HostageData* kind : _kinds->hostageDatas) {
        if (kind->IsUnlocked() && kind->CanUpgrade()) return kind;
    }
    return nullptr;
}

bool MilitaryBaseBot::Press(engine::Scene& scene, const std::string& name) {
    if (!engine::ui::IsTouchable(scene, name) || !engine::ui::Press(scene, name)) return false;
    _lastPressed = name;
    return true;
}

bool MilitaryBaseBot::Step(engine::Scene& scene) {
    // Each home scene is a new visit: its bar is a new object.
    QMiniBar* bar = QMiniBar::Instance();
    const engine::ObjectId visit = bar ? bar->Id() : engine::ObjectId{};
    if (visit != _visit) {
        _visit = visit;
        _steps = 0;
        _awayFromHome = false;
        _gaveUp = false;
    }
    if (_gaveUp || !bar) return false;
    HostageData* affordable = Affordable();
    // Only the steps of a visit under way count: a bot that is asked every frame with nothing to buy
    // has not failed to get anywhere.
    if (!affordable && !_awayFromHome) return false;
    if (++_steps > kMaxStepsPerVisit) {
        engine::Log::Warn("Bot: the military base did not come within reach; rescues left unspent");
        _gaveUp = true;
        return false;
    }

    auto* detail = engine::FindFirstObjectByType<HostageUpgradePanel>();
    const bool detailOpen =
        detail && detail->hostageData() && engine::ui::FindActiveObject(scene, kHostageUpgradeButtonName);
    const bool rosterOpen = engine::ui::FindActiveObject(scene, kCloseHostagesButtonName) != nullptr;

    if (HostageData* kind = affordable) {
        _awayFromHome = true;
        if (detailOpen) {
            if (detail->hostageData() == kind) {
                Press(scene, kHostageUpgradeButtonName);
                return true;
            }
            Press(scene, kHostageCloseButtonName);
            return true;
        }
        if (rosterOpen) {
            Press(scene, HostageCardName(*kind));
            return true;
        }
        if (!Press(scene, kOpenHostagesButtonName)) Press(scene, kMilitaryBarButtonName);
        return true;
    }
    // Nothing left to spend: close what was opened, then back to the home page's Play.
    if (detailOpen) {
        Press(scene, kHostageCloseButtonName);
    } else if (rosterOpen) {
        Press(scene, kCloseHostagesButtonName);
    } else if (Press(scene, kHomeBarButtonName)) {
        _awayFromHome = false;
    }
    return true;
}
