#pragma once
// Reads the talents and their reference keys from content/talents.json.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "game/Meta/Talents/TalentTreeUpgradeDataHolder.h"

/// Every talent of the game and the one holder that names them by reference key. The talents live as long
/// as this object (the whole process); the holder's packs and every pointer handed out point into it.
struct TalentAssets {
    struct Entry {
        std::string id;
        std::unique_ptr<TalentTreeUpgradeData> talent;
    };
    /// In file order.
    std::vector<Entry> talents;
    TalentTreeUpgradeDataHolder holder;

    /// The talent with this content id, or nullptr (for wiring the talent tree's chain).
    TalentTreeUpgradeData* Find(std::string_view id) const;
};

/// The reference keys the weapons and the vehicle read; loading fails when one is missing.
inline constexpr std::string_view kRequiredTalentKeys[] = {"Damage", "Health", "HealthRegen", "Reload"};

/// Loads "talents.json". The error names the file, the JSON pointer and the fault: schema faults, a
/// repeated id or preference key, a pack naming an unknown talent, a missing required reference key.
engine::Result<std::unique_ptr<TalentAssets>> LoadTalents(engine::content::ContentRoot& content);
