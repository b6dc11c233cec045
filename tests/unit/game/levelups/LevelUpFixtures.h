#pragma once
// A run scene with everything the level-ups need: the events, game time, the pop-up queue, the card
// looks, a canvas with input for pressing cards, the experience manager and both menus, over a small
// hand-made skill pool.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/InGameResource/InGameXpManager.h"
#include "game/InGameResource/InGameXpResource.h"
#include "game/InGameResource/LevelUpInstaller.h"
#include "game/InGameResource/Progression.h"
#include "game/RunFlow/GameTimeManager.h"
#include "game/Skills/LevelDataHolder.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/Skills/SkillRarityData.h"
#include "game/_UI/PanelPopUpManager/PopUpPanelMananger.h"
#include "game/_UI/SkillSelectMenu/SkillMenu.h"
#include "game/_UI/SkillSelectMenu/UpgradeSkillMenu.h"
#include "game/_UI/SkillSelectMenu/WeaponSkillMenu.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace levelups_test {

struct SlotShape {
    std::string key;
    int steps = 1;
    int unlockLevel = 0;
    bool ignoreUpgrade = false;
    std::vector<int32_t> forceLevels{};
};

/// A slot of `steps` steps whose texts name the slot and the step ("Damage 1", "Damage 2", ...).
inline UpgradePackSlot MakeSlot(const SlotShape& shape) {
    UpgradePackSlot slot;
    slot.prefsKey = shape.key;
    slot.unlockLevel = shape.unlockLevel;
    slot.ignoreUpgrade = shape.ignoreUpgrade;
    slot.forceLevels = shape.forceLevels;
    slot.information = shape.key + " extra";
    slot.icon = "star";
    for (int i = 0; i < shape.steps; ++i)
        slot.upgrades.push_back({shape.key + " " + std::to_string(i + 1), static_cast<float>(i + 1)});
    return slot;
}

/// Skills made in the test; addresses stay put (the registry and the menus point at them).
struct SkillPool {
    std::vector<std::unique_ptr<SkillData>> skills;
    SkillDataHolder holder;
    LevelDataHolder level;
    InGameXpResource experience;

    SkillPool() { level.values = {100.0f}; }

    /// Adds a skill to the run's pool (mainSkillsData and skillsData).
    SkillData& Add(const std::string& name, SkillType type, const std::vector<SlotShape>& slots) {
        auto skill = std::make_unique<SkillData>();
        skill->skillName = name;
        skill->type = type;
        skill->isUnlocked = true;
        for (const SlotShape& shape : slots) skill->upgradePackSlots.push_back(MakeSlot(shape));
        SkillData& ref = *skill;
        skills.push_back(std::move(skill));
        holder.mainSkillsData.push_back(&ref);
        holder.skillsData.push_back(&ref);
        return ref;
    }
    /// A weapon with an "Unlock" slot and a "Damage" slot of `damageSteps` steps (offered once unlocked).
    SkillData& Weapon(const std::string& name, int damageSteps = 3) {
        return Add(name, SkillType::Weapon, {{"Unlock"}, {"Damage", damageSteps, 1}});
    }
    SkillData& Upgrade(const std::string& name, int steps = 3) {
        return Add(name, SkillType::Upgrades, {{"Level", steps}});
    }
    /// Takes the weapon's Unlock slot and learns it, as the weapon loader does for the run's first weapon.
    void Learn(SkillData& skill, const std::string& slotKey = "Unlock") {
        UpgradePackSlot* slot = skill.FindSlot(slotKey);
        slot->SetLevel(slot->Level() + 1);
        holder.LearnSkill(skill, *slot, engine::Vec3(0.0f));
    }
};

inline std::vector<SkillRarityData> TestRarities() {
    return {{"WEAPON", SkillType::Weapon, engine::ui::Color(0.9f, 0.5f, 0.1f, 1.0f), "white", "star"},
            {"UPGRADE", SkillType::Upgrades, engine::ui::Color(0.2f, 0.6f, 0.9f, 1.0f), "white", "circle"}};
}

class LevelUpWorld : public ::testing::Test {
  protected:
    LevelUpWorld() {
        env.engine.AddHooks(input);
        input.SetScreenSize(1080, 1920);
        auto& managers = scene().CreateObject("Managers");
        managers.AddComponent<Fernwick::GameEventsManager>(events);
        time = &managers.AddComponent<GameTimeManager>();
        time->SetTime(GameTimeManager::kNormalSpeed);
        popUps = &managers.AddComponent<PopUpPanelMananger>();
        popUps->startDelay = 0.0f;
        refs.experience = &pool.experience;
        refs.level = &pool.level;
        refs.skills = &pool.holder;
        refs.progression = &progression;
        refs.typeHolder = &types;
        refs.rarities = &rarities;
        manager = &InstallLevelUpManagers(managers, refs);
        canvas = &engine::ui::CreateUiObject(scene(), "Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        BuildLevelUpUi(scene(), *canvas, refs);
        upgradeMenu = dynamic_cast<UpgradeSkillMenu*>(manager->upgradeSkillMenu.Get());
        weaponMenu = dynamic_cast<WeaponSkillMenu*>(manager->weaponSkillMenu.Get());
        Frames(1);
    }
    ~LevelUpWorld() override {
        env.engine.RemoveHooks(input);
        // Game time is process-wide; the next test starts unfrozen at normal speed.
        engine::Time::SetTimeScale(1.0f);
    }

    engine::Scene& scene() { return env.scene(); }
    void Frames(int n) { env.Frames(n); }
    void Seconds(float seconds) { env.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Taps the named control and lets the tap land.
    void Press(const std::string& name) {
        ASSERT_TRUE(engine::ui::Press(scene(), name)) << name;
        Frames(2);
    }
    /// Shows `menu` directly and lets the touch block pass.
    void Open(SkillMenu& menu) {
        menu.ShowMenu();
        Seconds(progression.menus.timings.touchBlockSeconds + 0.1f);
    }
    /// The cards of `menu` that carry an offer, in screen order.
    static std::vector<SkillDataUI*> Dealt(const SkillMenu& menu) {
        std::vector<SkillDataUI*> out;
        for (const auto& card : menu.skillDataUis)
            if (card && card->HasOffer() && card->gameObject().activeSelf()) out.push_back(card.Get());
        return out;
    }
    /// The menu that is open now (nullptr when none).
    SkillMenu* OpenMenu() const {
        if (upgradeMenu->IsShown()) return upgradeMenu;
        if (weaponMenu->IsShown()) return weaponMenu;
        return nullptr;
    }

    testing_support::TempStore store;
    Fernwick::GameEventAssets events;
    DamageableTypeHolder types;
    SkillPool pool;
    ProgressionSettings progression;
    std::vector<SkillRarityData> rarities = TestRarities();
    LevelUpRefs refs;
    engine::InputSystem input;
    testing_support::EngineFixture env;
    GameTimeManager* time = nullptr;
    PopUpPanelMananger* popUps = nullptr;
    InGameXpManager* manager = nullptr;
    engine::GameObject* canvas = nullptr;
    UpgradeSkillMenu* upgradeMenu = nullptr;
    WeaponSkillMenu* weaponMenu = nullptr;
};

}  // namespace levelups_test
