#pragma once
// The testing tools' buttons, shown only when the game runs with developer tools on.
#include "engine/core/Core.h"

class FreeSkill;
class WorldSkip;

inline constexpr const char* kWorldSkipButtonName = "DevSkipChapterButton";
inline constexpr const char* kFreeSkillButtonName = "DevFreeSkillButton";

/// A small button at the top left of `canvas` with `label`; returns its object.
engine::GameObject& BuildDeveloperButton(engine::Scene& scene, engine::GameObject& canvas, const char* name,
                                         const char* label, float fromTop);

/// The free level-up button for the run scene (it needs the scene's InGameXpManager when pressed).
FreeSkill& BuildFreeSkillButton(engine::Scene& scene, engine::GameObject& canvas);
