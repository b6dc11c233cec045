// What a horde costs on the shipped first chapter: the Gameplay scene as the app builds it, the car
// with its health, hit reaction, shield and flank volumes, driving its first path segment with every
// automatic weapon mounted and firing, and the wave's crowd spawner fed a plan that keeps N zombies
// alive around it (their movers, attackers, animators, colliders and the flank triggers all live; the
// weapons kill and the spawner replaces). Each measured pair is one whole engine frame (fixed physics
// steps, every component, routines, the navigation hook) and one bare dtCrowd::update of the same
// agents on the same navmesh, so the ratio shows what the game costs against what a general-purpose crowd
// alone would: the zombies themselves are moved by the horde, so the bare crowd is a crowd of its own with
// one agent per zombie, standing where the zombies stand, chasing the car as the game's crowd used to (a new
// target every frame, followed by stretching the path's end). The heap grown by
// the zombies, over their number, is the memory each one costs. A profiled stretch after the timed one
// shows where the frame goes, system by system.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Core.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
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
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/ZombieGait.h"
#include "game/Data/GameData.h"
#include "game/Meta/Talents/TalentTreeUpgradeDataHolder.h"
#include "game/Scenes/GameScenes.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/WaveManager/RunObserver.h"
#include "game/WaveManager/WaveManager.h"

#include "bench/BenchArsenal.h"
#include "bench/FrameProfileReport.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 120.0;
constexpr int kWarmupLimitFrames = 60 * 60;
// After the crowd is complete: let it close in on the car before measuring.
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFramePairs = 150;
constexpr int kProfiledFrames = 60;
constexpr uint64_t kSeed = 7;
// Sections below this share of the profiled frame are summed into one line.
constexpr double kProfileShownShare = 0.005;

std::filesystem::path ContentDir() {
    return HORDEWAY_CONTENT_DIR;
}

double Percentile(std::vector<double> v, double fraction) {
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, static_cast<size_t>(fraction * static_cast<double>(v.size())));
    return v[at];
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

struct Result {
    const char* label = "";
    int zombies = 0;
    int agents = 0;
    int bareAgents = 0;
    double frameMs = 0, frameP95Ms = 0, bareMs = 0;
    long kills = 0;
    std::vector<engine::FrameProfile::Section> profile;
    uint64_t profiledFrames = 0;
    double bytesPerZombie = 0;
    // What the heap grown is made of: engine objects (game objects and components) per zombie, and how
    // many of them carry limbs (built only near the view).
    double objectsPerZombie = 0;
    size_t limbed = 0;
    // Of the bytes per zombie: the pages the object pool took (game objects and components) and the
    // growth of the object table.
    double poolBytesPerZombie = 0;
    double tableBytesPerZombie = 0;
    bool measured = false;
};
std::vector<Result> g_results;

// A dtCrowd beside the game's, on the same mesh, with the engine's crowd settings: what a general-purpose
// crowd would cost for these zombies.
class BareCrowd {
  public:
    BareCrowd(dtCrowd& gameCrowd, const std::vector<engine::NavMeshAgent*>& zombies) {
        const engine::NavCrowdSettings settings;
        _crowd = dtAllocCrowd();
        _crowd->init(settings.maxAgents, settings.maxAgentRadius,
                     const_cast<dtNavMesh*>(gameCrowd.getNavMeshQuery()->getAttachedNavMesh()));
        for (int level = 0; level < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++level)
            _crowd->setObstacleAvoidanceParams(level, gameCrowd.getObstacleAvoidanceParams(level));
        for (engine::NavMeshAgent* zombie : zombies) {
            dtCrowdAgentParams p{};
            p.radius = zombie->radius();
            p.height = zombie->height();
            p.maxAcceleration = zombie->acceleration();
            p.maxSpeed = zombie->speed();
            p.collisionQueryRange = p.radius * settings.collisionQueryRadii;
            p.pathOptimizationRange = p.radius * settings.pathOptimizationRadii;
            p.separationWeight = settings.separationWeight;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                            DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
            p.obstacleAvoidanceType =
                static_cast<unsigned char>(static_cast<int>(engine::NavAvoidance::Medium) - 1);
            const engine::Vec3 at = zombie->transform().position();
            if (_crowd->addAgent(&at.x, &p) >= 0) ++_agents;
        }
    }
    ~BareCrowd() { dtFreeCrowd(_crowd); }
    BareCrowd(const BareCrowd&) = delete;
    BareCrowd& operator=(const BareCrowd&) = delete;

    int agents() const { return _agents; }
    // Untimed: every agent heads for the target, as the game's chase asked each frame.
    void Chase(engine::Vec3 target) {
        const dtNavMeshQuery* query = _crowd->getNavMeshQuery();
        const dtQueryFilter* filter = _crowd->getFilter(0);
        const float extents[3] = {10.0f, 4.0f, 10.0f};
        for (int i = 0; i < _crowd->getAgentCount(); ++i) {
            dtCrowdAgent* ag = _crowd->getEditableAgent(i);
            if (!ag->active) continue;
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0 &&
                dtVdistSqr(&target.x, ag->targetPos) <= 4.0f &&
                ag->corridor.moveTargetPosition(&target.x, const_cast<dtNavMeshQuery*>(query), filter)) {
                dtVcopy(ag->targetPos, ag->corridor.getTarget());
                ag->targetRef = ag->corridor.getLastPoly();
                continue;
            }
            if (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
                continue;
            dtPolyRef ref = 0;
            float nearest[3];
            query->findNearestPoly(&target.x, extents, filter, &ref, nearest);
            if (ref) _crowd->requestMoveTarget(i, ref, nearest);
        }
    }
    void Update() { _crowd->update(kFrame, nullptr); }

  private:
    dtCrowd* _crowd = nullptr;
    int _agents = 0;
};

int g_kills = 0;
void CountKill(Enemy&) {
    ++g_kills;
}
int KillCount() {
    return g_kills;
}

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
    // The same draws every run, so two runs of the bench meet the same horde and the same kills.
    engine::Random::SeedAll(kSeed);
    Result out;
    out.label = label;
    out.zombies = zombies;

    const std::filesystem::path storeDir =
        std::filesystem::temp_directory_path() /
        // The process id too: two runs at once on one machine must not share (and delete) one store.
        ("hordeway-bench-zombies-" + std::to_string(getpid()) + "-" + std::to_string(zombies));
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
    bench::Arsenal arsenal;
    if (std::string error; !arsenal.Load(content, data, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Kills still count, but grant no experience: a level-up would stop the clock for a card pick.
    for (auto& kind : data.enemies->kinds) kind->data.experience = 0.0f;

    const engine::Action<Enemy&> onKilled(&CountKill);
    Enemy::KilledEvent().Add(onKilled);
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
        // The zombies' damage numbers came with RegisterGameScenes, as in the game.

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
        plan.maxCount = 10;  // small bursts, so replacements stay within the crowd's 2,048 places
        plan.SpcialEnemies.clear();
        const size_t heapBefore = HeapInUse();
        const size_t objectsBefore = engine::ObjectRegistry::LiveCount();
        const size_t poolBefore = engine::ObjectPool::GetStats().pageBytes;
        const size_t tableBefore = engine::ObjectRegistry::ReservedBytes();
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
        if (alive) {
            const double n = static_cast<double>(alive);
            out.poolBytesPerZombie =
                static_cast<double>(engine::ObjectPool::GetStats().pageBytes - poolBefore) / n;
            out.tableBytesPerZombie =
                static_cast<double>(engine::ObjectRegistry::ReservedBytes() - tableBefore) / n;
        }
        out.objectsPerZombie =
            alive ? static_cast<double>(engine::ObjectRegistry::LiveCount() - objectsBefore) /
                        static_cast<double>(alive)
                  : 0;
        for (const ZombieGait* gait : engine::FindObjectsByType<ZombieGait>(false))
            if (gait->rigNode()) ++out.limbed;
        const std::vector<engine::Ref<engine::GameObject>> weapons = arsenal.MountOn(*runner);
        for (int i = 0; i < kSettleFrames; ++i) engine.Tick(kFrame);
        const int killsBefore = KillCount();

        std::vector<engine::NavMeshAgent*> zombieAgents;
        for (engine::NavMeshAgent* a : engine::FindObjectsByType<engine::NavMeshAgent>(false))
            if (a->motion() == engine::NavMotion::Horde && a->isActiveAndEnabled() && a->isOnNavMesh())
                zombieAgents.push_back(a);
        BareCrowd crowd(*engine.scene().Service<engine::NavMeshWorld>().crowd(), zombieAgents);
        out.bareAgents = crowd.agents();
        // The bare crowd first closes in, as the horde did before it was measured.
        for (int i = 0; i < kSettleFrames; ++i) {
            crowd.Chase(runner->transform().position());
            crowd.Update();
        }
        for (auto _ : state) {
            std::vector<double> frame, bare;
            for (int i = 0; i < kMeasuredFramePairs; ++i) {
                auto start = Clock::now();
                engine.Tick(kFrame);
                frame.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                crowd.Chase(runner->transform().position());
                start = Clock::now();
                crowd.Update();
                bare.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            out.frameMs = Percentile(frame, 0.5);
            out.frameP95Ms = Percentile(frame, 0.95);
            out.bareMs = Percentile(bare, 0.5);
            out.measured = true;
        }
        out.kills = KillCount() - killsBefore;
        engine::FrameProfile profile;
        engine::FrameProfile::SetCurrent(&profile);
        for (int i = 0; i < kProfiledFrames; ++i) engine.Tick(kFrame);
        engine::FrameProfile::SetCurrent(nullptr);
        out.profile = profile.Sections();
        out.profiledFrames = profile.frames();
        out.zombies = static_cast<int>(spawner->AliveCount());
        out.agents = engine.scene().Service<engine::NavMeshWorld>().HordeAgentCount();
        if (ReadRunResult().finished) state.SkipWithError("the run ended while it was measured");
    }
    Enemy::KilledEvent().Remove(onKilled);
    engine::Prefs::SetStore(nullptr);
    store.value().reset();
    std::filesystem::remove_all(storeDir);

    state.counters["zombies"] = out.zombies;
    state.counters["frame_ms"] = out.frameMs;
    state.counters["frame_p95_ms"] = out.frameP95Ms;
    state.counters["kills"] = static_cast<double>(out.kills);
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

const Result* Find(int wanted) {
    for (const Result& r : g_results) {
        if (r.measured && r.label == std::string(wanted == 450 ? "450 zombies" : "2000 zombies")) return &r;
    }
    return nullptr;
}

void PrintProfile(const Result& r) {
    char title[160];
    std::snprintf(title, sizeof title, "Where a frame goes with %s (%d in the horde)", r.label, r.agents);
    bench::PrintFrameProfile(title, r.profile, r.profiledFrames, kProfileShownShare);
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "\nWhole frame (every automatic weapon firing) against a bare dtCrowd::update of the same agents "
        "(%d frame pairs):\n",
        kMeasuredFramePairs);
    for (const Result& r : g_results) {
        if (!r.measured) continue;
        std::printf(
            "  %-13s %5d zombies (%4d in the horde): frame median %7.3f ms, p95 %7.3f ms, bare crowd of %4d "
            "agents %7.3f ms, ratio %5.2fx, %5ld kills, %6.0f bytes per zombie\n",
            r.label, r.zombies, r.agents, r.frameMs, r.frameP95Ms, r.bareAgents, r.bareMs,
            r.frameMs / r.bareMs, r.kills, r.bytesPerZombie);
    }
    for (const Result& r : g_results) {
        if (r.measured)
            std::printf(
                "  %-13s each zombie: %.1f engine objects (game objects and components); %zu carry limbs; "
                "of its bytes, %.0f in object pool pages and %.0f in the object table\n",
                r.label, r.objectsPerZombie, r.limbed, r.poolBytesPerZombie, r.tableBytesPerZombie);
    }
    for (const Result& r : g_results) {
        if (r.measured)
            std::printf(
                "  %-13s the other %.0f bytes per zombie are heap blocks: Bullet's tree (a proxy and "
                "two nodes a collider), collision rows, horde bodies, handler lists, routine slots\n",
                r.label, r.bytesPerZombie - r.poolBytesPerZombie - r.tableBytesPerZombie);
    }
    for (const Result& r : g_results) PrintProfile(r);

    std::printf("\nGoals:\n");
    if (const Result* big = Find(2000)) {
        std::printf("  full step, 2000 zombies, p95 %.3f ms <= %.2f ms: %s\n", big->frameP95Ms,
                    kFrameBudgetMs, Verdict(big->frameP95Ms <= kFrameBudgetMs));
        std::printf("  full step, 2000 zombies, p95 %.3f ms below the bare crowd's %.3f ms: %s\n",
                    big->frameP95Ms, big->bareMs, Verdict(big->frameP95Ms < big->bareMs));
    }
    if (const Result* small = Find(450)) {
        const double ratio = small->frameMs / small->bareMs;
        std::printf("  full step, 450 zombies / bare crowd %.2fx <= 1.0x: %s\n", ratio,
                    Verdict(ratio <= 1.0));
    }
    double worstBytes = 0.0;
    bool anyMeasured = false;
    for (const Result& r : g_results) {
        if (!r.measured) continue;
        anyMeasured = true;
        worstBytes = std::max(worstBytes, r.bytesPerZombie);
    }
    std::printf("  bytes per zombie %.0f <= 6144: %s\n", worstBytes,
                Verdict(anyMeasured && worstBytes <= 6144.0));
    return 0;
}
