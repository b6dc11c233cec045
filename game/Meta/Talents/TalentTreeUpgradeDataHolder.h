#pragma once
// The one registry through which weapons and the vehicle read talents by reference key.
#include <string>
#include <string_view>
#include <vector>

#include "game/Meta/Talents/TalentTreeUpgradeData.h"

/// A reference key and the talent it names (a data asset).
struct TalentTreeUpgradePack {
    std::string referenceKey;
    TalentTreeUpgradeData* talentTreeUpgradeData = nullptr;
};

class TalentTreeUpgradeDataHolder {
  public:
    /// The talent of the first pack, in list order, whose key equals `referenceKey` (exact, case-sensitive).
    /// A key no pack carries is an authoring fault the reader cannot recover from: it logs an error naming
    /// the key and throws std::out_of_range.
    TalentTreeUpgradeData& GetUpgradeData(std::string_view referenceKey) const;
    /// As GetUpgradeData, but nullptr for an unknown key (for checks while loading).
    TalentTreeUpgradeData* FindUpgradeData(std::string_view referenceKey) const;

    std::vector<TalentTreeUpgradePack> talentTreeUpgradePacks;
};
