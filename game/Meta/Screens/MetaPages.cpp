/*
 * Picks the builder for a home page by its kind and hands it the objects that page needs,
 * returning whether anything was built. The builders receive addresses inside the game data, so
 * what they show is the shared state and not a copy.
 */
#include "game/Meta/Screens/MetaPages.h"

#include "game/Data/GameData.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/SkillUpgradePanel/ArmoryBuilder.h"
#include "game/_UI/TalentTreePanel/TalentTreeBuilder.h"

bool BuildMetaPage(engine::GameObject& page, const HomePageSetup& setup, hordeway::GameData& data) {
    // Both holders are required for either page, although the talent tree uses only the
    // currencies.
    if (!data.currencies || !data.skills) return false;
    switch (setup.kind) {
        case HomePageKind::TalentTree: {
            TalentTreeRefs refs;
            refs.setup = &data.metaScreens;
            refs.stars = &data.currencies->starQResource;
            refs.barButtonName = BarButtonName(setup.name);
            BuildTalentTreePage(page, refs);
            return true;
        }
        case HomePageKind::Upgrades: {
            ArmoryRefs refs;
            refs.setup = &data.metaScreens;
            refs.coins = &data.currencies->coinQResource;
            refs.weapons = &data.skills->baseSkillDataHolder;
            refs.barButtonName = BarButtonName(setup.name);
            BuildArmoryPage(page, refs);
            return true;
        }
        default:
            return false;
    }
}
