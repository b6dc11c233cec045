/*
 * Finds a talent by its reference key with a scan over the packs, in one variant that returns null
 * and one that throws. The throwing lookup is built on the other, so both agree on which pack
 * matches.
 */
#include "game/Meta/Talents/TalentTreeUpgradeDataHolder.h"

#include <stdexcept>

#include "engine/core/Log.h"

TalentTreeUpgradeData* TalentTreeUpgradeDataHolder::FindUpgradeData(std::string_view referenceKey) const {
    for (const TalentTreeUpgradePack& pack : talentTreeUpgradePacks) {
        if (pack.referenceKey == referenceKey) return pack.talentTreeUpgradeData;
    }
    return nullptr;
}

TalentTreeUpgradeData& TalentTreeUpgradeDataHolder::GetUpgradeData(std::string_view referenceKey) const {
    TalentTreeUpgradeData* found = FindUpgradeData(referenceKey);
    // A matching pack whose talent pointer is null also ends up here.
    if (!found) {
        const std::string message = "TalentTreeUpgradeDataHolder: no talent pack with reference key '" +
                                    std::string(referenceKey) + "'; add one to talents.json";
        engine::Log::Error("{}", message);
        throw std::out_of_range(message);
    }
    return *found;
}
