#pragma once
// Builds the mini tutorial panel under a root canvas, on the "Tutorial" layer above every other screen.
#include "engine/core/Core.h"
#include "game/InGameResource/Progression.h"

class MiniTutorialPanel;

MiniTutorialPanel& BuildMiniTutorialPanel(engine::Scene& scene, engine::GameObject& parentCanvas,
                                          const MiniTutorialSettings& settings,
                                          const SkillMenuColors& colors);
