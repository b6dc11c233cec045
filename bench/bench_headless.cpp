// How fast a headless run plays each shipped chapter: the app itself (its command line, the bot, the
// fixed 1/60 s loop) plays one run per chapter with a fresh profile and a fixed seed, and the run's own
// frame count over the wall time the bot measured from its first frame to its end is the speed-up.
// Loading (the content, the scene with its navmesh bake) happens before that first frame, so it is
// timed on its own here, in-process, for each chapter.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/App.h"
#include "engine/core/Core.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/Data/GameData.h"
#include "game/Scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSpeedGoal = 100.0;
constexpr int kSeed = 7;

std::filesystem::path ContentDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

struct ChapterFigures {
    int chapter = 0;
    double contentMs = 0, sceneMs = 0;
    double simSeconds = 0, wallSeconds = 0;
    int outcome = 0;
    bool played = false;
};
std::vector<ChapterFigures> g_chapters;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The content, then the chapter's Gameplay scene (navmesh bake included), as the app loads them.
bool TimeLoading(ChapterFigures& out, std::string& error) {
    const std::filesystem::path storeDir = std::filesystem::temp_directory_path() / "hordeway-bench-loading";
    std::filesystem::remove_all(storeDir);
    auto store = engine::PrefStore::Open(storeDir);
    if (!store) {
        error = store.error();
        return false;
    }
    engine::Prefs::SetStore(store.value().get());
    bool ok = true;
    {
        auto start = Clock::now();
        auto data = hordeway::GameData::Load(ContentDir());
        out.contentMs = Since(start);
        if (data) {
            engine::Engine engine;
            hordeway::RegisterGameScenes(engine, *data.value());
            hordeway::SelectChapter(*data.value(), out.chapter);
            start = Clock::now();
            engine.LoadSceneNow(hordeway::kGameplayScene);
            out.sceneMs = Since(start);
        } else {
            error = data.error();
            ok = false;
        }
    }
    engine::Prefs::SetStore(nullptr);
    store.value().reset();
    std::filesystem::remove_all(storeDir);
    return ok;
}

bool PlayChapter(ChapterFigures& out, std::string& error) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hordeway-bench-headless-" + std::to_string(out.chapter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string report = (folder / "report.json").string();
    std::vector<std::string> args = {"hordeway",
                                     "--headless",
                                     "--autoplay",
                                     "--chapter",
                                     std::to_string(out.chapter),
                                     "--seed",
                                     std::to_string(kSeed),
                                     "--runs",
                                     "1",
                                     "--report",
                                     report,
                                     "--profile",
                                     (folder / "profile").string(),
                                     "--log-level",
                                     "off"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const int code = hordeway::RunApp(static_cast<int>(argv.size()), argv.data());
    std::ifstream in(report);
    const nlohmann::json runs = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove_all(folder);
    if (code != 0 || !runs.is_array() || runs.empty()) {
        error = "the headless run of chapter " + std::to_string(out.chapter) + " failed (exit code " +
                std::to_string(code) + ")";
        return false;
    }
    const nlohmann::json& run = runs.front();
    out.simSeconds = run.value("frames", 0.0) * kFrameSeconds;
    out.wallSeconds = run.value("wall_seconds", 0.0);
    out.outcome = run.value("outcome", 0);
    out.played = out.wallSeconds > 0.0;
    return true;
}

void HeadlessChapter(benchmark::State& state) {
    ChapterFigures out;
    out.chapter = static_cast<int>(state.range(0));
    std::string error;
    for (auto _ : state) {
        if (!TimeLoading(out, error) || !PlayChapter(out, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["sim_s"] = out.simSeconds;
    state.counters["wall_s"] = out.wallSeconds;
    state.counters["speedup"] = out.wallSeconds > 0 ? out.simSeconds / out.wallSeconds : 0.0;
    state.counters["content_ms"] = out.contentMs;
    state.counters["scene_ms"] = out.sceneMs;
    g_chapters.push_back(out);
}

int ShippedChapters() {
    int count = 0;
    while (
        std::filesystem::exists(ContentDir() / "chapters" / ("chapter_" + std::to_string(count) + ".json")))
        ++count;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);
    benchmark::RegisterBenchmark("headless/chapter", HeadlessChapter)
        ->DenseRange(0, ShippedChapters() - 1)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nHeadless runs, seed %d, one per chapter (loading timed apart from the run):\n", kSeed);
    for (const ChapterFigures& c : g_chapters) {
        std::printf(
            "  chapter %d: loading %6.0f ms content + %6.0f ms scene and navmesh; run %7.1f s simulated in "
            "%6.2f s (outcome %d)\n",
            c.chapter, c.contentMs, c.sceneMs, c.simSeconds, c.wallSeconds, c.outcome);
    }
    std::printf("\nGoals:\n");
    for (const ChapterFigures& c : g_chapters) {
        const double speedup = c.wallSeconds > 0 ? c.simSeconds / c.wallSeconds : 0.0;
        std::printf("  headless chapter %d, simulated / wall %.0fx >= %.0fx: %s\n", c.chapter, speedup,
                    kSpeedGoal, c.played && speedup >= kSpeedGoal ? "met" : "MISSED");
    }
    return 0;
}
