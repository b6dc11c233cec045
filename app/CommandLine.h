#pragma once
// The command line: the user's and the tests' door into the game.
#include <cstdint>
#include <optional>
#include <string>

namespace hordeway {

struct Options {
    std::string profileDir;        // empty: the platform's per-user data folder
    std::optional<uint64_t> seed;  // empty: from the clock
    std::string logLevel = "info";
    bool headless = false;
    int frames = 0;  // headless: stop after this many frames (0 = until the game quits)
    std::string reportFile;
    bool autoplay = false;
    std::optional<int> chapter;  // start straight in this chapter's run
    int runs = 0;                // autoplay: runs in a row (0: one, and a single-run report)
    bool dev = false;            // developer tools in the screens
    bool botNoBuy = false;       // autoplay: the bot buys nothing between runs
    bool devFragileCar = false;  // the car holds one point of health, so runs are lost
    bool fullscreen = false;
    bool windowed = false;
    int width = 540;
    int height = 960;
    std::string screenshotFile;
    float screenshotAfter = 3.0f;
    /// "finish", "pause" or "cards": take --screenshot when that screen comes up (after --after seconds).
    std::string screenshotOn;
    bool checkContent = false;
    std::string checkContentDir;  // empty: the shipped content
    std::string recordFile;       // write the run's seed, content hash and input here
    std::string replayFile;       // re-simulate this recording headless and compare its state
    std::string contentDir;       // empty: the shipped content
};

struct ParseOutcome {
    std::optional<Options> options;  // empty: exit with `exitCode` (help, version, bad flags)
    int exitCode = 0;
};

/// Parses argv; prints help, the version or the error itself. Unknown flags give exit code 2.
ParseOutcome ParseCommandLine(int argc, char** argv);

}  // namespace hordeway
