/*
 * Equips the car at the start of a run and then reacts to skills as they are learned. Start
 * subscribes to the skill registry and mounts the first weapon; later weapons arrive through
 * OnNewSkillLearned, which picks a mount and instantiates the skill's template. _loadedSkills
 * links the two paths, so a skill name handled by one is ignored by the other.
 */
#include "game/Weapons/SkillWeaponLoader.h"

#include <algorithm>
#include <cassert>

#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillDataHolder.h"

namespace {
constexpr const char* kUnlockSlot = "Unlock";

void MountUnder(const engine::Prefab& prefab, engine::Transform* parent) {
    engine::GameObject& copy = engine::Instantiate(prefab, parent);
    // Clears any offset or rotation the template root brings along, so the weapon sits exactly on
    // its mount.
    copy.transform().SetLocalPosition(engine::Vec3(0.0f));
    copy.transform().SetLocalRotation(engine::IdentityQuat());
}
}  // namespace

void SkillWeaponLoader::Start() {
    assert(skillDataHolder &&
           "SkillWeaponLoader: set skillDataHolder (the run's SkillDataHolder) before it runs");
    skillDataHolder->SkillLearnedEvent.Add(this, &SkillWeaponLoader::OnNewSkillLearned);
    _registered = true;
    LoadEquippedWeapon();
}

void SkillWeaponLoader::OnDestroy() {
    // Start may not have run, in which case there is no subscription to take back.
    if (_registered && skillDataHolder) {
        skillDataHolder->SkillLearnedEvent.Remove(this, &SkillWeaponLoader::OnNewSkillLearned);
    }
    _registered = false;
}

void SkillWeaponLoader::LoadEquippedWeapon() {
    SkillBaseData* equipped = skillDataHolder->EquippedSkill();
    if (vehicleWeapon) {
        auto& pool = skillDataHolder->skillsData;
        // Drops null entries as well as weapons, and does so in the registry's own pool, so other
        // users of that pool see the change. The vehicle's weapon is added back further down.
        pool.erase(std::remove_if(pool.begin(), pool.end(),
                                  [](const SkillData* s) { return !s || s->type == SkillType::Weapon; }),
                   pool.end());
        equipped = vehicleWeapon;
    }
    if (!equipped || !equipped->skillData) {
        // The subscription made in Start stays in place, so skills learned later are still
        // mounted.
        engine::Log::Error("SkillWeaponLoader: no weapon is equipped; the car starts the run unarmed");
        return;
    }
    SkillData& skill = *equipped->skillData;
    // Recorded before LearnSkill, so that a learned event raised for this weapon finds its name
    // and does not mount it a second time.
    _loadedSkills.push_back(skill.skillName);
    skillDataHolder->skillsData.push_back(&skill);

    UpgradePackSlot* unlock = skill.FindSlot(kUnlockSlot);
    if (!unlock) {
        engine::Log::Error("SkillWeaponLoader: the equipped weapon '{}' has no \"Unlock\" slot",
                           skill.skillName);
    } else {
        unlock->SetLevel(unlock->Level() + 1);
        skillDataHolder->LearnSkill(skill, *unlock, transform().position());
    }

    if (!skill.skillObject) {
        engine::Log::Error("SkillWeaponLoader: the equipped weapon '{}' has no template (skillObject)",
                           skill.skillName);
        return;
    }
    engine::GameObject* holder = weaponHolder.Get();
    MountUnder(skill.skillObject, holder ? &holder->transform() : &transform());
}

void SkillWeaponLoader::OnNewSkillLearned(SkillData& skillData) {
    if (std::find(_loadedSkills.begin(), _loadedSkills.end(), skillData.skillName) != _loadedSkills.end())
        return;
    // Recorded before the template check, so a skill without an object also counts as handled.
    _loadedSkills.push_back(skillData.skillName);
    if (!skillData.skillObject) return;
    if (skillData.type == SkillType::Upgrades) {
        engine::Instantiate(skillData.skillObject);
        return;
    }
    MountUnder(skillData.skillObject, NextFreeMount());
}

engine::Transform* SkillWeaponLoader::NextFreeMount() {
    // Mounts fill in list order, and one whose object is gone is skipped without being marked.
    // With two usable points, a third learned weapon goes to the main mount.
    for (WeaponSpawnPoint& point : spawnPoints) {
        engine::GameObject* mount = point.transform.Get();
        if (point.IsLoad || !mount) continue;
        point.IsLoad = true;
        return &mount->transform();
    }
    // More weapons than mounts: the weapon still rides along, doubled up on the main mount.
    engine::Log::Warn("SkillWeaponLoader: every spawn point is taken; add mounts to weapons.json /loader");
    engine::GameObject* holder = weaponHolder.Get();
    return holder ? &holder->transform() : &transform();
}
