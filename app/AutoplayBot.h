#pragma once
// The headless (and windowed) bot: plays the game through its screens as a finger would — Play on the
// home page, the card menus, Continue on the end panel — for a number of runs in a row, and writes down
// what each run gave. It acts at the end of each frame and presses through the real input path, so what
// it does a player can do.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ShoppingBot.h"
#include "app/TutorialBot.h"
#include "engine/core/Scene.h"
#include "game/WaveManager/RunObserver.h"

namespace hordeway {

class GameData;

struct BotControls {
    /// The home page's play button (pressed when touchable).
    std::string playButton;
    /// The end panel's continue button.
    std::string continueButton;
    /// The navigation bar's button of the page that holds the play button.
    std::string homePageButton;
    /// Takes one step in an open card menu; true when it pressed something.
    std::function<bool(engine::Scene&)> menuStep;
    /// Told of every scene the bot loads itself rather than through a button (with the chapter it chose
    /// first, if any), so a recording can do the same at the same frame.
    std::function<void(const std::string& scene, std::optional<int> chapter)> sceneLoaded;
    /// Takes one step on the home scene before the next run (spending rescues on the military base);
    /// true while it is busy there.
    std::function<bool(engine::Scene&)> homeStep;
    /// Shops on the home scene before each Play (none: the bot buys nothing).
    std::shared_ptr<ShoppingBot> shopping;
    /// Follows the home scene's tutorials while they have the screen (none: the bot ignores them).
    std::shared_ptr<TutorialBot> tutorials;
};

/// One run as the bot saw it: the run's own result plus what the profile holds after it.
struct BotRun {
    RunResult result;
    /// Chapter progress (Cash.Value) once back on the home scene.
    int cashAfter = 0;
    double coinsGained = 0.0;
    double starsGained = 0.0;
    /// Frames, game seconds and wall-clock seconds from the run scene's first frame to the return home.
    uint64_t frames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    /// The run's frame times, wall clock, median and 95th percentile.
    double frameMsP50 = 0.0;
    double frameMsP95 = 0.0;
    /// What the bot bought on the home scene just before this run.
    std::vector<Purchase> purchases;
    /// Why the bot stopped the run itself (it outlived the time limit, naming where it stood); empty
    /// when the run ended by itself.
    std::string stopped;
};

/// How long the bot lets a run, or a visit home between runs, go on before it calls it stalled. Counted
/// in frame time, frozen menus included; a long chapter takes a quarter of the run's limit.
struct BotLimits {
    double runSeconds = 30.0 * 60.0;
    double homeSeconds = 10.0 * 60.0;
};

class AutoplayBot : public engine::FrameHooks {
  public:
    /// `runs` runs in a row. With `chapter`, every run starts straight in that chapter's run (the
    /// home page is skipped); otherwise Play on the home page picks the chapter, as for a player. A run
    /// still going after `limits.runSeconds` is stopped and goes down as unfinished, with the reason; a
    /// home visit that cannot start the next run within `limits.homeSeconds` ends the session so.
    AutoplayBot(GameData& data, BotControls controls, int runs, std::optional<int> chapter,
                BotLimits limits = {});

    void EndFrame() override;

    /// Every run finished and, where the game has an end panel, the bot is back home.
    bool Done() const { return _done; }
    /// The runs so far; one still going carries its timings as they stand.
    const std::vector<BotRun>& Runs();

  private:
    void OnHome(engine::Scene& scene);
    void OnRun(engine::Scene& scene);
    void CloseRun();
    void StampTimings();
    void LeaveRun();
    void GiveUpAtHome();
    double Coins() const;
    double Stars() const;

    GameData& _data;
    BotControls _controls;
    int _runsWanted;
    std::optional<int> _chapter;
    BotLimits _limits;
    double _runSeconds = 0.0;
    double _homeSeconds = 0.0;
    std::vector<BotRun> _runs;
    bool _inRun = false;
    bool _recorded = false;
    bool _done = false;
    int _cooldown = 0;
    int _framesSinceFinish = 0;
    int _framesAtHome = 0;
    int _framesOnEndPanel = 0;
    double _coinsBefore = 0.0;
    double _starsBefore = 0.0;
    std::chrono::steady_clock::time_point _runStart;
    // Each frame of the run is timed from the end of the one before; reused from run to run.
    std::optional<std::chrono::steady_clock::time_point> _lastRunFrame;
    std::vector<double> _frameMs;
};

}  // namespace hordeway
