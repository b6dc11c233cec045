/*
 * Turns run results into indented JSON text and writes such text to a file. RunReportJson gives
 * one object and RunReportsJson an array, both built by ToJson, so a run looks the same in either.
 * Keys keep the order in which they are added.
 */
#include "app/RunReport.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

namespace hordeway {

namespace {
nlohmann::ordered_json ToJson(const RunReport& r) {
    nlohmann::ordered_json j;
    j["outcome"] = r.outcome;
    if (!r.stopped.empty()) j["stopped"] = r.stopped;
    j["chapter"] = r.chapter;
    j["vehicle"] = r.vehicle;
    // A negative amount leaves the key out, while 0 is written as a real balance.
    if (r.cashAfter >= 0) j["cash_after"] = r.cashAfter;
    j["waves_reached"] = r.wavesReached;
    j["max_round"] = r.maxRound;
    j["kills"] = r.kills;
    j["rescues"] = r.rescues;
    j["coins"] = r.coins;
    j["stars"] = r.stars;
    j["level_ups"] = r.levelUps;
    j["weapons"] = r.weapons;
    j["weapon_menus"] = r.weaponMenus;
    j["drones_shot"] = r.dronesShot;
    j["peak_zombies"] = r.peakZombies;
    j["frames"] = r.frames;
    j["sim_seconds"] = r.simSeconds;
    j["wall_seconds"] = r.wallSeconds;
    j["frame_ms_p50"] = r.frameMsP50;
    j["frame_ms_p95"] = r.frameMsP95;
    // With listing on, a run without purchases still gets an empty array; with it off the key is
    // missing.
    if (r.listPurchases) {
        nlohmann::ordered_json purchases = nlohmann::ordered_json::array();
        for (const Purchase& p : r.purchases) {
            purchases.push_back({{"kind", p.kind}, {"name", p.name}, {"level", p.level}, {"cost", p.cost}});
            // Added to the purchase just pushed, and left out when false.
            if (p.tutorial) purchases.back()["tutorial"] = true;
        }
        j["purchases"] = purchases;
    }
    return j;
}
}  // namespace

std::string RunReportJson(const RunReport& r) {
    return ToJson(r).dump(2) + "\n";
}

std::string RunReportsJson(const std::vector<RunReport>& reports) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RunReport& r : reports) list.push_back(ToJson(r));
    return list.dump(2) + "\n";
}

engine::Result<void> WriteReportFile(const std::string& text, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Flushed before the check, so a failure while writing buffered text, such as a full disk, is
    // reported too.
    out.flush();
    if (!out) return engine::Fail("cannot write the report " + path + ": " + std::strerror(errno));
    return {};
}

}  // namespace hordeway
