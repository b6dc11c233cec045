// What a horde costs on the shipped first chapter: the Gameplay scene as the app builds it, the car
// with its health, hit reaction, shield and flank volumes, driving its first path segment, and the
// wave's crowd spawner fed a plan that keeps N zombies alive around it (their movers, attackers,
// animators, colliders and the flank triggers all live). Each measured pair is one whole engine frame
// (fixed physics steps, every component, routines, the navigation hook) and one bare dtCrowd::update of
// the same agents on the same navmesh, so the ratio shows what the game adds around the crowd. The heap
// grown by the zombies, over their number, is the memory each one costs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Core.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/ChapterData/LoadedChapterData.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Damageable/Car/RunnerHealthInstaller.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/Enemies/CrowdSpawner/EnemyCrowdSpawner.h"
#include "game/Data/GameData.h"
#include "game/Meta/Talents/TalentTreeUpgradeDataHolder.h"
#include "game/Scenes/GameScenes.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/WaveManager/RunObserver.h"
#include "game/WaveManager/WaveManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 120.0;
constexpr int kWarmupLimitFrames = 60 * 60;
// After the crowd is complete: let it close in on the car before measuring.
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFramePairs = 150;

std::filesystem::path ContentDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

struct Result {
    const char* label = "";
    int zombies = 0;
    int agents = 0;
    double frameMs = 0, bareMs = 0;
    double bytesPerZombie = 0;
    bool measured = false;
};
std::vector<Result> g_results;

// The car's stats for the bench: enough health that the horde never ends the run while it is timed.
struct BenchCarStats {
    BenchCarStats() {
        health.prefKey = "bench.talent.health";
        regen.prefKey = "bench.talent.regen";
        talents.talentTreeUpgradePacks = {{"Health", &health}, {"HealthRegen", &regen}};
        UpgradePackSlot slot;
        slot.prefsKey = "Health";
        slot.upgrades = {{"+1", 1.0f}};
        skill.skillName = "BenchPlating";
        skill.upgradePackSlots = {slot};
        base.prefsKey = "BenchPlating";
        base.skillData = &skill;
        base.upgradesPacks = {SkillUpgradePack{"Health", "Health", "", "", 1e9f, 0.0f, 1},
                              SkillUpgradePack{"HealthRegen", "Regen", "", "", 0.0f, 0.0f, 1}};
    }
    TalentTreeUpgradeData health, regen;
    TalentTreeUpgradeDataHolder talents;
    SkillData skill;
    SkillBaseData base;
};

void Horde(benchmark::State& state, int zombies, const char* label) {
    Result out;
    out.label = label;
    out.zombies = zombies;

    const std::filesystem::path storeDir =
        std::filesystem::temp_directory_path() / ("hordeway-bench-zombies-" + std::to_string(zombies));
    std::filesystem::remove_all(storeDir);
    auto store = engine::PrefStore::Open(storeDir);
    if (!store) {
        state.SkipWithError(store.error().c_str());
        return;
    }
    engine::Prefs::SetStore(store.value().get());
    auto loaded = hordeway::GameData::Load(ContentDir());
    if (!loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    hordeway::GameData& data = *loaded.value();
    engine::content::ContentRoot content(ContentDir());
    auto settings = LoadRunnerHealthSettings(content);
    if (!settings) {
        state.SkipWithError(settings.error().c_str());
        return;
    }
    BenchCarStats stats;

    {
        engine::Engine engine;
        hordeway::RegisterGameScenes(engine, data);
        hordeway::SelectChapter(data, 0);
        engine.LoadSceneNow(hordeway::kGameplayScene);
        Runner* runner = Runner::Instance();
        RunnerHealthSetup setup;
        setup.settings = &settings.value();
        setup.skill = &stats.skill;
        setup.base = &stats.base;
        setup.talents = &stats.talents;
        setup.loseCounter = &data.currencies->loseCounter;
        setup.panels = &data.panels;
        InstallRunnerHealth(runner->gameObject(), setup);
        InstallZombieDamageNumbers(*data.enemies, data.panels);

        // The first wave's spawner, once it is in place, gets a plan that fills the crowd fast and holds it.
        EnemyCrowdSpawner* spawner = nullptr;
        for (int i = 0; i < 600 && !spawner; ++i) {
            engine.Tick(kFrame);
            if (engine::GameObject* loadedSpawner = WaveManager::Instance()->LoadedZombieSpawner())
                spawner = loadedSpawner->GetComponent<EnemyCrowdSpawner>();
        }
        if (!spawner) {
            state.SkipWithError("the first wave's crowd spawner never appeared");
            return;
        }
        const auto* chapter = dynamic_cast<const LoadedChapterData*>(data.chapters->chapters[0].get());
        CrowdSpawnData plan = chapter->waveDatas[0].spawnData;
        plan.maxSpawnCount = zombies - 1;  // it spawns while at most this many live
        plan.startSpawnRate = plan.minSpawnRate = 0.0f;
        plan.restDuration = 0.0f;
        plan.interval = 0.0f;
        plan.maxCount = 40;
        plan.SpcialEnemies.clear();
        const size_t heapBefore = HeapInUse();
        spawner->LoadSpawnData(plan);

        int frames = 0;
        while (frames < kWarmupLimitFrames && spawner->AliveCount() < static_cast<size_t>(zombies)) {
            engine.Tick(kFrame);
            ++frames;
        }
        const size_t alive = spawner->AliveCount();
        const size_t heapAfter = HeapInUse();
        out.bytesPerZombie =
            alive ? static_cast<double>(heapAfter - heapBefore) / static_cast<double>(alive) : 0;
        for (int i = 0; i < kSettleFrames; ++i) engine.Tick(kFrame);

        dtCrowd* crowd = engine.scene().Service<engine::NavMeshWorld>().crowd();
        for (auto _ : state) {
            std::vector<double> frame, bare;
            for (int i = 0; i < kMeasuredFramePairs; ++i) {
                auto start = Clock::now();
                engine.Tick(kFrame);
                frame.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                start = Clock::now();
                crowd->update(kFrame, nullptr);
                bare.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            out.frameMs = Median(frame);
            out.bareMs = Median(bare);
            out.measured = true;
        }
        out.zombies = static_cast<int>(spawner->AliveCount());
        out.agents = engine.scene().Service<engine::NavMeshWorld>().CrowdAgentCount();
        if (ReadRunResult().finished) state.SkipWithError("the run ended while it was measured");
    }
    engine::Prefs::SetStore(nullptr);
    store.value().reset();
    std::filesystem::remove_all(storeDir);

    state.counters["zombies"] = out.zombies;
    state.counters["frame_ms"] = out.frameMs;
    state.counters["bare_crowd_ms"] = out.bareMs;
    state.counters["frame_over_bare"] = out.frameMs / out.bareMs;
    state.counters["bytes_per_zombie"] = out.bytesPerZombie;
    g_results.push_back(out);
}

void Horde450(benchmark::State& s) {
    Horde(s, 450, "450 zombies");
}
void Horde2000(benchmark::State& s) {
    Horde(s, 2000, "2000 zombies");
}

BENCHMARK(Horde450)->Name("zombies/chase/450")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Horde2000)->Name("zombies/chase/2000")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "\nWhole frame against a bare dtCrowd::update of the same agents (medians of %d frame pairs):\n",
        kMeasuredFramePairs);
    for (const Result& r : g_results) {
        if (!r.measured) continue;
        std::printf(
            "  %-13s %5d zombies (%4d agents): frame %7.3f ms, bare crowd %7.3f ms, ratio %5.2fx, "
            "%6.0f bytes per zombie, %5.1f%% of the %.2f ms frame budget\n",
            r.label, r.zombies, r.agents, r.frameMs, r.bareMs, r.frameMs / r.bareMs, r.bytesPerZombie,
            100.0 * r.frameMs / kFrameBudgetMs, kFrameBudgetMs);
    }
    return 0;
}
