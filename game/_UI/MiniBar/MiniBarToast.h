#pragma once
// Refusals of the home scene go to the scene's toast panel; without one they are only logged.
#include <string>

#include "engine/core/Log.h"
#include "game/_UI/Transitions/ToastPanel.h"

inline void ShowMiniBarToast(const std::string& message) {
    if (ToastPanel* toast = ToastPanel::Instance()) {
        toast->ShowNormalToasts(message);
    } else {
        engine::Log::Warn("No toast panel in the scene to show '{}'", message);
    }
}
