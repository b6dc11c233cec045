#pragma once
// The minigun's stats (the talent "Reload" is read by the gun when it starts).
#include <cstdint>

#include "game/Skills/DataHolders/SkillStatHolder.h"

class MiniGunDataHolder : public SkillStatHolder {
  public:
    static constexpr std::string_view kHolderName = "MiniGun";
    static constexpr std::string_view kTalentKeys[] = {"Damage", "Reload"};
    static constexpr std::string_view kStatKeys[] = {"Damage", "ClipSize"};
    static constexpr std::string_view kSlotKeys[] = {"Unlock", "Damage", "ClipSize", "MultiShot", "Ricochet"};

    /// (T("Damage") + B("Damage")) × S("Damage"): the talent counts in full for the hand-aimed gun.
    float GetDamage() const;
    /// B("ClipSize") × S("ClipSize"), truncated.
    int32_t GetClipSize() const;
    /// S("MultiShot").
    float GetMultiShot() const;
    /// S("Ricochet"), truncated.
    int32_t GetRicochet() const;
    /// T("Reload"): seconds the talent takes off a full reload.
    float GetReloadTalent() const;
};
