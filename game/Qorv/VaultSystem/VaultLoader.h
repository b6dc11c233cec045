#pragma once
// Reads the vault's slots from content/vault.json.
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "game/_UI/MiniBar/ImageLook.h"

inline constexpr const char* kVaultFile = "vault.json";

struct VaultSlotSetup {
    std::string name;
    std::string title;
    std::string prefKey;
    float fullDuration = 3600.0f;
    int unlockedLevel = 0;
    std::vector<int> maxProduceValue;
    std::vector<int> upgradeCosts;
    ImageLook icon;
};

struct VaultSetup {
    float openSeconds = 0.25f;
    float closeSeconds = 0.2f;
    std::vector<VaultSlotSetup> slots;
};

/// Loads "vault.json". The error names the file, the JSON pointer and the fault (schema faults; two slots
/// with one name or sharing a saved key; a slot whose lists differ in length).
engine::Result<VaultSetup> LoadVault(engine::content::ContentRoot& content);
