#pragma once
// Mounts the car's weapons: the equipped weapon under weaponHolder when the loader first runs, then the
// object of every skill learned during the run the moment it is learned (a weapon under the next free
// spawn point, an Upgrades skill at the scene root). A skill is handled once per run, by name: learning
// it again only raises its level. Mounts are never freed during a run.
#include <string>
#include <vector>

#include "engine/core/Core.h"

class SkillBaseData;
class SkillData;
class SkillDataHolder;

/// A mount on the car for a weapon learned during the run.
struct WeaponSpawnPoint {
    engine::Ref<engine::GameObject> transform;
    /// Set once a weapon is mounted here.
    bool IsLoad = false;
};

class SkillWeaponLoader : public engine::Component {
  public:
    /// The run's skill registry (a process-lifetime asset).
    SkillDataHolder* skillDataHolder = nullptr;
    engine::Ref<engine::GameObject> weaponHolder;
    std::vector<WeaponSpawnPoint> spawnPoints;
    /// A vehicle with a gun of its own (the helicopter) names it here: that weapon goes in whatever the
    /// armory equips, and no other weapon is dealt during the run, only upgrades.
    SkillBaseData* vehicleWeapon = nullptr;

    /// Names of the skills whose objects this loader has handled, in order.
    const std::vector<std::string>& loadedSkills() const { return _loadedSkills; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void LoadEquippedWeapon();
    void OnNewSkillLearned(SkillData& skillData);
    engine::Transform* NextFreeMount();

    std::vector<std::string> _loadedSkills;
    bool _registered = false;
};
