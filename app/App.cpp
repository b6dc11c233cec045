/*
 * Takes the program from its command line to its exit code. A content check or a replay returns
 * early, before the profile store is opened. Otherwise the steps build on each other: open the
 * profile, attach the log file, fix the seed, load the content, then start an engine whose frame
 * hooks carry input, saving, recording and the bots. The engine lives in an inner block, and what
 * the loop produced is copied out of it for the save check and the JSON report that follow.
 * Failures inside that block set the exit code without returning, so hooks come off and the save
 * is still flushed.
 */
#include "app/App.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#include <SDL.h>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"
#include "app/HelicopterAimBot.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayRun.h"
#include "app/RunReport.h"
#include "app/WindowedRun.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/Data/GameData.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/Fernwick/GameResources/StoredRanges.h"
#include "game/Fernwick/Setting/Setting.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/WaveManager/RunObserver.h"
#include "game/_UI/Gameplay/RunScreens.h"
#include "game/_UI/MilitaryPanel/MilitaryBaseBot.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/SkillSelectMenu/SkillMenuBot.h"

namespace hordeway {

namespace {

// Set by the signal handler and polled by `shouldStop` in RunApp. It is never cleared, so one
// signal is enough to end the session.
std::atomic<bool> g_quitRequested{false};

// Only stores the flag, because little else may be done inside a signal handler. The loop then
// ends in the ordinary way, with the replay, the save and the report still written.
void OnQuitSignal(int) {
    g_quitRequested.store(true);
}

// `/proc/self/exe` exists on Linux; where the link cannot be read, the error code is set and the
// current folder is used instead.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path ShippedContentRoot() {
    return engine::content::FindContentRoot(ExecutableDir(), HORDEWAY_CONTENT_DIR);
}

/// The folder given with --content, else the one shipped with the game.
std::filesystem::path ContentFolder(const Options& options) {
    return options.contentDir.empty() ? ShippedContentRoot() : std::filesystem::path(options.contentDir);
}

/// The platform's per-user data folder ($XDG_DATA_HOME/hordeway/ on Linux).
engine::Result<std::filesystem::path> DefaultProfileDir() {
    // SDL allocates the returned string and the caller must release it, so it is copied into `dir`
    // before SDL_free.
    char* path = SDL_GetPrefPath("", "hordeway");
    if (!path) return engine::Fail(std::string("no per-user data folder: ") + SDL_GetError());
    std::filesystem::path dir(path);
    SDL_free(path);
    return dir;
}

spdlog::level::level_enum ParseLevel(const std::string& name) {
    return spdlog::level::from_str(name);
}

// The folder is chosen in order: the one given to --check-content, then --content, then the
// shipped one. Warnings are printed but leave the result at 0; a single error makes it 1.
int CheckContent(const Options& options) {
    const std::filesystem::path root = options.checkContentDir.empty()
                                           ? ContentFolder(options)
                                           : std::filesystem::path(options.checkContentDir);
    // With an error code the test does not throw, so a path that cannot be examined is reported as
    // not found.
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "hordeway: content folder not found: %s\n", root.string().c_str());
        return 1;
    }
    std::vector<std::string> warnings;
    std::vector<std::string> errors = engine::content::CheckTree(root, &warnings);
    for (const auto& w : warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
    // The real loader runs only on a tree that passed the schemas. Its error joins the same list,
    // so both kinds of fault are printed and counted alike.
    if (errors.empty()) {
        // The schemas know shapes; the loaders know meaning (references between files, sane ranges).
        auto data = GameData::Load(root);
        if (!data) errors.push_back(data.error());
    }
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 1;
    std::printf("content OK: %s\n", root.string().c_str());
    return 0;
}

/// Commits the store's writes once per frame, after everything else of the frame.
class StoreCommitHooks : public engine::FrameHooks {
  public:
    explicit StoreCommitHooks(engine::PrefStore& store) : _store(store) {}
    void EndFrame() override { _store.EndFrame(); }

  private:
    // Borrowed, so the store must outlive the hook. RunApp keeps the store outside the engine's
    // block and the hook inside it.
    engine::PrefStore& _store;
};

constexpr const char* kLaunchCountKey = "LaunchCount";

// Copies only what the run itself knows. Timings, chapter progress, purchases and the stop reason
// keep their defaults until RunApp fills them in, and for a bot's run it also replaces coins and
// stars with what the profile gained.
RunReport ToReport(const RunResult& run) {
    RunReport report;
    report.outcome = run.outcome;
    report.chapter = run.chapter;
    report.vehicle = run.vehicle;
    report.wavesReached = run.waves_reached;
    report.maxRound = run.max_round;
    report.kills = run.kills;
    report.rescues = run.rescues;
    report.coins = run.coins;
    report.stars = run.stars;
    report.levelUps = run.level_ups;
    report.weapons = run.weapons;
    report.weaponMenus = run.weapon_menus;
    report.dronesShot = run.drones_shot;
    report.peakZombies = run.peak_zombies;
    return report;
}

/// The names of the screens' controls the bot presses (the screens own them).
BotControls MakeBotControls(GameData& data, bool shop) {
    BotControls controls;
    controls.playButton = kPlayButtonName;
    controls.continueButton = kContinueButtonName;
    controls.homePageButton = kHomeBarButtonName;
    // A std::function must be copyable, so the helper is held by a shared pointer. The lambda's
    // copy keeps it alive after this function returns, and its state carries over from one step to
    // the next.
    auto cards = std::make_shared<SkillMenuBot>();
    controls.menuStep = [cards](engine::Scene& scene) { return cards->Step(scene); };
    // Holds a pointer into `data`, so the loaded content must outlive the controls.
    auto base = std::make_shared<MilitaryBaseBot>(&data.hostages->holder);
    controls.homeStep = [base](engine::Scene& scene) { return base->Step(scene); };
    // Left null, this makes AutoplayBot go straight on to its next run without a shopping step.
    // Tutorials are followed either way.
    if (shop) controls.shopping = std::make_shared<ShoppingBot>(data);
    controls.tutorials = std::make_shared<TutorialBot>();
    return controls;
}

}  // namespace

int RunApp(int argc, char** argv) {
    ParseOutcome parsed = ParseCommandLine(argc, argv);
    // No options means the parser has already printed its message and settled the code: 0 after
    // help or version, 2 for a bad line.
    if (!parsed.options) return parsed.exitCode;
    const Options& options = *parsed.options;

    // The first setup has no file, since the profile folder is not known yet. It is done this
    // early so that the content check and the replay already obey --log-level.
    engine::Log::Configure(ParseLevel(options.logLevel), {});
    if (options.checkContent) return CheckContent(options);
    if (!options.replayFile.empty())
        return RunReplay(options.replayFile, ContentFolder(options), static_cast<uint64_t>(options.frames));

    std::filesystem::path profile;
    if (options.profileDir.empty()) {
        auto dir = DefaultProfileDir();
        if (!dir) {
            std::fprintf(stderr, "hordeway: %s (use --profile DIR)\n", dir.error().c_str());
            return 1;
        }
        profile = dir.value();
    } else {
        profile = options.profileDir;
    }

    auto opened = engine::PrefStore::Open(profile);
    if (!opened) {
        std::fprintf(stderr, "hordeway: cannot use the profile folder: %s\n", opened.error().c_str());
        return 1;
    }
    std::unique_ptr<engine::PrefStore> store = std::move(opened).value();
    engine::Prefs::SetStore(store.get());

    const auto logFile = profile / "logs" / "hordeway.log";
    std::error_code ec;
    // A failure here is not handled on the spot: it shows up as the log file that cannot be opened
    // just below, which costs a warning and not the session.
    std::filesystem::create_directories(logFile.parent_path(), ec);
    if (!engine::Log::Configure(ParseLevel(options.logLevel), logFile)) {
        engine::Log::Warn("Cannot write the log file {}; logging to the console only", logFile.string());
    }
    // Held back until the file has been set up, so that what the store had to say about opening
    // reaches the log file too.
    for (const auto& notice : store->TakeNotices()) engine::Log::Warn("{}", notice);

    // Saved switches that act before any settings screen exists (vibration).
    Fernwick::Setting::LoadSwitches();

    // The chosen seed is logged below, so a session seeded from the clock can be started again
    // with the same --seed.
    const uint64_t seed = options.seed ? *options.seed : engine::Random::ClockSeed();
    // Comes before the content is loaded and the first scene is built, so neither can draw from a
    // stream that has yet to be seeded.
    engine::Random::SeedAll(seed);

    // A profile with no stored count reads 0, which makes its first launch number 1.
    const int launch = store->GetInt(kLaunchCountKey, 0, 0, stored_range::kMaxCount) + 1;
    store->SetInt(kLaunchCountKey, launch);
    engine::Log::Info("hordeway {} — profile {} (launch {}), seed {}", HORDEWAY_VERSION, profile.string(),
                      launch, seed);

    // `data` stays in scope to the end of the function. The scenes, the recorder and the bots all
    // work on this one object, so it has to outlast the engine's block.
    auto data = GameData::Load(ContentFolder(options));
    if (!data) {
        std::fprintf(stderr, "hordeway: the game's content is broken:\n%s\n", data.error().c_str());
        return 1;
    }
    for (const auto& warning : data.value()->contentWarnings) engine::Log::Warn("{}", warning);

    // The parser cannot know how many chapters there are, so the upper bound is tested here, with
    // the parser's own code 2. Chapters count from 0: with five of them, 4 passes and 5 is
    // refused.
    if (options.chapter && *options.chapter >= static_cast<int>(data.value()->chapters->chapters.size())) {
        std::fprintf(stderr, "hordeway: there is no chapter %d (the game has %zu, from 0)\n",
                     *options.chapter, data.value()->chapters->chapters.size());
        return 2;
    }

    // Headless, nobody could press anything: a run there is always the bot's.
    const bool autoplay = options.autoplay || (options.headless && options.chapter.has_value());
    std::optional<Replay> recording;
    // Recording begins before any scene exists, with the seed and the store as they stand at that
    // moment. The chapter is passed only for a human player who starts straight in it; a bot picks
    // its chapter from the home scene and reports each such load through `sceneLoaded`.
    if (!options.recordFile.empty()) {
        auto begun = BeginRecording(options.recordFile, seed, ContentFolder(options), *store, options.dev,
                                    autoplay ? std::nullopt : options.chapter);
        if (!begun) {
            std::fprintf(stderr, "hordeway: cannot record the run: %s\n", begun.error().c_str());
            return 1;
        }
        recording = std::move(begun).value();
    }

    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);

    // These outlive the engine's block because the report is written after the engine is gone.
    LoopStats stats;
    std::vector<BotRun> botRuns;
    RunResult run;
    int exitCode = 0;
    {
        // Declared first and so destroyed last, after the hook objects below it.
        engine::Engine engine;
        engine::InputSystem input;
        engine.AddHooks(input);
        StoreCommitHooks commit(*store);
        engine.AddHooks(commit);
        GameSceneOptions sceneOptions;
        sceneOptions.developerTools = options.dev;
        sceneOptions.fragileCar = options.devFragileCar;
        sceneOptions.animateModels = !options.headless;
        RegisterGameScenes(engine, *data.value(), sceneOptions);
        engine.LoadSceneNow(kMainMenuScene);
        // A bot stays on the home scene even when a chapter was given: AutoplayBot selects that
        // chapter itself before every run.
        if (options.chapter && !autoplay) {
            // A player starting straight in a chapter's run, as the home screen's Play would.
            SelectChapter(*data.value(), *options.chapter);
            engine.LoadSceneNow(kGameplayScene);
        }
        // Declared ahead of the bot, whose `sceneLoaded` callback refers to this variable, so it
        // is still there when the bot is destroyed.
        std::unique_ptr<ReplayRecorder> recorder;
        if (recording) {
            recorder = std::make_unique<ReplayRecorder>(*data.value(), input, std::move(*recording));
            engine.AddHooks(*recorder);
        }
        std::unique_ptr<AutoplayBot> bot;
        std::unique_ptr<HelicopterAimBot> aimBot;
        if (autoplay) {
            BotControls controls = MakeBotControls(*data.value(), !options.botNoBuy);
            if (recorder) {
                controls.sceneLoaded = [&recorder](const std::string& scene, std::optional<int> chapter) {
                    recorder->OnSceneLoaded(scene, chapter);
                };
            }
            // Without --runs the count is 0 and the bot still plays one run. The 0 itself is kept
            // in `options`, where it later decides the form of the report.
            bot = std::make_unique<AutoplayBot>(*data.value(), std::move(controls), std::max(options.runs, 1),
                                                options.chapter);
            engine.AddHooks(*bot);
            aimBot = std::make_unique<HelicopterAimBot>(data.value()->helicopter->touchInput);
            engine.AddHooks(*aimBot);
        }

        // With nobody but a human playing, `bot` is null and only a signal can stop the session
        // through this test.
        auto shouldStop = [&] { return (bot && bot->Done()) || g_quitRequested.load(); };
        if (options.headless) {
            HeadlessLoop loop;
            stats = loop.Run(engine, static_cast<uint64_t>(options.frames), shouldStop);
        } else {
            WindowedOptions windowed;
            windowed.width = options.width;
            windowed.height = options.height;
            windowed.fullscreen = options.fullscreen;
            windowed.screenshotFile = options.screenshotFile;
            windowed.screenshotAfter = options.screenshotAfter;
            windowed.screenshotOn = options.screenshotOn;
            if (recorder)
                windowed.focusChanged = [&recorder](bool focused) { recorder->OnFocusChanged(focused); };
            uint64_t frames = 0;
            // The callback is also the frame counter. It counts before it compares, so --frames 3
            // stops on the third call; a limit of 0 means none.
            auto ran = RunWindowed(engine, windowed, [&] {
                ++frames;
                return shouldStop() ||
                       (options.frames > 0 && frames >= static_cast<uint64_t>(options.frames));
            });
            if (!ran) {
                std::fprintf(stderr, "hordeway: %s\n", ran.error().c_str());
                // No return here: the hooks must still be removed, the save flushed and the report
                // written.
                exitCode = 1;
            }
            // A windowed session fills in these two figures; the other fields of `stats` keep
            // their initial values.
            stats.frames = frames;
            stats.simSeconds = engine.time().time;
        }
        // Read while the engine and its scene still exist.
        run = ReadRunResult();
        if (recorder) {
            // Taken off first, so no further frame can reach the recorder once Finish has handed
            // over its replay.
            engine.RemoveHooks(*recorder);
            if (auto saved = SaveReplay(recorder->Finish(), options.recordFile); !saved) {
                std::fprintf(stderr, "hordeway: %s\n", saved.error().c_str());
                exitCode = 1;
            }
        }
        if (bot) {
            // Runs() brings the timings of an unfinished run up to date, so a run cut short by a
            // signal or --frames still has them. The list is copied because the bot dies with this
            // block.
            botRuns = bot->Runs();
            engine.RemoveHooks(*bot);
        }
        if (aimBot) engine.RemoveHooks(*aimBot);
        // The hook objects are destroyed before the engine is, so each one added above is removed
        // while both sides are alive.
        engine.RemoveHooks(commit);
        engine.RemoveHooks(input);
    }

    // A save that cannot be written fails the run, but the report of what was played is still owed.
    if (!store->Flush()) {
        std::fprintf(stderr, "hordeway: the save could not be written: %s\n",
                     store->LastWriteError().value_or("unknown error").c_str());
        exitCode = 1;
    }
    engine::Log::Info("Quit after {} frames ({:.1f} s of game time)", stats.frames, stats.simSeconds);

    if (!options.reportFile.empty()) {
        std::vector<RunReport> reports;
        for (const BotRun& played : botRuns) {
            RunReport report = ToReport(played.result);
            report.cashAfter = played.cashAfter;
            // What the profile gained is what the end panel granted.
            report.coins = played.coinsGained;
            report.stars = played.starsGained;
            report.frames = played.frames;
            report.simSeconds = played.simSeconds;
            report.wallSeconds = played.wallSeconds;
            report.frameMsP50 = played.frameMsP50;
            report.frameMsP95 = played.frameMsP95;
            report.purchases = played.purchases;
            report.stopped = played.stopped;
            report.listPurchases = true;
            reports.push_back(report);
        }
        // Covers a human's session, and a bot stopped before its first run began. It also
        // guarantees that `front()` below has an element.
        if (reports.empty()) reports.push_back(ToReport(run));
        // One run keeps the whole session's timings; a list has each run's own.
        if (options.runs == 0) {
            RunReport& only = reports.front();
            only.frames = stats.frames;
            only.simSeconds = stats.simSeconds;
            only.wallSeconds = stats.wallSeconds;
            only.frameMsP50 = stats.frameMsP50;
            only.frameMsP95 = stats.frameMsP95;
        }
        // The form follows the option and not the number of runs: --runs 1 gives a list with one
        // entry, while leaving it out gives a single report.
        const std::string text = options.runs > 0 ? RunReportsJson(reports) : RunReportJson(reports.front());
        if (auto written = WriteReportFile(text, options.reportFile); !written) {
            std::fprintf(stderr, "hordeway: %s\n", written.error().c_str());
            return 1;
        }
    }
    engine::Prefs::SetStore(nullptr);
    return exitCode;
}

}  // namespace hordeway
