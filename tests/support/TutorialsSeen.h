#pragma once
// For tests of the home screen's pages: a profile that has been through the first-run tutorials, so
// that no tutorial darkens the screen and blocks the controls they press.
#include "engine/store/Prefs.h"
#include "game/Tutorial/TutorialBuilder.h"

namespace testing_support {

inline void MarkHomeTutorialsSeen() {
    engine::Prefs::Store().SetInt(kEnterGameTutorialKey, 1);
    engine::Prefs::Store().SetInt(kUpgradeTalentTreeTutorialKey, 1);
}

}  // namespace testing_support
