#pragma once
// A run scene for the car's health: the zombie test world (events, registry, kill counter, store) plus
// the car's stats built by hand (maximum and regeneration from a permanent stat line, a talent for the
// regeneration cooldown, an in-run "Health" slot), the defeat statistic, and the car itself as the
// scene builder makes it, with InstallRunnerHealth. Optionally a wave loop on a long straight segment.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/ChapterData/LoadedChapterData.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/Car/RunnerAnimator.h"
#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Damageable/Car/RunnerHealthInstaller.h"
#include "game/Damageable/Car/RunnerPathFollower.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Meta/Talents/TalentTreeUpgradeDataHolder.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/WaveManager/PathTemplates.h"
#include "game/WaveManager/WaveManager.h"
#include "game/_UI/PanelPopUpManager/PanelSettings.h"

#include "tests/unit/game/enemies/EnemyFixtures.h"

namespace runner_test {

struct CarStats {
    float health = 3.0f;
    float regen = 0.0f;
    float cooldownTalent = 0.0f;
    /// What learning the "Health" slot once adds to the maximum.
    float slotStep = 1.0f;
};

class RunnerWorld {
  public:
    explicit RunnerWorld(CarStats stats = {}) {
        loseCounter.prefKey = "test.loses";
        healthTalent.prefKey = "test.talent.health";
        regenTalent.prefKey = "test.talent.regen";
        regenTalent.baseValue = stats.cooldownTalent;
        talents.talentTreeUpgradePacks = {{"Health", &healthTalent}, {"HealthRegen", &regenTalent}};

        skill.skillName = "TestPlating";
        UpgradePackSlot slot;
        slot.prefsKey = "Health";
        slot.defaultValue = 0.0f;
        slot.upgrades = {{"+1 heart", stats.slotStep}, {"+2 hearts", 2.0f * stats.slotStep}};
        skill.upgradePackSlots = {slot};
        base.prefsKey = "TestPlating";
        base.skillData = &skill;
        base.upgradesPacks = {SkillUpgradePack{"Health", "Health", "", "", stats.health, 0.0f, 1},
                              SkillUpgradePack{"HealthRegen", "Regen", "", "", stats.regen, 0.0f, 1}};
    }

    /// A wave loop over one straight segment long enough never to end in a test.
    void AddWaveLoop() {
        chapter = std::make_unique<LoadedChapterData>();
        WaveData wave;
        auto segment = std::make_shared<PathSegmentDefinition>();
        segment->name = "long";
        segment->speed = 1.0f;
        segment->anchors = {engine::Vec3(0.0f), engine::Vec3(0.0f, 0.0f, 1000.0f)};
        wave.pathDefinition = segment;
        wave.path = MakePathTemplate(wave.pathDefinition);
        wave.cameraAngleManager = MakeCameraAngleTemplate("camera", {});
        chapter->waveDatas.push_back(std::move(wave));
        current.chapterData = chapter.get();
        run.scene().CreateObject("WaveManager").AddComponent<WaveManager>().currentChapterData = &current;
    }

    /// The car as the scene builder makes it (everything wakes together once wired).
    RunnerHealth& MakeCar(engine::Vec3 at = engine::Vec3(0.0f)) {
        setup.settings = &settings;
        setup.skill = &skill;
        setup.base = &base;
        setup.talents = &talents;
        setup.loseCounter = &loseCounter;
        setup.panels = &panels;
        {
            engine::Scene::ConstructionScope batch(run.scene());
            car = &run.scene().CreateObject("Car");
            car->transform().SetPosition(at);
            car->AddComponent<engine::BoxCollider>(engine::Vec3(2.2f, 1.6f, 4.2f));
            run.scene().CreateObject("Graphics", &car->transform());
            auto& animator = car->AddComponent<RunnerAnimator>();
            runner = &car->AddComponent<Runner>();
            runner->typeHolder = &run.types;
            follower = &car->AddComponent<RunnerPathFollower>();
            follower->animator = engine::Ref<RunnerAnimator>(animator);
            health = &InstallRunnerHealth(*car, setup);
        }
        carRef = engine::Ref<engine::GameObject>(*car);
        Fernwick::GameFinishedEvent::Register([this](int code) { finishes.push_back(code); });
        return *health;
    }

    /// A hit of `damage` through the car's damageable face, as a zombie bites.
    void Hit(float damage) {
        DamagePack pack;
        pack.Damage = damage;
        runner->TakeDamage(pack);
    }

    void Frames(int count) { run.Frames(count); }
    void Seconds(float seconds) { run.Seconds(seconds); }
    engine::Scene& scene() { return run.scene(); }

    // The assets outlive the engine (declared before it), as they outlive every scene in the game.
    LoseCounter loseCounter;
    TalentTreeUpgradeData healthTalent;
    TalentTreeUpgradeData regenTalent;
    TalentTreeUpgradeDataHolder talents;
    SkillData skill;
    SkillBaseData base;
    RunnerHealthSettings settings;
    PanelSettings panels;
    RunnerHealthSetup setup;
    std::unique_ptr<LoadedChapterData> chapter;
    CurrentChapterData current;
    enemy_test::ZombieWorld run;

    engine::GameObject* car = nullptr;
    engine::Ref<engine::GameObject> carRef;
    Runner* runner = nullptr;
    RunnerPathFollower* follower = nullptr;
    RunnerHealth* health = nullptr;
    std::vector<int> finishes;
};

}  // namespace runner_test
