#include "game/WaveManager/RunObserver.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/ChapterData/ChapterData.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/InGameResource/InGameXpManager.h"
#include "game/LevelUpDrone/LevelUpDroneHealth.h"
#include "game/Qorv/QDataCollector/QDataManager.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/WaveManager/WaveManager.h"

RunObserver* RunObserver::Instance() {
    if (RunObserver* cached = _instance.Get(); cached && !cached->IsDestroyRequested()) return cached;
    _instance = engine::Ref<RunObserver>(engine::FindFirstObjectByType<RunObserver>(true));
    return _instance.Get();
}

namespace {
float Kills() {
    QDataManager* data = QDataManager::Instance();
    return data && data->killCounter ? data->killCounter->Value() : 0.0f;
}
float Rescues() {
    QDataManager* data = QDataManager::Instance();
    return data && data->hostageRescuedCounter ? data->hostageRescuedCounter->Value() : 0.0f;
}
}  // namespace

void RunObserver::Start() {
    if (currentChapterData) {
        _result.chapter = currentChapterData->chapterIndex;
        if (currentChapterData->chapterData)
            _result.vehicle = VehicleName(currentChapterData->chapterData->vehicle);
    }
    _killsAtStart = Kills();
    _rescuesAtStart = Rescues();
    if (skills) {
        // What was learned before the first frame ended is the equipped weapon the loader mounted, not a
        // level-up.
        for (SkillData* weapon : skills->LearnedSkills(SkillType::Weapon))
            _result.weapons.push_back(weapon->skillName);
        skills->SkillLearnedEvent.Add(this, &RunObserver::OnSkillLearned);
    }
    Fernwick::GameFinishedEvent::Register(engine::Action<int>::Bind(this, &RunObserver::OnGameFinished));
    _registered = true;
    if (WaveManager* waves = WaveManager::Instance())
        waves->WaveChangedEvent.Add(this, &RunObserver::OnWaveChanged);
    LevelUpDroneHealth::ShotDownEvent().Add(this, &RunObserver::OnDroneShot);
}

void RunObserver::LateUpdate() {
    // Zombies ended by the run's clean-up count too, so kills keep counting after the finish.
    _result.kills = static_cast<int>(Kills() - _killsAtStart);
    _result.rescues = static_cast<int>(Rescues() - _rescuesAtStart);
    if (_result.finished) return;
    // Once the run is over no menu opens, so the count stands from then on.
    if (InGameXpManager* levelUps = InGameXpManager::Instance())
        _result.weapon_menus = levelUps->WeaponMenusShown();
    // The scene's registry already lists every zombie that can be hit (decoration never is).
    DamageablesManager* registry = DamageablesManager::Instance();
    static const DamageableTypeHolder kDefaultTypes;
    const std::string& zombies = (typeHolder ? *typeHolder : kDefaultTypes).zombieType;
    if (!registry || !registry->HasList(zombies)) return;
    // The living are a subset of the list: a list no longer than the peak cannot raise it, which
    // spares the walk on nearly every frame of a steady horde.
    const std::vector<DamageableRef>& listed = registry->GetDamageable(zombies);
    if (listed.size() <= static_cast<size_t>(_result.peak_zombies)) return;
    int alive = 0;
    for (const DamageableRef& zombie : listed) {
        if (zombie && zombie->IsActive()) ++alive;
    }
    _result.peak_zombies = std::max(_result.peak_zombies, alive);
}

void RunObserver::OnSkillLearned(SkillData& skill) {
    if (_result.finished) return;
    // Every learning after the run began is a card picked at a level-up.
    ++_result.level_ups;
    if (skill.type == SkillType::Weapon &&
        std::find(_result.weapons.begin(), _result.weapons.end(), skill.skillName) == _result.weapons.end()) {
        _result.weapons.push_back(skill.skillName);
    }
}

void RunObserver::OnDroneShot(LevelUpDrone&) {
    if (!_result.finished) ++_result.drones_shot;
}

void RunObserver::OnDestroy() {
    LevelUpDroneHealth::ShotDownEvent().Remove(this, &RunObserver::OnDroneShot);
    if (skills) skills->SkillLearnedEvent.Remove(this, &RunObserver::OnSkillLearned);
    if (_registered) {
        Fernwick::GameFinishedEvent::UnRegister(
            engine::Action<int>::Bind(this, &RunObserver::OnGameFinished));
    }
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->WaveChangedEvent.Remove(this, &RunObserver::OnWaveChanged);
    }
}

void RunObserver::OnWaveChanged(int current, int count) {
    _result.max_round = count;
    if (!_result.finished) _result.waves_reached = current + 1;
}

void RunObserver::OnGameFinished(int code) {
    if (_result.finished) return;
    _result.finished = true;
    _result.outcome = code;
    if (WaveManager* waves = WaveManager::Instance()) {
        _result.max_round = waves->MaxRound();
        _result.waves_reached = waves->CurrentRound() + 1;
    }
}

RunResult ReadRunResult() {
    RunObserver* observer = RunObserver::Instance();
    return observer ? observer->result() : RunResult{};
}
