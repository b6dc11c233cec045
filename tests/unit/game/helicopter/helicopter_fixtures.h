#pragma once
// A sky above a street for the hand-aimed gun: the weapons' small world, a main camera looking down at
// the origin, the input system the touch controls read, the shipped helicopter content, and a minigun
// skill (base damage 6, magazine 10, a "ClipSize" slot ×2, talent "Reload" 0.5).
#include <memory>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/Helicopter/HelicopterSettings.h"
#include "game/Skills/DataHolders/MiniGunDataHolder.h"

#include "tests/unit/game/weapons/core_fixtures.h"

namespace helicopter_test {

inline std::unique_ptr<HelicopterAssets> ShippedAssets() {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto assets = LoadHelicopterAssets(content);
    if (!assets) throw std::runtime_error(assets.error());
    return std::move(assets.value());
}

struct MiniGunSkill {
    MiniGunSkill() {
        skill.skillName = "Minigun";
        skill.type = SkillType::Weapon;
        skill.isUnlocked = true;
        auto slot = [](const char* key, float value, std::vector<UpgradePack> upgrades) {
            UpgradePackSlot s;
            s.prefsKey = key;
            s.defaultValue = value;
            s.upgrades = std::move(upgrades);
            return s;
        };
        skill.upgradePackSlots = {
            slot("Unlock", 0.0f, {{"Unlock", 1.0f}}), slot("Damage", 1.0f, {{"+25%", 1.25f}}),
            slot("ClipSize", 1.0f, {{"Double magazine", 2.0f}}),
            slot("MultiShot", 0.0f, {{"Multishot", 1.0f}}), slot("Ricochet", 0.0f, {{"Ricochet", 1.0f}})};
        base.prefsKey = "HeliTestGun";
        base.skillData = &skill;
        base.upgradesPacks = {SkillUpgradePack{"Damage", "Damage", "", "", 6.0f, 0.0f, 1},
                              SkillUpgradePack{"ClipSize", "Magazine", "", "", 10.0f, 0.0f, 1}};
        damage.prefKey = "HeliTestDamageTalent";
        reload.prefKey = "HeliTestReloadTalent";
        reload.baseValue = 0.5f;
        reload.valuePerLevel = 0.0f;
        talents.talentTreeUpgradePacks = {{"Damage", &damage}, {"Reload", &reload}};
    }
    WeaponSkillRefs refs() { return WeaponSkillRefs{&skill, &base, &talents}; }
    void Learn(SkillDataHolder& holder, const std::string& key) {
        UpgradePackSlot* s = skill.FindSlot(key);
        s->SetLevel(s->Level() + 1);
        holder.LearnSkill(skill, *s, engine::Vec3(0.0f));
    }

    SkillData skill;
    SkillBaseData base;
    TalentTreeUpgradeData damage;
    TalentTreeUpgradeData reload;
    TalentTreeUpgradeDataHolder talents;
};

/// The weapons' world plus a 1080x1920 main camera 20 up and 10 back, looking at the origin.
struct Sky {
    Sky() {
        world.run.engine.AddHooks(input);
        input.SetScreenSize(1080, 1920);
        engine::GameObject& lens = world.scene().CreateObject("Main Camera");
        lens.SetTag("MainCamera");
        lens.transform().SetPosition({0.0f, 20.0f, -10.0f});
        lens.transform().LookAt(engine::Vec3(0.0f));
        camera = &lens.AddComponent<engine::Camera>();
        camera->SetPixelSize(1080, 1920);
    }
    ~Sky() { world.run.engine.RemoveHooks(input); }

    /// A solid box (what the aim ray meets) at `position`: a building's wall, the street.
    engine::GameObject& Solid(const char* name, engine::Vec3 position, engine::Vec3 size) {
        engine::GameObject& object = world.scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>(size);
        return object;
    }
    /// A zombie the aim ray meets: a Target with a solid body.
    weapons_test::Target& Zombie(engine::Vec3 position) {
        weapons_test::Target& target = world.MakeTarget("zombie", position);
        target.GetComponent<engine::SphereCollider>()->SetTrigger(false);
        return target;
    }
    engine::Vec3 ScreenOf(engine::Vec3 world) const {
        const engine::Vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y, 0.0f};
    }

    weapons_test::World world;
    engine::InputSystem input;
    engine::Camera* camera = nullptr;
};

}  // namespace helicopter_test
