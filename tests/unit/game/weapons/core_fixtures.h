#pragma once
// Small worlds for the car weapons: an engine with the events manager and the damageables registry,
// a car (Runner) for attack areas to ride on, targets that record every pack they receive, and a
// hand-made weapon skill (talent 10, base 20 damage, a "Damage" slot ×1 / ×1.5 / ×2, a "Cooldown" slot
// 2 s / 1 s).
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/IDamageable.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Meta/Talents/TalentTreeUpgradeData.h"
#include "game/Meta/Talents/TalentTreeUpgradeDataHolder.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/Weapons/WeaponSkillRefs.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace weapons_test {

/// A damageable that keeps every pack it was handed (with the game time of the hit).
class Target : public engine::Component, public IDamageable {
  public:
    struct Hit {
        float damage;
        double time;
    };

    const std::string& DamageableType() const override { return _type; }
    engine::GameObject& SceneObject() override { return gameObject(); }
    engine::Transform& SceneNode() override { return transform(); }
    engine::Transform& HitPoint() override { return transform(); }
    bool IsActive() const override { return active; }
    void TakeDamage(DamagePack& damage) override {
        hits.push_back({damage.Damage, engine::Time::time()});
        damage.Damage *= boost;  // as a body part does: the sender's pack changes
        TakeDamageEvent.Invoke(damage);
    }
    void DestroyDamageable() override { DamageableDestroyedEvent.Invoke(this); }

    float Total() const {
        float sum = 0.0f;
        for (const Hit& h : hits) sum += h.damage;
        return sum;
    }

    bool active = true;
    float boost = 1.0f;
    std::vector<Hit> hits;

  private:
    std::string _type = "Zombie";
};

struct World {
    World() {
        engine::GameObject& managers = run.scene().CreateObject("Managers");
        managers.AddComponent<Fernwick::GameEventsManager>(events);
        managers.AddComponent<DamageablesManager>();
    }

    /// A trigger sphere tagged "Damageable" at `position`, radius 0.5.
    Target& MakeTarget(const std::string& name, engine::Vec3 position, engine::Transform* parent = nullptr) {
        engine::GameObject& object = run.scene().CreateObject(name, parent);
        object.SetTag("Damageable");
        object.transform().SetPosition(position);
        object.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
        return object.AddComponent<Target>();
    }

    /// The car at the origin facing +Z, as the gameplay scene builds its root.
    engine::GameObject& MakeCar() {
        engine::GameObject& car = run.scene().CreateObject("Car");
        car.SetTag("Car");
        car.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f, 1.6f, 4.0f)).SetCenter({0.0f, 0.8f, 0.0f});
        car.AddComponent<Runner>().typeHolder = &types;
        return car;
    }

    void Frames(int count) { run.Frames(count); }
    void Seconds(float seconds) { run.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::Scene& scene() { return run.scene(); }

    testing_support::TempStore store;
    Fernwick::GameEventAssets events;
    DamageableTypeHolder types;
    testing_support::EngineFixture run;
};

/// A weapon skill with talent "Damage" 10, base "Damage" 20 and slots "Unlock", "Damage", "Cooldown".
struct GunSkill {
    explicit GunSkill(std::string name = "TestGun", SkillType type = SkillType::Weapon) {
        skill.skillName = name;
        skill.type = type;
        skill.isUnlocked = true;
        UpgradePackSlot unlock;
        unlock.prefsKey = "Unlock";
        unlock.upgrades = {{"Unlock", 1.0f}};
        UpgradePackSlot damage;
        damage.prefsKey = "Damage";
        damage.defaultValue = 1.0f;
        damage.upgrades = {{"+50% damage", 1.5f}, {"+100% damage", 2.0f}};
        UpgradePackSlot cooldown;
        cooldown.prefsKey = "Cooldown";
        cooldown.defaultValue = 2.0f;
        cooldown.upgrades = {{"Faster", 1.0f}};
        skill.upgradePackSlots = {unlock, damage, cooldown};
        base.prefsKey = name;
        base.skillData = &skill;
        base.upgradesPacks = {SkillUpgradePack{"Damage", "Damage", "", "", 20.0f, 2.0f, 1}};
        talent.prefKey = name + "DamageTalent";
        talent.baseValue = 10.0f;
        talents.talentTreeUpgradePacks = {{"Damage", &talent}};
    }
    WeaponSkillRefs refs() { return WeaponSkillRefs{&skill, &base, &talents}; }
    /// Takes the next step of slot `key` and learns it, as a card pick does.
    void Learn(SkillDataHolder& holder, const std::string& key) {
        UpgradePackSlot* slot = skill.FindSlot(key);
        slot->SetLevel(slot->Level() + 1);
        holder.LearnSkill(skill, *slot, engine::Vec3(0.0f));
    }

    SkillData skill;
    SkillBaseData base;
    TalentTreeUpgradeData talent;
    TalentTreeUpgradeDataHolder talents;
};

/// The shipped look file.
inline std::unique_ptr<WeaponLooks> ShippedLooks() {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto looks = LoadWeaponLooks(content);
    if (!looks) throw std::runtime_error(looks.error());
    return std::move(looks.value());
}

}  // namespace weapons_test
