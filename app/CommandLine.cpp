/*
 * Turns the arguments into either a filled Options or an exit code, never both. Rules about a
 * single value are attached to its option and enforced by CLI11 during the parse, along with
 * simple pairs such as --after needing --screenshot. Rules that span several options are tested by
 * hand afterwards, and the first one broken prints its message and yields code 2. Limits that
 * depend on the loaded content, such as the highest chapter, are left to RunApp.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <limits>

#include <CLI/CLI.hpp>

#include "app/CommandLineChecks.h"
#include "app/ScreenshotTrigger.h"

namespace hordeway {

namespace {
// A day: longer than anyone waits for a picture, short enough to be a number a person means.
constexpr double kMaxScreenshotAfter = 86400;
}  // namespace

ParseOutcome ParseCommandLine(int argc, char** argv) {
    CLI::App cli{"Hordeway: ride an armoured car through a zombie city, wave after wave."};
    // The two literals are joined by the preprocessor's rules, so HORDEWAY_VERSION must itself be
    // a string literal.
    cli.set_version_flag("--version", "hordeway " HORDEWAY_VERSION);
    // The options below are bound to this object's fields by reference and written during the
    // parse, so it must stay in place until then.
    Options o;
    cli.add_option("--profile", o.profileDir,
                   "Folder for the save store and logs (default: the per-user data folder)")
        ->check(PathValue());
    cli.add_option("--seed", o.seed, "Seed for every random stream, for reproducible runs")
        ->check(SeedNumber());
    // spdlog turns a name it does not know into "off", so a typo would silence the log without
    // this list. Each name here must be one that ParseLevel understands.
    cli.add_option("--log-level", o.logLevel, "Console log level")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    cli.add_flag("--headless", o.headless, "No window: fixed frame time, as fast as the machine can");
    // A given limit is at least 1, which leaves 0 free to mean no limit in the windowed loop.
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(WholeNumberIn(1, std::numeric_limits<int>::max()));
    cli.add_option("--report", o.reportFile, "Write a JSON summary of the run to this file")
        ->check(PathValue());
    cli.add_flag("--autoplay", o.autoplay, "A bot plays as a player would; the game quits when the run ends");
    // Held as an optional, because 0 is a real chapter and must differ from no chapter at all.
    cli.add_option("--chapter", o.chapter, "Start straight in the run of this chapter (0 is the first)")
        ->check(WholeNumberIn(0, std::numeric_limits<int>::max()));
    cli.add_option("--runs", o.runs, "With --autoplay: play this many runs in a row; the report lists them")
        ->check(WholeNumberIn(1, std::numeric_limits<int>::max()));
    cli.add_flag("--bot-no-buy", o.botNoBuy,
                 "With --autoplay: the bot buys no talents or weapon levels between runs");
    cli.add_flag("--dev", o.dev, "Show the developer tools (skip a world, a free level-up)");
    cli.add_flag("--dev-fragile-car", o.devFragileCar,
                 "The car holds one point of health and breaks down after 20 s, so every run is lost (to reach what a defeat opens)");
    // The pointer is kept so that --windowed can name it as its opposite; giving both is a parse
    // error.
    auto* fullscreen = cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    cli.add_flag("--windowed", o.windowed, "Play in a window (the default)")->excludes(fullscreen);
    std::string resolution;
    cli.add_option("--resolution", resolution, "Window size in points, WxH (default 540x960)")
        ->check([](const std::string& v) {
            // For CLI11 an empty string means the value is good. "540x960" yields 540, 'x' and
            // 960, three matches, and passes; "540" yields one match and "32x960" a width under
            // 64, so both are refused.
            int w = 0, h = 0;
            char x = 0;
            return (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w >= 64 &&
                    h >= 64)
                       ? std::string()
                       : std::string("expected WxH with both at least 64, e.g. 540x960");
        });
    auto* screenshot =
        cli.add_option("--screenshot", o.screenshotFile,
                       "Save a PNG of the window to FILE after --after seconds of play, then quit")
            ->check(PathValue());
    cli.add_option("--after", o.screenshotAfter,
                   "Seconds of play (real time, paused menus included) before --screenshot (default 3)")
        ->check(DecimalIn(0, kMaxScreenshotAfter))
        ->needs(screenshot);
    cli.add_option(
           "--screenshot-on", o.screenshotOn,
           "Take --screenshot when a screen comes up: finish (the end panel), pause (the pause panel, "
           "opened --after seconds in) or cards (a card menu)")
        ->check(CLI::IsMember(ScreenshotTrigger::Names()))
        ->needs(screenshot);
    auto* check =
        cli.add_option("--check-content", o.checkContentDir,
                       "Validate the content (or the content folder DIR) and exit: 0 good, 1 faults");
    // The folder may be left out: a bare --check-content is valid and leaves `checkContentDir`
    // empty, and RunApp then falls back to --content or the shipped folder.
    check->expected(0, 1)->check(PathValue());
    // Both checks must pass, so a folder that does not exist is refused here as a bad command
    // line. For --check-content the same mistake is found later and gives 1.
    cli.add_option("--content", o.contentDir, "Play (or with --check-content, check) the content folder DIR")
        ->check(PathValue() & ExistingFolder());
    cli.add_option("--record", o.recordFile,
                   "Record the run (seed, content hash, input frame by frame) to FILE for --replay")
        ->check(PathValue());
    cli.add_option("--replay", o.replayFile,
                   "Re-simulate a recorded run headless and compare its state every second; exit 0 matched, "
                   "1 differs")
        ->check(PathValue());
    try {
        // CLI11 throws for --help and --version as well as for errors, so these also end without
        // options.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints help/version with code 0 and errors with its own code; a bad command line is 2.
        const int code = cli.exit(e);
        return {std::nullopt, code == 0 ? 0 : 2};
    }
    // The count tells a bare --check-content from an absent one, since the folder is empty in both
    // cases.
    o.checkContent = check->count() > 0;
    // The validator has already accepted this text, so the number of matches needs no second test.
    if (!resolution.empty()) {
        char x = 0;
        std::sscanf(resolution.c_str(), "%d%c%d", &o.width, &x, &o.height);
    }
    // This holds even for --headless with --chapter, which RunApp hands to the bot anyway: --runs
    // still has to come with --autoplay.
    if (o.runs > 0 && !o.autoplay) {
        std::fprintf(stderr, "--runs needs --autoplay\n");
        return {std::nullopt, 2};
    }
    // --chapter 0 is caught too, since the test asks whether an optional is set and not what it
    // holds. --frames and --content stay allowed; RunApp passes both on to the replay.
    if (!o.replayFile.empty() && (!o.recordFile.empty() || o.autoplay || o.chapter || o.seed || o.runs > 0 ||
                                  o.dev || !o.screenshotFile.empty() || !o.reportFile.empty() || o.botNoBuy)) {
        std::fprintf(stderr,
                     "--replay plays what the file holds: leave out --record, --autoplay, --chapter, --seed, "
                     "--runs, --dev, --screenshot, --report and --bot-no-buy\n");
        return {std::nullopt, 2};
    }
    // A recording is begun with the --dev switch but is told nothing of this one, so a replay
    // could not reproduce the run.
    if (o.devFragileCar && (!o.recordFile.empty() || !o.replayFile.empty())) {
        std::fprintf(stderr, "--dev-fragile-car cannot be recorded or replayed\n");
        return {std::nullopt, 2};
    }
    // Follows RunApp's own rule for when a bot plays: a headless run of a given chapter counts
    // even without --autoplay.
    if (o.botNoBuy && !o.autoplay && !(o.headless && o.chapter)) {
        std::fprintf(stderr, "--bot-no-buy needs --autoplay\n");
        return {std::nullopt, 2};
    }
    // Only the windowed loop is given the screenshot settings. --after and --screenshot-on need no
    // test of their own, as both already require --screenshot.
    if (!o.screenshotFile.empty() && o.headless) {
        std::fprintf(stderr, "--screenshot needs a window; leave out --headless\n");
        return {std::nullopt, 2};
    }
    return {o, 0};
}

}  // namespace hordeway
