// What a frame's saving costs the game thread: 50 store writes plus EndFrame, against the same 50 writes done
// straight to SQLite as autocommit upserts (each its own transaction) on the same kind of file. Per-frame
// times are measured one by one so the tail (p99) is visible, not just the mean.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "engine/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The registered benchmark names spell out this 50 as text, so a new value means renaming them
// too.
constexpr int kWritesPerFrame = 50;
constexpr int kStoreFrames = 2000;
// Direct commits wait for the disk each time; fewer frames keep the run short and still fill a p99.
constexpr int kDirectFrames = 500;

// Owns one fresh temporary directory per benchmark run. Both benchmarks declare it first, so it is
// destroyed last, after whatever holds files inside it.
struct ScratchDir {
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "hordeway-bench-store-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs this writable string, and the final
        // name is read back from it afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchDir() {
        // With the error code, a failed removal is ignored; the throwing overload could end the
        // program from inside a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// measured stays false when a benchmark is skipped or filtered out, and the report checks it
// before dividing by these times.
struct FrameTimes {
    double medianUs = 0;
    double p99Us = 0;
    bool measured = false;
};

// Needs at least one sample. Takes a copy because it sorts. With 2000 samples the median is index
// 1000, the upper of the two middle ones, and p99 is index 1980, leaving 19 slower frames above
// it; with 500 they are 250 and 495.
FrameTimes Summarize(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)], true};
}

// The mix a busy frame of the game produces: mostly counters, some floats, a few strings.
std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    // The keys are distinct and the same in each frame, so after the first frame every write
    // overwrites an existing entry. They are built before timing starts, which keeps string
    // building out of the samples.
    for (int i = 0; i < kWritesPerFrame; ++i) keys.push_back("BenchSkill" + std::to_string(i) + "Level");
    return keys;
}

FrameTimes g_store, g_directFull, g_directNormal;

void StoreFrame(benchmark::State& state) {
    ScratchDir dir;
    auto opened = engine::PrefStore::Open(dir.path);
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    engine::PrefStore& store = *opened.value();
    const auto keys = MakeKeys();
    std::vector<double> us;
    us.reserve(kStoreFrames);
    for (auto _ : state) {
        us.clear();
        for (int frame = 0; frame < kStoreFrames; ++frame) {
            const auto start = Clock::now();
            for (int i = 0; i < kWritesPerFrame; ++i) {
                // Differs in each frame, so no write repeats what its key already holds: key 7
                // gets 7, then 57, then 107.
                const int value = frame * kWritesPerFrame + i;
                // The last digit of i picks the type: 0-5 int, 6-8 float, 9 string. That makes 30
                // ints, 15 floats and 5 strings per frame, and a key keeps its type from frame to
                // frame.
                if (i % 10 == 9) {
                    store.SetString(keys[i], std::to_string(value));
                } else if (i % 10 >= 6) {
                    store.SetFloat(keys[i], static_cast<float>(value) * 0.5f);
                } else {
                    store.SetInt(keys[i], value);
                }
            }
            store.EndFrame();
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        state.PauseTiming();
        // Runs after the last sample is taken and with the library's timer paused, so its cost
        // shows in neither figure.
        store.Flush();
        state.ResumeTiming();
    }
    g_store = Summarize(us);
    state.counters["median_us"] = g_store.medianUs;
    state.counters["p99_us"] = g_store.p99Us;
}

// synchronous is pasted into the SQL as it stands, so pass only a fixed keyword. out is left
// untouched if the database cannot be opened.
void DirectFrame(benchmark::State& state, const char* synchronous, FrameTimes& out) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    if (sqlite3_open((dir.path / "direct.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the scratch database");
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return;
    }
    const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + synchronous +
                              "; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                              "value NOT NULL) WITHOUT ROWID;";
    sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Comes after the setup because preparing fails while the table does not exist. One statement
    // is reused for all writes, so SQL parsing is not part of the timing.
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, 0, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    const auto keys = MakeKeys();
    std::vector<double> us;
    us.reserve(kDirectFrames);
    for (auto _ : state) {
        us.clear();
        for (int frame = 0; frame < kDirectFrames; ++frame) {
            const auto start = Clock::now();
            for (int i = 0; i < kWritesPerFrame; ++i) {
                // SQLITE_STATIC makes SQLite read the key's own memory without a copy, so keys
                // must stay alive and unchanged while bound.
                sqlite3_bind_text(upsert, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
                sqlite3_bind_int(upsert, 2, frame * kWritesPerFrame + i);
                // No transaction is open, so each step commits by itself. The reset is required
                // before the next bind, which SQLite refuses on a statement still in use.
                sqlite3_step(upsert);
                sqlite3_reset(upsert);
            }
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    // The statement goes first, since sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    out = Summarize(us);
    state.counters["median_us"] = out.medianUs;
    state.counters["p99_us"] = out.p99Us;
}

void DirectFrameFull(benchmark::State& state) {
    DirectFrame(state, "FULL", g_directFull);
}
void DirectFrameNormal(benchmark::State& state) {
    DirectFrame(state, "NORMAL", g_directNormal);
}

// One iteration already holds all the frames, so the library's time covers the whole run; the
// per-frame figures are in the counters.
BENCHMARK(StoreFrame)->Name("store/50_writes_plus_EndFrame")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectFrameFull)
    ->Name("direct/50_autocommit_upserts/synchronous_FULL")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DirectFrameNormal)
    ->Name("direct/50_autocommit_upserts/synchronous_NORMAL")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Ratios are direct over store: 5000 us against 50 us prints 100.0x, and above 1 the store is
// faster.
void PrintComparison(const char* name, const FrameTimes& direct) {
    if (!direct.measured || !g_store.measured) return;
    std::printf("%-44s median %9.1f us  p99 %9.1f us   = %7.1fx / %7.1fx the store's\n", name,
                direct.medianUs, direct.p99Us, direct.medianUs / g_store.medianUs,
                direct.p99Us / g_store.p99Us);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Without store times there is no baseline to compare with, so the table is left out.
    if (!g_store.measured) return 0;
    std::printf("\nGame-thread cost of one frame with %d writes (%d store frames, %d direct frames):\n",
                kWritesPerFrame, kStoreFrames, kDirectFrames);
    // The goal is judged on p99, not the median, and a miss is only printed: the exit code stays
    // 0.
    std::printf("%-44s median %9.1f us  p99 %9.1f us   (goal: p99 <= 1000 us: %s)\n",
                "store: writes + EndFrame", g_store.medianUs, g_store.p99Us,
                g_store.p99Us <= 1000.0 ? "met" : "MISSED");
    PrintComparison("direct autocommit, synchronous=FULL", g_directFull);
    PrintComparison("direct autocommit, synchronous=NORMAL", g_directNormal);
    return 0;
}
