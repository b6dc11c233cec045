#include "app/AutoplayBot.h"

#include "app/HeadlessLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiDriver.h"
#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Data/GameData.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/Scenes/GameScenes.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

namespace hordeway {

namespace {
// Presses land over two frames and screens animate in; a short pause between presses keeps the bot
// from tapping what is still moving.
constexpr int kFramesBetweenPresses = 8;
// Without an end panel (a build with no run screens) the run counts as closed after this long.
constexpr int kFramesToWaitForEndPanel = 60 * 15;
constexpr int kFramesToSettleAtHome = 30;
constexpr int kFramesToReadEndPanel = 150;

// Where a run stood when it was stopped, in a line a developer can start from: the wave, how far its
// path got and what holds it there.
std::string DescribeRunState() {
    const WaveManager* waves = WaveManager::Instance();
    if (!waves) return "the run scene holds no wave loop";
    std::string state =
        "wave " + std::to_string(waves->CurrentRound() + 1) + "/" + std::to_string(waves->MaxRound());
    if (const PathData* path = waves->CurrentPath()) {
        state += ", path at " + std::to_string(static_cast<int>(path->PathProgress * 100.0f)) + "%";
        if (!path->obstacles.empty())
            state += ", held by " + std::to_string(path->obstacles.size()) + " standing blocking building(s)";
        else if (!path->CanProgress())
            state += ", held by a station at work";
    }
    if (const DamageablesManager* registry = DamageablesManager::Instance()) {
        const DamageableTypeHolder types;
        state += ", " + std::to_string(registry->GetDamageable(types.zombieType).size()) + " zombies alive";
    }
    if (const RunnerHealth* car = RunnerHealth::Instance()) {
        state += ", car health " + std::to_string(static_cast<int>(car->CurrentHealth())) + "/" +
                 std::to_string(static_cast<int>(car->MaxHealth()));
    }
    return state;
}

bool PressIfTouchable(engine::Scene& scene, const std::string& name) {
    if (name.empty() || !engine::ui::IsTouchable(scene, name)) return false;
    return static_cast<bool>(engine::ui::Press(scene, name));
}
}  // namespace

AutoplayBot::AutoplayBot(GameData& data, BotControls controls, int runs, std::optional<int> chapter,
                         BotLimits limits)
    : _data(data),
      _controls(std::move(controls)),
      _runsWanted(runs < 1 ? 1 : runs),
      _chapter(chapter),
      _limits(limits) {}

double AutoplayBot::Coins() const {
    return _data.currencies ? _data.currencies->coinQResource.Value() : 0.0;
}
double AutoplayBot::Stars() const {
    return _data.currencies ? _data.currencies->starQResource.Value() : 0.0;
}

void AutoplayBot::EndFrame() {
    if (_done) return;
    engine::Scene& scene = engine::Engine::Current().scene();
    if (_cooldown > 0) --_cooldown;
    if (scene.name() == kGameplayScene) {
        OnRun(scene);
    } else if (scene.name() == kMainMenuScene) {
        OnHome(scene);
    }
}

void AutoplayBot::OnRun(engine::Scene& scene) {
    if (!_inRun) {
        _inRun = true;
        _recorded = false;
        _framesSinceFinish = 0;
        _framesAtHome = 0;
        _framesOnEndPanel = 0;
        _runSeconds = 0.0;
        _homeSeconds = 0.0;
        _runs.push_back({});
        if (_controls.tutorials) _runs.back().purchases = _controls.tutorials->TakePurchases();
        if (_controls.shopping) {
            for (Purchase& p : _controls.shopping->TakePurchases())
                _runs.back().purchases.push_back(std::move(p));
        }
        _runStart = std::chrono::steady_clock::now();
        _lastRunFrame.reset();
        _frameMs.clear();
    }
    const auto now = std::chrono::steady_clock::now();
    if (_lastRunFrame)
        _frameMs.push_back(std::chrono::duration<double, std::milli>(now - *_lastRunFrame).count());
    _lastRunFrame = now;
    ++_runs.back().frames;
    _runs.back().simSeconds += engine::Time::deltaTime();
    _runSeconds += engine::Time::unscaledDeltaTime();
    // Read in place: a copy of the result every frame is a heap allocation every frame.
    static const RunResult kNoResult{};
    const RunObserver* observer = RunObserver::Instance();
    const RunResult& result = observer ? observer->result() : kNoResult;
    if (result.finished && !_recorded) {
        _recorded = true;
        _runs.back().result = result;
        engine::Log::Info("Bot: run {} finished with code {} after wave {}/{}", _runs.size(), result.outcome,
                          result.waves_reached, result.max_round);
    }
    if (!_recorded && _runSeconds > _limits.runSeconds) {
        // A run that cannot end would hold every later run hostage: it goes down as unfinished, with
        // where it stood, and the bot goes on.
        _recorded = true;
        _runs.back().result = result;
        _runs.back().stopped = "stopped by the bot after " + std::to_string(static_cast<int>(_runSeconds)) +
                               " s without an end: " + DescribeRunState();
        engine::Log::Warn("Bot: run {} {}", _runs.size(), _runs.back().stopped);
        LeaveRun();
        return;
    }
    if (_recorded && ++_framesSinceFinish > kFramesToWaitForEndPanel) {
        // No end panel came: nothing more will be granted, so the run is over as it stands.
        LeaveRun();
        return;
    }
    if (_cooldown > 0) return;
    if (_controls.menuStep && _controls.menuStep(scene)) {
        _cooldown = kFramesBetweenPresses;
        return;
    }
    // A player reads the result before going on.
    if (_recorded && engine::ui::IsTouchable(scene, _controls.continueButton) &&
        ++_framesOnEndPanel > kFramesToReadEndPanel && PressIfTouchable(scene, _controls.continueButton)) {
        _cooldown = kFramesBetweenPresses;
    }
}

void AutoplayBot::LeaveRun() {
    _framesSinceFinish = 0;
    engine::SceneManager::LoadScene(kMainMenuScene);
    if (_controls.sceneLoaded) _controls.sceneLoaded(kMainMenuScene, std::nullopt);
}

void AutoplayBot::CloseRun() {
    if (!_inRun) return;
    _inRun = false;
    BotRun& run = _runs.back();
    run.cashAfter = Fernwick::Cash::Value();
    run.coinsGained = Coins() - _coinsBefore;
    run.starsGained = Stars() - _starsBefore;
    StampTimings();
    if (static_cast<int>(_runs.size()) >= _runsWanted) _done = true;
    if (_controls.shopping) _controls.shopping->BeginVisit();
}

void AutoplayBot::StampTimings() {
    BotRun& run = _runs.back();
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _runStart).count();
    SortedPercentiles(_frameMs, run.frameMsP50, run.frameMsP95);
}

const std::vector<BotRun>& AutoplayBot::Runs() {
    if (_inRun && !_runs.empty()) StampTimings();
    return _runs;
}

void AutoplayBot::OnHome(engine::Scene& scene) {
    // The home scene settles the last run (a victory raises the chapter progress) as it starts; the
    // run is written down once that is done.
    if (_inRun && ++_framesAtHome > kFramesToSettleAtHome) CloseRun();
    if (_inRun || _done) return;
    _homeSeconds += engine::Time::unscaledDeltaTime();
    if (_homeSeconds > _limits.homeSeconds) {
        GiveUpAtHome();
        return;
    }
    if (_cooldown > 0) return;
    // A tutorial holding the screen leaves only its control to press. Straight to a chapter, the bot
    // skips the home page and so the tutorial too (it comes back on the next visit).
    const bool guided = _controls.tutorials && _controls.tutorials->Guiding();
    if (guided && !_chapter) {
        if (_controls.tutorials->Step(scene)) _cooldown = kFramesBetweenPresses;
        return;
    }
    if (!guided && _controls.homeStep && _controls.homeStep(scene)) {
        _cooldown = kFramesBetweenPresses;
        return;
    }
    if (!guided && _controls.shopping && !_controls.shopping->Done()) {
        if (_controls.shopping->Step(scene)) _cooldown = kFramesBetweenPresses;
        return;
    }
    _coinsBefore = Coins();
    _starsBefore = Stars();
    if (_chapter) {
        SelectChapter(_data, *_chapter);
        engine::SceneManager::LoadScene(kGameplayScene);
        if (_controls.sceneLoaded) _controls.sceneLoaded(kGameplayScene, _chapter);
        _cooldown = kFramesBetweenPresses;
        return;
    }
    if (PressIfTouchable(scene, _controls.playButton)) {
        _cooldown = kFramesBetweenPresses * 4;
        return;
    }
    // A tutorial (or the military base) can leave the bar on another page; a player goes back to the
    // page with Play.
    if (PressIfTouchable(scene, _controls.homePageButton)) _cooldown = kFramesBetweenPresses * 4;
}

void AutoplayBot::GiveUpAtHome() {
    // Every later run would wait behind this one: the session ends with the reason in the report.
    BotRun stalled;
    stalled.stopped = "stopped by the bot after " + std::to_string(static_cast<int>(_homeSeconds)) +
                      " s on the home scene: the play button never came within reach";
    engine::Log::Warn("Bot: run {} {}", _runs.size() + 1, stalled.stopped);
    _runs.push_back(std::move(stalled));
    _done = true;
}

}  // namespace hordeway
