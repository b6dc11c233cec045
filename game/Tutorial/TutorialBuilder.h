#pragma once
// Places the first-run tutorials on the home scene: the screen service (cover and touch blocker), the
// pointing hand above it, and the chain "Tutorials" with EnterGameTutorial then
// UpgradeTelentTreeTutorial (their object names are their flags' keys). Call it once the pages and the
// navigation bar stand: the tutorials take their controls from them.
#include "engine/core/Core.h"

struct PanelSettings;
class TutorialManager;
class TutorialHand;

inline constexpr const char* kTutorialsName = "Tutorials";
inline constexpr const char* kEnterGameTutorialKey = "EnterGameTutorial";
inline constexpr const char* kUpgradeTalentTreeTutorialKey = "UpgradeTelentTreeTutorial";
inline constexpr const char* kTutorialHandName = "TutorialHand";

/// The hand under `parentCanvas`, on the "Tutorial" layer, hidden.
TutorialHand& BuildTutorialHand(engine::Scene& scene, engine::GameObject& parentCanvas);

TutorialManager& BuildHomeTutorials(engine::Scene& scene, engine::GameObject& canvas,
                                    const PanelSettings& settings);
