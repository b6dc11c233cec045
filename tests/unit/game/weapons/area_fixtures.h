#pragma once
// A small run scene for the area weapons: events, the damageables registry, a vehicle, a hand-built
// skill (stat lines, slots, a damage talent) and damageable stand-ins with trigger colliders tagged
// "Damageable", plus the real content's weapon looks.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/core/Core.h"
#include "engine/physics/SphereCollider.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Meta/Talents/TalentTreeUpgradeDataHolder.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/Weapons/WeaponSkillRefs.h"

#include "tests/unit/game/enemies/EnemyFixtures.h"

namespace area_test {

/// A damageable stand-in that records when each hit came and how hard.
class Dummy : public engine::Component, public IDamageable {
  public:
    const std::string& DamageableType() const override { return _type; }
    engine::GameObject& SceneObject() override { return gameObject(); }
    engine::Transform& SceneNode() override { return transform(); }
    engine::Transform& HitPoint() override { return transform(); }
    bool IsActive() const override { return active; }
    void TakeDamage(DamagePack& damage) override {
        hitTimes.push_back(engine::Time::time());
        damages.push_back(damage.Damage);
        TakeDamageEvent.Invoke(damage);
    }
    void DestroyDamageable() override { DamageableDestroyedEvent.Invoke(this); }

    int hits() const { return static_cast<int>(damages.size()); }
    float total() const {
        float sum = 0.0f;
        for (float d : damages) sum += d;
        return sum;
    }

    bool active = true;
    std::vector<float> hitTimes;
    std::vector<float> damages;

  private:
    std::string _type = "Zombie";
};

/// One stat line: a constant `value` at every base level.
inline SkillUpgradePack Stat(std::string key, float value) {
    return SkillUpgradePack{std::move(key), "", "", "", value, 0.0f, 1};
}

/// A slot keyed `key` worth `defaultValue` until taken, then the given steps.
inline UpgradePackSlot Slot(std::string key, float defaultValue, std::vector<float> steps) {
    UpgradePackSlot slot;
    slot.prefsKey = std::move(key);
    slot.defaultValue = defaultValue;
    for (float s : steps) slot.upgrades.push_back({"step", s});
    return slot;
}

struct AreaWorld {
    AreaWorld() {
        talent.prefKey = "AreaTestDamageTalent";
        talent.baseValue = 10.0f;  // T("Damage") = 10, halved by every area weapon
        talents.talentTreeUpgradePacks = {{"Damage", &talent}};
        skill.skillName = "AreaTestWeapon";
        base.prefsKey = "AreaTestWeapon";
        base.skillData = &skill;
        engine::GameObject& car = run.scene().CreateObject("Car");
        runner = &car.AddComponent<Runner>();
        runner->typeHolder = &run.types;
        engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
        auto loaded = LoadWeaponLooks(content);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        if (loaded.ok()) looks = std::move(loaded.value());
    }

    /// The skill's stat lines and slots (before the weapon is made).
    void SetSkill(std::vector<SkillUpgradePack> stats, std::vector<UpgradePackSlot> slots) {
        base.upgradesPacks = std::move(stats);
        skill.upgradePackSlots = std::move(slots);
    }
    WeaponSkillRefs refs() { return WeaponSkillRefs{&skill, &base, &talents}; }

    /// Raises slot `key` one step and announces it, as a card pick does.
    void Learn(const std::string& key) {
        UpgradePackSlot* slot = skill.FindSlot(key);
        ASSERT_NE(slot, nullptr) << key;
        slot->SetLevel(slot->Level() + 1);
        skill.Learn(engine::Vec3(0.0f), skill, *slot);
    }

    /// A stand-in with a trigger sphere of `radius` at `at`.
    Dummy& MakeDummy(engine::Vec3 at, float radius = 0.4f) {
        engine::GameObject& object = run.scene().CreateObject("Dummy");
        object.SetTag("Damageable");
        object.transform().SetPosition(at);
        object.AddComponent<engine::SphereCollider>(radius).SetTrigger(true);
        return object.AddComponent<Dummy>();
    }

    void Seconds(float seconds) { run.world.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::Scene& scene() { return run.scene(); }

    TalentTreeUpgradeData talent;
    TalentTreeUpgradeDataHolder talents;
    SkillData skill;
    SkillBaseData base;
    Runner* runner = nullptr;
    std::unique_ptr<WeaponLooks> looks;
    // Last, so the scene (whose data holders point at the skill) ends before the skill does.
    enemy_test::ZombieWorld run;
};

}  // namespace area_test
