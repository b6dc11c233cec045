#pragma once
// The JSON summary of a run (--report FILE), read by the tests and by balance runs.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ShoppingBot.h"
#include "engine/core/Result.h"

namespace hordeway {

struct RunReport {
    int outcome = -1;  // the finish code; -1 when the run did not finish
    int chapter = 0;
    std::string vehicle = "car";
    /// Chapter progress (Cash.Value) after the run; -1 when not known (the run did not reach home).
    int cashAfter = -1;
    int wavesReached = 0;
    int maxRound = 0;
    int kills = 0;
    int rescues = 0;
    double coins = 0.0;
    double stars = 0.0;
    int levelUps = 0;
    std::vector<std::string> weapons;
    /// "NEW WEAPON" menus dealt, and level-up drones shot down.
    int weaponMenus = 0;
    int dronesShot = 0;
    int peakZombies = 0;
    uint64_t frames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    double frameMsP50 = 0.0;
    double frameMsP95 = 0.0;
    /// Bought between runs just before this one (listed only for runs played with --runs).
    std::vector<Purchase> purchases;
    bool listPurchases = false;
    /// Why the bot stopped the run itself (see BotRun::stopped); empty, and left out, when it ended.
    std::string stopped;
};

std::string RunReportJson(const RunReport& report);
/// A list of runs played in a row (--runs).
std::string RunReportsJson(const std::vector<RunReport>& reports);
/// Writes `text` as the report; the error names the file and the reason.
engine::Result<void> WriteReportFile(const std::string& text, const std::string& path);

}  // namespace hordeway
