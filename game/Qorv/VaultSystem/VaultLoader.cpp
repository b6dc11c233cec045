/*
 * Turns the vault document into a VaultSetup. A document that cannot be loaded ends the call at
 * once, while faults inside it are recorded through the readers and reported together by
 * root.Finish(). Slots are checked one by one in document order, each against those before it.
 */
#include "game/Qorv/VaultSystem/VaultLoader.h"

#include <map>

#include "engine/content/Reader.h"
#include "game/Fernwick/Utilities/ContentReads.h"
#include "game/Qorv/VaultSystem/VaultResourceManager.h"

engine::Result<VaultSetup> LoadVault(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kVaultFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kVaultFile, document.value());

    VaultSetup setup;
    setup.openSeconds = root.Require<float>("openSeconds");
    setup.closeSeconds = root.Require<float>("closeSeconds");
    // Both maps lead from a name or saved key to the pointer of the slot that took it first, so a
    // clash can be reported with both places.
    std::map<std::string, std::string> names;
    std::map<std::string, std::string> keys;
    for (const auto& r : root.Child("slots").Items()) {
        VaultSlotSetup slot;
        slot.name = r.Require<std::string>("name");
        slot.title = r.Require<std::string>("title");
        slot.prefKey = r.Require<std::string>("prefKey");
        slot.fullDuration = r.Require<float>("fullDuration");
        slot.unlockedLevel = r.Require<int>("unlockedLevel");
        slot.maxProduceValue = r.Require<std::vector<int>>("maxProduceValue");
        slot.upgradeCosts = r.Require<std::vector<int>>("upgradeCosts");
        const auto icon = r.Child("icon");
        slot.icon = {icon.Require<std::string>("sprite"), Fernwick::ReadHexColor(icon, "color")};
        // A slot with a faulty field skips the checks below, which would otherwise compare values
        // that were never read.
        if (!r.Ok()) continue;

        // Both lists are read at the same level: a shorter one would quietly repeat its last entry.
        if (slot.maxProduceValue.size() != slot.upgradeCosts.size()) {
            (void)r.Child("upgradeCosts")
                .Fail("as many entries as maxProduceValue (" + std::to_string(slot.maxProduceValue.size()) +
                      "), got " + std::to_string(slot.upgradeCosts.size()));
        }
        // emplace leaves an existing entry as it is, so on a clash `it` shows the earlier slot.
        if (const auto [it, added] = names.emplace(slot.name, r.Pointer()); !added)
            (void)r.Child("name").Fail("a name no other slot has, '" + slot.name + "' is also at " +
                                       it->second);
        // A slot saves under two keys, and both must be unique: with prefKeys "A" and "ALevel",
        // the level of the first slot would overwrite the start time of the second.
        for (const std::string& key :
             {slot.prefKey, slot.prefKey + Qorv::VaultSystem::VaultResourceManager::kLevelSuffix}) {
            if (const auto [it, added] = keys.emplace(key, r.Pointer()); !added)
                (void)r.Child("prefKey").Fail("a key no other slot saves under, '" + key +
                                              "' is also used at " + it->second);
        }
        setup.slots.push_back(std::move(slot));
    }
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return setup;
}
