/*
 * Loads the talents, then the packs that give some of them a reference key, and last checks that
 * the keys needed elsewhere are present. The order matters: a pack finds its talent through the
 * list filled just before, and the key check needs all packs. Faults are noted on the reader while
 * the loading continues, and Finish() decides whether the caller gets the assets or an error. A
 * failed load therefore never hands out a partly filled object.
 */
#include "game/Meta/Talents/TalentLoader.h"

#include <algorithm>
#include <set>

#include "engine/content/Reader.h"

namespace {
constexpr const char* kTalentsFile = "talents.json";
}

TalentTreeUpgradeData* TalentAssets::Find(std::string_view id) const {
    // A linear scan that compares ids exactly; the loader also uses it to detect repeats.
    for (const Entry& e : talents) {
        if (e.id == id) return e.talent.get();
    }
    return nullptr;
}

engine::Result<std::unique_ptr<TalentAssets>> LoadTalents(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kTalentsFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kTalentsFile, document.value());

    auto assets = std::make_unique<TalentAssets>();
    std::set<std::string> prefKeys;
    for (const auto& item : root.Child("talents").Items()) {
        // Each talent has its own allocation, so its address stays the same when the vector grows.
        // The packs and the talent chain keep raw pointers that depend on this.
        auto talent = std::make_unique<TalentTreeUpgradeData>();
        const auto id = item.Require<std::string>("id");
        talent->prefKey = item.Require<std::string>("prefKey");
        talent->upgradeName = item.Require<std::string>("upgradeName");
        talent->baseValue = item.Require<float>("baseValue");
        talent->valuePerLevel = item.Require<float>("valuePerLevel");
        talent->upgradeCost = item.Require<int32_t>("upgradeCost");
        talent->costPerLevel = item.Require<int32_t>("costPerLevel");
        talent->valueSign = item.Optional<std::string>("valueSign", "");
        talent->icon = item.Require<std::string>("icon");
        // Has to run before the talent is added below, or each one would find itself and count as
        // a repeat.
        if (assets->Find(id)) (void)item.Child("id").Fail("a talent id used once, '" + id + "' repeats");
        // Two talents on one key would share (and both raise) one saved level.
        if (!prefKeys.insert(talent->prefKey).second) {
            (void)item.Child("prefKey").Fail("a preference key used once, '" + talent->prefKey + "' repeats");
        }
        assets->talents.push_back({id, std::move(talent)});
    }

    for (const auto& item : root.Child("packs").Items()) {
        TalentTreeUpgradePack pack;
        pack.referenceKey = item.Require<std::string>("referenceKey");
        const auto talentId = item.Require<std::string>("talent");
        // Stays null for an unknown id. The pack is still added, but the fault makes the whole
        // load fail, so the null does not reach a reader.
        pack.talentTreeUpgradeData = assets->Find(talentId);
        if (!pack.talentTreeUpgradeData) {
            (void)item.Child("talent").Fail("the id of a talent in /talents, got '" + talentId + "'");
        }
        assets->holder.talentTreeUpgradePacks.push_back(std::move(pack));
    }

    const auto& packs = assets->holder.talentTreeUpgradePacks;
    // Checked here so that a missing key shows up while loading and not as an exception from
    // GetUpgradeData during play.
    for (std::string_view key : kRequiredTalentKeys) {
        const bool listed = std::any_of(packs.begin(), packs.end(), [&](const TalentTreeUpgradePack& p) {
            return p.referenceKey == key;
        });
        if (!listed) {
            (void)root.Child("packs").Fail("a pack with referenceKey '" + std::string(key) +
                                           "' (weapons and the vehicle read it)");
        }
    }

    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return assets;
}
