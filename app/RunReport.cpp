#include "app/RunReport.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

namespace hordeway {

std::string RunReportJson(const RunReport& r) {
    nlohmann::ordered_json j;
    j["outcome"] = r.outcome;
    j["chapter"] = r.chapter;
    j["waves_reached"] = r.wavesReached;
    j["max_round"] = r.maxRound;
    j["kills"] = r.kills;
    j["rescues"] = r.rescues;
    j["coins"] = r.coins;
    j["stars"] = r.stars;
    j["level_ups"] = r.levelUps;
    j["weapons"] = r.weapons;
    j["peak_zombies"] = r.peakZombies;
    j["frames"] = r.frames;
    j["sim_seconds"] = r.simSeconds;
    j["wall_seconds"] = r.wallSeconds;
    j["frame_ms_p50"] = r.frameMsP50;
    j["frame_ms_p95"] = r.frameMsP95;
    return j.dump(2) + "\n";
}

engine::Result<void> WriteRunReport(const RunReport& report, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << RunReportJson(report);
    out.flush();
    if (!out) return engine::Fail("cannot write the report " + path + ": " + std::strerror(errno));
    return {};
}

}  // namespace hordeway
