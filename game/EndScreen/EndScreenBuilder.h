#pragma once
// Scene wiring for the end-of-run video: a full-screen overlay under `canvas` holding the video surface
// (hidden until a run ends) and the fade that covers the change, with an EndScreenManager on it.
#include <string>

#include "engine/content/ContentRoot.h"
#include "engine/core/Core.h"
#include "engine/core/Result.h"

class EndScreenManager;

inline constexpr const char* kEndScreenName = "EndScreen";

struct EndScreenSetup {
    /// Names of the video clips (engine::VideoClips).
    std::string winVideo = "victory";
    std::string loseVideo = "defeat";
    /// Length of "ActivateScreen" / "InsctivateScreen".
    float fadeSeconds = 0.35f;
    /// Drawing order of the overlay on the panels' cover layer (above the run screens, below loading).
    int sortingOrder = 8;
};

/// Reads the "endScreen" part of "home.json" (the run's way out).
engine::Result<EndScreenSetup> LoadEndScreenSetup(engine::content::ContentRoot& content);

EndScreenManager& BuildEndScreen(engine::Scene& scene, engine::GameObject& canvas,
                                 const EndScreenSetup& setup);
