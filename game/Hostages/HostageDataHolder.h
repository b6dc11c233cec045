#pragma once
// Every hostage kind in display order; holders in a run draw their kind from the unlocked ones.
#include <vector>

class HostageData;

class HostageDataHolder {
  public:
    /// Owned by the hostage assets; in display order.
    std::vector<HostageData*> hostageDatas;

    /// The kinds whose unlockLevel is at most the chapter progress now.
    std::vector<HostageData*> UnlockedHostages() const;
    /// A uniformly random unlocked kind (simulation stream). None unlocked: std::invalid_argument.
    HostageData* GetHostage() const;
};
