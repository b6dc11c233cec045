/*
 * Looks up a skill's stats by key and signals when they should be read again. The order is
 * Configure, then Start, then reads, then OnDestroy. A learned upgrade travels from
 * SkillData::Learn through the handler subscribed in Start to UpgradeSkillValueEvent, whose
 * listeners then pull fresh values through the getters. The table of holder keys lets content be
 * checked before a holder exists.
 */
#include "game/Skills/DataHolders/SkillStatHolder.h"

#include <cassert>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/Skills/DataHolders/AssaultRifleDataHolder.h"
#include "game/Skills/DataHolders/BladeDataHolder.h"
#include "game/Skills/DataHolders/DroneDataHolder.h"
#include "game/Skills/DataHolders/MiniGunDataHolder.h"
#include "game/Skills/DataHolders/MissileLauncherDataHolder.h"
#include "game/Skills/DataHolders/MolotovDataHolder.h"
#include "game/Skills/DataHolders/RunnerSkillDataLoader.h"
#include "game/Skills/DataHolders/SnipeDataHolder.h"

namespace {
// H must declare the four constants used below. Its arrays have static storage, so the spans stay
// valid for the whole process.
template <class H>
constexpr DataHolderKeys KeysOf() {
    return {H::kHolderName, H::kTalentKeys, H::kStatKeys, H::kSlotKeys};
}

// A new holder must be added here; otherwise FindDataHolderKeys returns nullptr for it and the
// skill loader rejects its base.
constexpr DataHolderKeys kAllKeys[] = {
    KeysOf<AssaultRifleDataHolder>(),    KeysOf<MiniGunDataHolder>(),     KeysOf<SnipeDataHolder>(),
    KeysOf<MissileLauncherDataHolder>(), KeysOf<MolotovDataHolder>(),     KeysOf<BladeDataHolder>(),
    KeysOf<DroneDataHolder>(),           KeysOf<RunnerSkillDataLoader>(),
};

// The loader guarantees every key a holder reads; getting here means a holder was wired by hand to
// data that lacks one.
[[noreturn]] void MissingKey(const char* source, std::string_view key, std::string_view skill) {
    const std::string message = std::string("data holder of '") + std::string(skill) + "' reads the " +
                                source + " '" + std::string(key) + "', which its data does not have";
    engine::Log::Error("{}", message);
    throw std::out_of_range(message);
}
}  // namespace

const DataHolderKeys* FindDataHolderKeys(std::string_view holder) {
    for (const DataHolderKeys& keys : kAllKeys) {
        if (keys.holder == holder) return &keys;
    }
    return nullptr;
}

std::span<const DataHolderKeys> AllDataHolderKeys() {
    return kAllKeys;
}

void SkillStatHolder::Configure(SkillData* skill, SkillBaseData* base,
                                const TalentTreeUpgradeDataHolder* talents) {
    skillData = skill;
    baseSkillData = base;
    talentTreeData = talents;
}

float SkillStatHolder::Talent(std::string_view key) const {
    assert(talentTreeData && "SkillStatHolder: set talentTreeData (Configure) before reading stats");
    const TalentTreeUpgradeData* talent = talentTreeData->FindUpgradeData(key);
    // The skill name only feeds the message, so a null skillData is tolerated here.
    if (!talent) MissingKey("talent", key, skillData ? skillData->skillName : "");
    return talent->Value();
}

float SkillStatHolder::Base(std::string_view key) const {
    assert(baseSkillData && "SkillStatHolder: set baseSkillData (Configure) before reading stats");
    const SkillUpgradePack* pack = baseSkillData->FindUpgradePack(key);
    if (!pack) MissingKey("stat line", key, baseSkillData->prefsKey);
    // The level is fetched on each call, so a newly bought one counts at the next read.
    return pack->GetValue(baseSkillData->Level());
}

float SkillStatHolder::Slot(std::string_view key) const {
    assert(skillData && "SkillStatHolder: set skillData (Configure) before reading stats");
    const UpgradePackSlot* slot = skillData->FindSlot(key);
    // A slot without steps counts as missing, since it has no value to give.
    if (!slot || slot->upgrades.empty()) MissingKey("slot", key, skillData->skillName);
    return slot->CurrentValue();
}

void SkillStatHolder::Start() {
    assert(skillData && baseSkillData && talentTreeData &&
           "SkillStatHolder: call Configure(skill, base, talents) before the holder first runs");
    skillData->SkillDataChangeEvent.Add(this, &SkillStatHolder::OnSkillValueChnaged);
    _registered = true;
    // Listeners must be added before Start to receive this first update.
    UpgradeSkillValueEvent.Invoke();
}

void SkillStatHolder::OnDestroy() {
    // The flag covers destruction before Start, when nothing was subscribed and skillData may
    // still be null. Removal goes through the current skillData, so it must not be repointed after
    // Start.
    if (_registered) skillData->SkillDataChangeEvent.Remove(this, &SkillStatHolder::OnSkillValueChnaged);
    _registered = false;
}

void SkillStatHolder::OnSkillValueChnaged(engine::Vec3, SkillData&, UpgradePackSlot&) {
    UpgradeSkillValueEvent.Invoke();
}
