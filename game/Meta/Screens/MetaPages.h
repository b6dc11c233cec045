#pragma once
// The home scene's between-run pages: the talent tree on the talent-tree page and the armory (weapon
// cards, preview, the affordable-upgrades badge on its bar button) on the upgrades page.
#include "engine/core/Core.h"

namespace hordeway {
class GameData;
}
struct HomePageSetup;

/// Builds `page` when it is one of these pages; false for any other kind.
bool BuildMetaPage(engine::GameObject& page, const HomePageSetup& setup, hordeway::GameData& data);
