#include "app/ScreenshotTrigger.h"

#include "engine/ui/UiDriver.h"
#include "game/EndScreen/EndScreenManager.h"
#include "game/_UI/Gameplay/GameFinishPanel.h"
#include "game/_UI/Gameplay/RunScreens.h"
#include "game/_UI/PausePanel/PausePanel.h"
#include "game/_UI/SkillSelectMenu/SkillMenu.h"

namespace hordeway {

const std::vector<std::string>& ScreenshotTrigger::Names() {
    static const std::vector<std::string> names = {"finish", "pause", "cards"};
    return names;
}

std::optional<ScreenshotTrigger::Event> ScreenshotTrigger::Parse(std::string_view name) {
    if (name == "finish") return Event::Finish;
    if (name == "pause") return Event::Pause;
    if (name == "cards") return Event::Cards;
    return std::nullopt;
}

bool ScreenshotTrigger::ScreenUp(engine::Engine& engine) {
    switch (_event) {
        case Event::Finish: {
            auto* panel = engine::FindFirstObjectByType<GameFinishPanel>();
            // The end clip plays over the panel; a player reads the panel once it has run.
            auto* clip = engine::FindFirstObjectByType<EndScreenManager>();
            return panel && panel->IsActive && !(clip && clip->isPlaying());
        }
        case Event::Pause: {
            PausePanel* panel = PausePanel::Instance();
            if (!panel) return false;
            if (!panel->IsActive && !_pressedPause && panel->CanOpen()) {
                // Pressed as a finger would, so the panel shows what the button really opens.
                _pressedPause = static_cast<bool>(engine::ui::Press(engine.scene(), kPauseButtonName));
            }
            return panel->IsActive;
        }
        case Event::Cards:
            for (SkillMenu* menu : engine::FindObjectsByType<SkillMenu>())
                if (menu->IsTouchable()) return true;
            return false;
    }
    return false;
}

bool ScreenshotTrigger::Ready(engine::Engine& engine) {
    const double now = engine.time().unscaledTime;
    if (now < _after || !engine.HasScene()) return false;
    if (!ScreenUp(engine)) {
        _upSince = -1.0;
        return false;
    }
    if (_upSince < 0.0) _upSince = now;
    // A card menu is pictured the moment it takes touches: the bot picks at once after that.
    return _event == Event::Cards || now - _upSince >= kSettleSeconds;
}

}  // namespace hordeway
