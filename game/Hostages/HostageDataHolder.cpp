/*
 * Filters the kinds afresh at each call, so a random draw follows current progress; null entries
 * are skipped and the list's order is kept.
 */
#include "game/Hostages/HostageDataHolder.h"

#include "game/Fernwick/Utilities/EnumerableExtension.h"
#include "game/Hostages/HostageData.h"

std::vector<HostageData*> HostageDataHolder::UnlockedHostages() const {
    std::vector<HostageData*> unlocked;
    for (HostageData* kind : hostageDatas) {
        if (kind && kind->IsUnlocked()) unlocked.push_back(kind);
    }
    return unlocked;
}

HostageData* HostageDataHolder::GetHostage() const {
    return Fernwick::EnumerableExtension::PickRandom(UnlockedHostages());
}
