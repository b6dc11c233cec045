#pragma once
// Base of the data holders: components on a weapon (or the vehicle) that combine a stat's three sources
// (talent T, base level B, in-run slot S) into the value the weapon uses, and tell it when that may
// have changed. Getters compute on every call. The three assets are process-lifetime data the holder
// only points at; all three must be set before the component first runs.
#include <span>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "game/Meta/Talents/TalentTreeUpgradeDataHolder.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"

/// The keys a holder reads from each source; the skill loader checks that content has every one.
struct DataHolderKeys {
    std::string_view holder;
    std::span<const std::string_view> talentKeys;
    std::span<const std::string_view> statKeys;
    std::span<const std::string_view> slotKeys;
};

class SkillStatHolder : public engine::Component {
  public:
    /// Raised whenever the stats may have changed: once when the holder first runs, then on every
    /// learning of its skill. The weapon re-reads its stats.
    engine::Event<> UpgradeSkillValueEvent;
    SkillData* skillData = nullptr;
    SkillBaseData* baseSkillData = nullptr;
    const TalentTreeUpgradeDataHolder* talentTreeData = nullptr;

    /// Sets the three sources (before the component first runs).
    void Configure(SkillData* skill, SkillBaseData* base, const TalentTreeUpgradeDataHolder* talents);

    /// T(k): the current Value of the first talent keyed k.
    float Talent(std::string_view key) const;
    /// B(k): GetValue(baseSkillData->Level()) of the first stat line keyed k.
    float Base(std::string_view key) const;
    /// S(k): the current value of the first slot keyed k.
    float Slot(std::string_view key) const;

  protected:
    void Start() override;
    void OnDestroy() override;
    void OnSkillValueChnaged(engine::Vec3 collectPoint, SkillData& skill, UpgradePackSlot& upgradePackSlot);

  private:
    bool _registered = false;
};

/// The keys of the holder named `holder` ("AssaultRifle", "MiniGun", "Snipe", "MissileLauncher",
/// "Molotov", "Blade", "Drone", "Runner"), or nullptr.
const DataHolderKeys* FindDataHolderKeys(std::string_view holder);
/// Every holder's keys, for checks over all of them.
std::span<const DataHolderKeys> AllDataHolderKeys();
