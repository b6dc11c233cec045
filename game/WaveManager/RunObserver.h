#pragma once
// Watches a run for the headless report: the waves as they begin and the finish code. The scene
// builder places one in the run scene; the app reads ReadRunResult() each frame or at the end.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CurrentChapterData;
class LevelUpDrone;
class SkillData;
class SkillDataHolder;
struct DamageableTypeHolder;

struct RunResult {
    bool finished = false;
    /// The finish code (0 defeat, 1 victory, 2 left); -1 until the run finished.
    int outcome = -1;
    int chapter = 0;
    /// What the chapter is ridden in: "car" or "helicopter".
    std::string vehicle = "car";
    /// CurrentRound + 1 when the run finished.
    int waves_reached = 0;
    int max_round = 0;
    int kills = 0;
    int rescues = 0;
    double coins = 0.0;
    double stars = 0.0;
    /// Most zombies alive at once.
    int peak_zombies = 0;
    /// In-run level-ups taken.
    int level_ups = 0;
    /// Names of the weapons learned in the run, in learning order.
    std::vector<std::string> weapons;
    /// "NEW WEAPON" menus dealt.
    int weapon_menus = 0;
    /// Level-up drones shot down.
    int drones_shot = 0;
};

class RunObserver : public engine::Component {
  public:
    /// The shared chapter selection (a process-lifetime asset); gives the chapter index.
    const CurrentChapterData* currentChapterData = nullptr;
    /// Names the registry list the zombies are in (the defaults when unset).
    const DamageableTypeHolder* typeHolder = nullptr;
    /// The run's skill registry (a process-lifetime asset); level-ups and weapons stay 0 without it.
    SkillDataHolder* skills = nullptr;

    /// The run scene's observer, or nullptr.
    static RunObserver* Instance();
    const RunResult& result() const { return _result; }

  protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnWaveChanged(int current, int count);
    void OnGameFinished(int code);
    void OnSkillLearned(SkillData& skill);
    void OnDroneShot(LevelUpDrone& drone);

    inline static engine::Ref<RunObserver> _instance;
    RunResult _result;
    bool _registered = false;
    float _killsAtStart = 0.0f;
    float _rescuesAtStart = 0.0f;
};

/// The live run scene's result; a default (unfinished) result when the scene holds no observer.
RunResult ReadRunResult();
