// How fast a headless run plays each shipped chapter: the app itself (its command line, the bot, the
// fixed 1/60 s loop) plays one run per chapter with a fresh profile and a fixed seed, and the run's own
// frame count over the wall time the bot measured from its first frame to its end is the speed-up.
// Loading (the content, the scene with its navmesh bake) happens before that first frame, so it is
// timed on its own here, in-process, for each chapter. Every heap allocation made through operator new
// on the main thread is counted against the frame it happened in, so the steady state of a run (its
// middle, past the scene load and before the end panel) shows what it still allocates per frame. A
// second run of each chapter, with a frame profile collecting, shows where a headless frame goes; it
// is apart from the timed one so the profile's own cost does not enter the speed-up.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/App.h"
#include "engine/core/Core.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/Data/GameData.h"
#include "game/Scenes/GameScenes.h"

#include "bench/FrameProfileReport.h"

namespace {

// Allocations per frame of the session, indexed by the engine's frame count. Only the main thread
// counts: it is the one that runs the frames.
constexpr size_t kCountedFrames = size_t{1} << 21;
std::array<uint32_t, kCountedFrames> g_allocationsInFrame{};
bool g_countAllocations = false;
thread_local bool t_mainThread = false;
// HORDEWAY_BENCH_ALLOC_TRACE=N prints to stderr the call stacks of N allocations made 20 s or more
// into a session, one in HORDEWAY_BENCH_ALLOC_TRACE_EVERY (default 1), to find where the steady
// state's allocations come from.
long g_traceLeft = 0;
long g_traceEvery = 1;
long g_traceSkipped = 0;
constexpr uint64_t kTraceFromFrame = 60 * 20;
bool g_inTrace = false;

void CountAllocation() {
    if (!g_countAllocations || !t_mainThread || !engine::Engine::HasCurrent()) return;
    const uint64_t frame = engine::Time::frameCount();
    ++g_allocationsInFrame[std::min<uint64_t>(frame, kCountedFrames - 1)];
    if (g_traceLeft > 0 && !g_inTrace && frame >= kTraceFromFrame && ++g_traceSkipped >= g_traceEvery) {
        g_traceSkipped = 0;
        g_inTrace = true;
        --g_traceLeft;
        void* stack[24];
        const int depth = backtrace(stack, 24);
        static const char kMark[] = "-- allocation in a steady frame:\n";
        if (write(2, kMark, sizeof kMark - 1) < 0) {
        }
        backtrace_symbols_fd(stack, depth, 2);
        g_inTrace = false;
    }
}

void* Allocate(std::size_t size) {
    CountAllocation();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    CountAllocation();
    const auto alignment = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSpeedGoal = 100.0;
constexpr int kSeed = 7;
// The steady state leaves out this much at either end of the run: the scene's load and first spawns,
// and the finish with its end panel.
constexpr uint64_t kSteadyMarginFrames = 60 * 10;
// Profile sections below this share of a profiled frame are summed into one line.
constexpr double kProfileShownShare = 0.002;

std::filesystem::path ContentDir() {
    return HORDEWAY_CONTENT_DIR;
}

struct ChapterFigures {
    int chapter = 0;
    double contentMs = 0, sceneMs = 0;
    double simSeconds = 0, wallSeconds = 0;
    int outcome = 0;
    bool played = false;
    // Steady-state allocations: frames looked at, how many of them allocated, the total and the most
    // in one frame.
    uint64_t steadyFrames = 0, allocatingFrames = 0, allocations = 0, mostInFrame = 0;
    std::vector<engine::FrameProfile::Section> profile;
    uint64_t profiledFrames = 0;
};
std::vector<ChapterFigures> g_chapters;

// Named after the process, so two benches at once keep to their own saves.
std::filesystem::path ScratchFolder(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("hordeway-bench-" + what + "-" + std::to_string(static_cast<long>(getpid())));
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The content, then the chapter's Gameplay scene (navmesh bake included), as the app loads them.
bool TimeLoading(ChapterFigures& out, std::string& error) {
    const std::filesystem::path storeDir = ScratchFolder("loading");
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

// The frame the run's scene was loaded in: the busiest for the heap of the session's first seconds.
uint64_t RunLoadFrame() {
    const auto first = g_allocationsInFrame.begin();
    return static_cast<uint64_t>(std::max_element(first, first + 60 * 5) - first);
}

void CountSteadyAllocations(ChapterFigures& out, uint64_t runFrames) {
    const uint64_t from = RunLoadFrame() + kSteadyMarginFrames;
    const uint64_t to = std::min<uint64_t>(RunLoadFrame() + runFrames, kCountedFrames - 1);
    for (uint64_t f = from; f + kSteadyMarginFrames < to; ++f) {
        const uint64_t n = g_allocationsInFrame[f];
        ++out.steadyFrames;
        out.allocations += n;
        out.allocatingFrames += n > 0 ? 1 : 0;
        out.mostInFrame = std::max(out.mostInFrame, n);
    }
}

bool PlayChapter(ChapterFigures& out, std::string& error, bool profiled) {
    const std::filesystem::path folder = ScratchFolder("headless-" + std::to_string(out.chapter));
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
    engine::FrameProfile profile;
    g_allocationsInFrame.fill(0);
    if (profiled) engine::FrameProfile::SetCurrent(&profile);
    g_countAllocations = !profiled;
    const int code = hordeway::RunApp(static_cast<int>(argv.size()), argv.data());
    g_countAllocations = false;
    engine::FrameProfile::SetCurrent(nullptr);
    std::ifstream in(report);
    const nlohmann::json runs = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove_all(folder);
    if (code != 0 || !runs.is_array() || runs.empty()) {
        error = "the headless run of chapter " + std::to_string(out.chapter) + " failed (exit code " +
                std::to_string(code) + ")";
        return false;
    }
    const nlohmann::json& run = runs.front();
    if (profiled) {
        out.profile = profile.Sections();
        out.profiledFrames = profile.frames();
        return true;
    }
    const auto frames = run.value("frames", uint64_t{0});
    out.simSeconds = static_cast<double>(frames) * kFrameSeconds;
    out.wallSeconds = run.value("wall_seconds", 0.0);
    out.outcome = run.value("outcome", 0);
    out.played = out.wallSeconds > 0.0;
    CountSteadyAllocations(out, frames);
    return true;
}

void HeadlessChapter(benchmark::State& state) {
    ChapterFigures out;
    out.chapter = static_cast<int>(state.range(0));
    std::string error;
    for (auto _ : state) {
        if (!TimeLoading(out, error) || !PlayChapter(out, error, false) || !PlayChapter(out, error, true)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["sim_s"] = out.simSeconds;
    state.counters["wall_s"] = out.wallSeconds;
    state.counters["speedup"] = out.wallSeconds > 0 ? out.simSeconds / out.wallSeconds : 0.0;
    state.counters["content_ms"] = out.contentMs;
    state.counters["scene_ms"] = out.sceneMs;
    state.counters["steady_allocs_per_frame"] =
        out.steadyFrames ? static_cast<double>(out.allocations) / static_cast<double>(out.steadyFrames) : 0.0;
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
    t_mainThread = true;
    if (const char* trace = std::getenv("HORDEWAY_BENCH_ALLOC_TRACE")) g_traceLeft = std::atol(trace);
    if (const char* every = std::getenv("HORDEWAY_BENCH_ALLOC_TRACE_EVERY"))
        g_traceEvery = std::max(1L, std::atol(every));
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
    std::printf(
        "\nHeap allocations (operator new) in the steady state of each run, %d s in from either end:\n",
        static_cast<int>(kSteadyMarginFrames / 60));
    for (const ChapterFigures& c : g_chapters) {
        const double frames = static_cast<double>(std::max<uint64_t>(c.steadyFrames, 1));
        std::printf(
            "  chapter %d: %7.2f per frame, %5.1f%% of %llu frames allocate, at most %llu in one frame\n",
            c.chapter, static_cast<double>(c.allocations) / frames,
            100.0 * static_cast<double>(c.allocatingFrames) / frames,
            static_cast<unsigned long long>(c.steadyFrames), static_cast<unsigned long long>(c.mostInFrame));
    }
    for (const ChapterFigures& c : g_chapters) {
        const std::string title = "Where a headless frame of chapter " + std::to_string(c.chapter) + " goes";
        bench::PrintFrameProfile(title.c_str(), c.profile, c.profiledFrames, kProfileShownShare);
    }
    std::printf("\nGoals:\n");
    for (const ChapterFigures& c : g_chapters) {
        const double speedup = c.wallSeconds > 0 ? c.simSeconds / c.wallSeconds : 0.0;
        std::printf("  headless chapter %d, simulated / wall %.0fx >= %.0fx: %s\n", c.chapter, speedup,
                    kSpeedGoal, c.played && speedup >= kSpeedGoal ? "met" : "MISSED");
    }
    return 0;
}
