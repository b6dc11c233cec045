/*
 * Turns the skills document into a SkillAssets whose skills, bases, pools, levels and rarities are
 * linked by pointer. Sections are read in dependency order: skills first, then the bases that name
 * them, then the weapon list and starting pool that look them up. Broken content is reported with
 * Fail on the reader of the offending item and parsing goes on; root.Finish() at the end decides
 * whether the caller gets the assets or an error. Until then objects may be incomplete, so lookups
 * are checked for null on the way.
 */
#include "game/Skills/SkillLoader.h"

#include <algorithm>
#include <set>

#include "engine/content/Reader.h"
#include "game/Skills/DataHolders/SkillStatHolder.h"

namespace {

using engine::content::Reader;

std::string Quote(std::string_view text) {
    return "'" + std::string(text) + "'";
}

SkillType ReadType(const Reader& item) {
    const auto text = item.Require<std::string>("type");
    if (auto type = SkillTypeFromString(text)) return *type;
    (void)item.Child("type").Fail("\"Weapon\" or \"Upgrades\", got " + Quote(text));
    // Only a filler that lets parsing continue, since the failure above already dooms the load.
    return SkillType::Weapon;
}

UpgradePackSlot ReadSlot(const Reader& item) {
    UpgradePackSlot slot;
    slot.prefsKey = item.Require<std::string>("prefsKey");
    slot.unlockLevel = item.Optional<int32_t>("unlockLevel", 0);
    slot.defaultValue = item.Optional<float>("defaultValue", 0.0f);
    slot.information = item.Optional<std::string>("information", "");
    slot.icon = item.Optional<std::string>("icon", "");
    slot.ignoreUpgrade = item.Optional<bool>("ignoreUpgrade", false);
    slot.forceLevels = item.Optional<std::vector<int32_t>>("forceLevels", {});
    for (const Reader& step : item.Child("upgrades").Items()) {
        slot.upgrades.push_back(
            {step.Require<std::string>("upgradeInfo"), step.Require<float>("upgradeValue")});
    }
    // A slot that is read must have a step to read (clamped access would otherwise index nothing).
    if (slot.upgrades.empty()) (void)item.Child("upgrades").Fail("at least one step");
    return slot;
}

std::unique_ptr<SkillData> ReadSkill(const Reader& item) {
    auto skill = std::make_unique<SkillData>();
    skill->skillName = item.Require<std::string>("skillName");
    skill->type = ReadType(item);
    skill->icon = item.Require<std::string>("icon");
    skill->isUnlocked = item.Optional<bool>("isUnlocked", false);
    skill->defaultLevel = item.Optional<int32_t>("defaultLevel", 0);
    // Matches what Reset would set, so the first run starts at the same level as later ones.
    skill->level = skill->defaultLevel;
    skill->appearLevel = item.Optional<int32_t>("appearLevel", 0);
    std::set<std::string> keys;
    for (const Reader& slotItem : item.Child("upgradePackSlots").Items()) {
        UpgradePackSlot slot = ReadSlot(slotItem);
        // Holders read the first slot of a key; a second one would be offered and never count.
        if (!keys.insert(slot.prefsKey).second) {
            (void)slotItem.Child("prefsKey")
                .Fail("a slot key used once per skill, " + Quote(slot.prefsKey) + " repeats");
        }
        // A slot with a repeated key is still added, which does no harm because the load fails as
        // a whole.
        skill->upgradePackSlots.push_back(std::move(slot));
    }
    return skill;
}

SkillUpgradePack ReadStat(const Reader& item) {
    SkillUpgradePack pack;
    pack.refrenceKey = item.Require<std::string>("refrenceKey");
    pack.upgradeName = item.Require<std::string>("upgradeName");
    pack.valueType = item.Optional<std::string>("valueType", "");
    pack.icon = item.Optional<std::string>("icon", "");
    pack.baseValue = item.Require<float>("baseValue");
    pack.valuePerLevel = item.Optional<float>("valuePerLevel", 0.0f);
    pack.upgradeEachLevel = item.Optional<int32_t>("upgradeEachLevel", 1);
    // Taken from the field's presence, so an authored maxLevel of 0 stays distinct from no maximum
    // at all.
    pack.haveMax = item.Has("maxLevel");
    pack.maxLevel = item.Optional<int32_t>("maxLevel", 0);
    return pack;
}

// Every key the base's holder reads must be there now, not discovered when a weapon first fires.
void CheckHolderKeys(const Reader& item, const DataHolderKeys& keys, const SkillBaseData& base,
                     const SkillData& skill, const Reader& skillItem,
                     const TalentTreeUpgradeDataHolder& talents) {
    // A missing stat line is reported against the base, which is where it has to be authored.
    for (std::string_view key : keys.statKeys) {
        if (!base.FindUpgradePack(key)) {
            (void)item.Child("upgradesPacks")
                .Fail("a stat line with refrenceKey " + Quote(key) + " (the " + std::string(keys.holder) +
                      " data holder reads it)");
        }
    }
    // Slots belong to the skill, so this failure points at the skill's item rather than the
    // base's.
    for (std::string_view key : keys.slotKeys) {
        if (!skill.FindSlot(key)) {
            (void)skillItem.Child("upgradePackSlots")
                .Fail("a slot with prefsKey " + Quote(key) + " (the " + std::string(keys.holder) +
                      " data holder of " + Quote(skill.skillName) + " reads it)");
        }
    }
    // Talents come from another document, so the failure is pinned to the holder field that
    // creates the need for them.
    for (std::string_view key : keys.talentKeys) {
        if (!talents.FindUpgradeData(key)) {
            (void)item.Child("holder").Fail("talents.json to have a pack with referenceKey " + Quote(key) +
                                            " (the " + std::string(keys.holder) + " data holder reads it)");
        }
    }
}

}  // namespace

// The pointer stays valid while the assets live, because each skill is held by its own unique_ptr
// and does not move when the vector grows.
SkillData* SkillAssets::FindSkill(std::string_view skillName) const {
    for (const auto& skill : skills) {
        if (skill->skillName == skillName) return skill.get();
    }
    return nullptr;
}

SkillBaseData* SkillAssets::FindBase(std::string_view skillName) const {
    for (const BaseEntry& entry : bases) {
        // SkillName() dereferences skillData, which is null for a base that named an unknown
        // skill; such bases are skipped.
        if (entry.base->skillData && entry.base->SkillName() == skillName) return entry.base.get();
    }
    return nullptr;
}

// Also serves during loading as the test for a holder that is already taken.
SkillBaseData* SkillAssets::FindBaseForHolder(std::string_view holder) const {
    for (const BaseEntry& entry : bases) {
        if (entry.holder == holder) return entry.base.get();
    }
    return nullptr;
}

// Compares addresses, not names, so the base must be one owned by these assets; for another base
// the result is empty.
std::string_view SkillAssets::HolderOf(const SkillBaseData& base) const {
    for (const BaseEntry& entry : bases) {
        if (entry.base.get() == &base) return entry.holder;
    }
    return {};
}

// The result keeps a pointer to talents.holder, so talents must outlive the returned assets.
engine::Result<std::unique_ptr<SkillAssets>> LoadSkills(engine::content::ContentRoot& content,
                                                        const TalentAssets& talents) {
    auto document = content.LoadDocument(kSkillsFile);
    // Without a document there is nothing to parse, so this failure returns at once instead of
    // waiting for Finish.
    if (!document) return engine::Fail(document.error());
    const Reader root(kSkillsFile, document.value());

    auto assets = std::make_unique<SkillAssets>();
    assets->talentTreeData = &talents.holder;

    // Kept for the whole load because later checks on bases report problems at the skill's own
    // item.
    const std::vector<Reader> skillItems = root.Child("skills").Items();
    for (const Reader& item : skillItems) {
        auto skill = ReadSkill(item);
        // The name is the skill's identity and the prefix of its saved key.
        if (assets->FindSkill(skill->skillName)) {
            (void)item.Child("skillName")
                .Fail("a skill name used once, " + Quote(skill->skillName) + " repeats");
        }
        // Added even after a failure, so that skills[i] keeps matching skillItems[i], which
        // skillItemOf relies on.
        assets->skills.push_back(std::move(skill));
    }
    auto skillItemOf = [&](const SkillData* skill) -> const Reader* {
        for (size_t i = 0; i < assets->skills.size(); ++i) {
            if (assets->skills[i].get() == skill) return &skillItems[i];
        }
        return nullptr;
    };

    // Bases sharing a prefsKey would share one stored level and one equipped flag, so this set
    // spans all bases.
    std::set<std::string> prefsKeys;
    // Each skill may have one base, because FindBase returns the first match and would hide a
    // second.
    std::set<const SkillData*> skillsWithBase;
    for (const Reader& item : root.Child("bases").Items()) {
        auto base = std::make_unique<SkillBaseData>();
        const auto holder = item.Require<std::string>("holder");
        const auto skillName = item.Require<std::string>("skill");
        base->prefsKey = item.Require<std::string>("prefsKey");
        base->forceUnlock = item.Optional<bool>("forceUnlock", false);
        base->isEquipped = item.Optional<bool>("isEquipped", false);
        base->baseUpgradeCost = item.Require<float>("baseUpgradeCost");
        base->costPerLevel = item.Require<float>("costPerLevel");
        base->skillInformation = item.Optional<std::string>("skillInformation", "");
        // Created afresh for each base: two weapons may both have a "Damage" line, but one weapon
        // may not have it twice.
        std::set<std::string> statKeys;
        for (const Reader& statItem : item.Child("upgradesPacks").Items()) {
            SkillUpgradePack pack = ReadStat(statItem);
            if (!statKeys.insert(pack.refrenceKey).second) {
                (void)statItem.Child("refrenceKey")
                    .Fail("a stat key used once per base, " + Quote(pack.refrenceKey) + " repeats");
            }
            base->upgradesPacks.push_back(std::move(pack));
        }

        if (!prefsKeys.insert(base->prefsKey).second) {
            (void)item.Child("prefsKey")
                .Fail("a preference key used once, " + Quote(base->prefsKey) + " repeats");
        }
        // Runs before this base is stored, so a match is an earlier base.
        if (assets->FindBaseForHolder(holder)) {
            (void)item.Child("holder").Fail("one base per data holder, " + Quote(holder) + " repeats");
        }
        base->skillData = assets->FindSkill(skillName);
        const DataHolderKeys* keys = FindDataHolderKeys(holder);
        // The order of this chain matters: the skill and the holder's keys are both known to be
        // non-null before the last branch dereferences them. Only the first problem found in the
        // chain is reported for a base.
        if (!base->skillData) {
            (void)item.Child("skill").Fail("the skillName of a skill in /skills, got " + Quote(skillName));
        } else if (!skillsWithBase.insert(base->skillData).second) {
            (void)item.Child("skill").Fail("a skill with one base, " + Quote(skillName) + " has two");
        } else if (!keys) {
            (void)item.Child("holder").Fail("a known data holder, got " + Quote(holder));
        } else {
            // skillItemOf cannot return null here, since the skill was found in assets->skills.
            CheckHolderKeys(item, *keys, *base, *base->skillData, *skillItemOf(base->skillData),
                            talents.holder);
            // The Runner is the one holder whose skill must be of type Upgrades; the others need
            // Weapon.
            const bool isWeapon = holder != "Runner";
            const SkillType expected = isWeapon ? SkillType::Weapon : SkillType::Upgrades;
            if (base->skillData->type != expected) {
                (void)skillItemOf(base->skillData)
                    ->Child("type")
                    .Fail("\"" + std::string(ToString(expected)) + "\" for the skill of the " + holder +
                          " data holder");
            }
        }
        // Stored even when a check failed, so that later bases are still compared with this one.
        assets->bases.push_back({holder, std::move(base)});
    }

    // Counts listed weapons only. The total is judged only if nothing has failed so far, because a
    // misspelt weapon name would lower it and cause a misleading second message.
    int defaultEquipped = 0;
    const Reader weapons = root.Child("weapons");
    for (const Reader& item : weapons.Items()) {
        const auto name = item.As<std::string>();
        SkillBaseData* base = assets->FindBase(name);
        if (!base) {
            (void)item.Fail("the skill name of a base in /bases, got " + Quote(name));
            continue;
        }
        // The Runner has a base like the weapons do, so FindBase succeeds for it and it must be
        // excluded explicitly.
        if (assets->HolderOf(*base) == "Runner") {
            (void)item.Fail("a weapon's skill name, " + Quote(name) + " is the vehicle's own skill");
            continue;
        }
        // Rejected entries skip the rest of the loop, so a repeated default weapon is not counted
        // twice.
        if (std::find(assets->skillDataHolder.skillsBaseData.begin(),
                      assets->skillDataHolder.skillsBaseData.end(),
                      base) != assets->skillDataHolder.skillsBaseData.end()) {
            (void)item.Fail("each weapon listed once, " + Quote(name) + " repeats");
            continue;
        }
        // Uses the authored default, not IsEquipped(), so a player's saved choice cannot make the
        // content fail to load.
        if (base->isEquipped) ++defaultEquipped;
        assets->skillDataHolder.skillsBaseData.push_back(base);
    }
    // A fresh profile must carry exactly one weapon into its first run.
    if (root.Ok() && defaultEquipped != 1) {
        (void)weapons.Fail("exactly one listed weapon with \"isEquipped\": true, found " +
                           std::to_string(defaultEquipped));
    }
    // Copies the pointers, so both holders refer to the same bases but later changes to one list
    // do not reach the other.
    assets->baseSkillDataHolder.skillsBaseData = assets->skillDataHolder.skillsBaseData;

    // Unlike the weapons list, this one needs only a skill, so entries without a base are
    // accepted.
    for (const Reader& item : root.Child("mainSkills").Items()) {
        const auto name = item.As<std::string>();
        SkillData* skill = assets->FindSkill(name);
        auto& pool = assets->skillDataHolder.mainSkillsData;
        if (!skill) {
            (void)item.Fail("the skillName of a skill in /skills, got " + Quote(name));
        } else if (std::find(pool.begin(), pool.end(), skill) != pool.end()) {
            (void)item.Fail("each skill listed once, " + Quote(name) + " repeats");
        } else {
            pool.push_back(skill);
        }
    }
    // The run pool starts as a copy, so additions during a run leave mainSkillsData intact for
    // ResetSkills.
    assets->skillDataHolder.skillsData = assets->skillDataHolder.mainSkillsData;

    assets->levelDataHolder.values = root.Child("levels").Require<std::vector<float>>("experience");

    const Reader rarities = root.Child("rarities");
    for (const Reader& item : rarities.Items()) {
        SkillRarityData rarity;
        rarity.type = ReadType(item);
        rarity.rarityName = item.Require<std::string>("rarityName");
        const auto color = item.Require<std::string>("rarityColor");
        if (auto parsed = engine::ui::Color::FromHex(color)) {
            rarity.rarityColor = *parsed;
        } else {
            (void)item.Child("rarityColor").Fail("#RRGGBB or #RRGGBBAA, got " + Quote(color));
        }
        rarity.weaponBackground = item.Require<std::string>("weaponBackground");
        rarity.rarityBadge = item.Require<std::string>("rarityBadge");
        assets->rarities.push_back(std::move(rarity));
    }
    // Several rarities may share a type, but each type needs at least one.
    for (SkillType type : {SkillType::Weapon, SkillType::Upgrades}) {
        const bool present = std::any_of(assets->rarities.begin(), assets->rarities.end(),
                                         [&](const SkillRarityData& r) { return r.type == type; });
        // Skipped once something has failed: an unreadable type is read as Weapon, which could
        // make Upgrades look absent.
        if (!present && root.Ok()) {
            (void)rarities.Fail("a rarity of type \"" + std::string(ToString(type)) +
                                "\" (cards of that type wear it)");
        }
    }

    // On failure the partly built assets are destroyed with the unique_ptr, so the caller never
    // receives them.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return assets;
}
