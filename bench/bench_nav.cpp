// What the horde costs per frame: N agents chasing a target that circles the middle of a city block grid.
// Each measured frame runs either the full NavMeshWorld frame hook (tile cache check, teleport check,
// dtCrowd::update, arrival checks, transforms written back) or the bare dtCrowd::update alone, alternating on
// the same agents, so the ratio shows what the engine adds around the crowd. The chase's SetDestination calls
// (one per agent per frame) are timed on their own. The horde runs beside them: the same agents moved by
// the shared distance field and separation instead of the crowd, its whole frame hook against the crowd's.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGroundHalf = 80.0f;
constexpr float kBlockPitch = 32.0f;
constexpr float kBuildingHalf = 6.0f;
constexpr float kTargetOrbit = 16.0f;  // runs round the street square in the middle
constexpr float kTargetSpeed = 4.0f;
constexpr int kWarmupFrames = 120;
constexpr int kMeasuredFramePairs = 150;

struct Times {
    double hookUs = 0, bareUs = 0, chaseUs = 0;
    int agents = 0;
    bool measured = false;
};
std::vector<std::pair<const char*, Times>> g_results;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

NavBuildInput City() {
    NavBuildInput input;
    input.AddGroundRect(Vec3(0.0f), Vec2(2.0f * kGroundHalf));
    for (float x = -kGroundHalf + kBlockPitch; x < kGroundHalf; x += kBlockPitch) {
        for (float z = -kGroundHalf + kBlockPitch; z < kGroundHalf; z += kBlockPitch) {
            // The middle stays open: that is where the chase happens.
            if (std::abs(x) < kBlockPitch && std::abs(z) < kBlockPitch) continue;
            input.obstacles.push_back(
                NavObstacle::Box(Vec3(x, 3.0f, z), Vec3(kBuildingHalf, 3.0f, kBuildingHalf)));
        }
    }
    return input;
}

void Chase(benchmark::State& state, int agentCount, NavAvoidance avoidance, const char* label,
           float collisionQueryRadii = NavCrowdSettings{}.collisionQueryRadii,
           NavMotion motion = NavMotion::Crowd) {
    Engine engine;
    engine.RegisterScene({"Bench", [](Scene&) {}, {}});
    engine.LoadSceneNow("Bench");
    Scene& scene = engine.scene();
    NavMeshWorld& world = scene.Service<NavMeshWorld>();
    NavBuildInput city = City();
    city.crowd.collisionQueryRadii = collisionQueryRadii;
    if (auto built = world.Build(city); !built) {
        state.SkipWithError(built.error().c_str());
        return;
    }
    std::vector<NavMeshAgent*> agents;
    agents.reserve(static_cast<size_t>(agentCount));
    for (int i = 0; i < agentCount; ++i) {
        // Spread over the whole city in a spiral, each on the nearest walkable point.
        const float a = static_cast<float>(i) * 2.39996f;
        const float r = 6.0f + (kGroundHalf - 10.0f) * std::sqrt(static_cast<float>(i) / agentCount);
        NavMeshHit hit;
        if (!world.SamplePosition(Vec3(r * std::cos(a), 0.0f, r * std::sin(a)), 10.0f, hit)) continue;
        GameObject& go = scene.CreateObject("Zombie");
        go.transform().SetPosition(hit.position);
        NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
        agent.SetMotion(motion);
        agent.SetObstacleAvoidance(avoidance);
        agent.SetStoppingDistance(1.5f);
        agents.push_back(&agent);
    }
    dtCrowd* crowd = world.crowd();
    GameObject& goal = scene.CreateObject("Goal");
    if (motion == NavMotion::Horde) world.SetHordeGoal(&goal);
    float t = 0.0f;
    auto chase = [&] {
        t += kFrame;
        const float w = kTargetSpeed / kTargetOrbit;
        const Vec3 target(kTargetOrbit * std::cos(w * t), 0.0f, kTargetOrbit * std::sin(w * t));
        goal.transform().SetPosition(target);
        for (size_t i = 0; i < agents.size(); ++i) {
            // Trail at a spread of offsets, as the horde does before it closes in.
            const float a = static_cast<float>(i) * 0.7f;
            agents[i]->SetDestination(target + Vec3(3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a)));
        }
    };
    engine.time().deltaTime = kFrame;
    for (int i = 0; i < kWarmupFrames; ++i) {
        chase();
        world.AfterLateUpdate();
    }

    Times out;
    out.agents = motion == NavMotion::Horde ? world.HordeAgentCount() : world.CrowdAgentCount();
    for (auto _ : state) {
        std::vector<double> hook, bare, chaseTimes;
        for (int i = 0; i < kMeasuredFramePairs; ++i) {
            auto start = Clock::now();
            chase();
            chaseTimes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            start = Clock::now();
            world.AfterLateUpdate();
            hook.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());

            if (motion == NavMotion::Horde) continue;  // no agent of its own in the crowd
            chase();
            start = Clock::now();
            crowd->update(kFrame, nullptr);
            bare.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        out.hookUs = Median(hook);
        out.bareUs = bare.empty() ? 0.0 : Median(bare);
        out.chaseUs = Median(chaseTimes);
        out.measured = true;
    }
    state.counters["agents"] = out.agents;
    state.counters["hook_ms"] = out.hookUs / 1000.0;
    state.counters["bare_crowd_ms"] = out.bareUs / 1000.0;
    state.counters["hook_over_bare"] = out.hookUs / out.bareUs;
    state.counters["set_destination_ms"] = out.chaseUs / 1000.0;
    g_results.emplace_back(label, out);
}

void Horde450(benchmark::State& s) {
    Chase(s, 450, NavAvoidance::Medium, "450 agents, horde", NavCrowdSettings{}.collisionQueryRadii,
          NavMotion::Horde);
}
void Horde2000(benchmark::State& s) {
    Chase(s, 2000, NavAvoidance::Medium, "2000 agents, horde", NavCrowdSettings{}.collisionQueryRadii,
          NavMotion::Horde);
}
void Chase450(benchmark::State& s) {
    Chase(s, 450, NavAvoidance::Medium, "450 agents, medium avoidance");
}
void Chase2000(benchmark::State& s) {
    Chase(s, 2000, NavAvoidance::Medium, "2000 agents, medium avoidance");
}
void Chase2000Low(benchmark::State& s) {
    Chase(s, 2000, NavAvoidance::Low, "2000 agents, low avoidance");
}
// The neighbour reach of the library's own demo (12 radii), for comparison with the engine's default.
void Chase2000Wide(benchmark::State& s) {
    Chase(s, 2000, NavAvoidance::Medium, "2000 agents, medium, 12-radii reach", 12.0f);
}

BENCHMARK(Horde450)->Name("nav/horde/450")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Horde2000)->Name("nav/horde/2000")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Chase450)->Name("nav/chase/450/medium")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Chase2000)->Name("nav/chase/2000/medium")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Chase2000Low)->Name("nav/chase/2000/low")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Chase2000Wide)
    ->Name("nav/chase/2000/medium_wide_reach")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_results.empty()) return 0;
    std::printf("\nPer frame, median of %d frames each (same agents, alternating):\n", kMeasuredFramePairs);
    std::printf("%-36s %7s %12s %14s %10s %16s\n", "", "agents", "hook ms", "bare crowd ms", "hook/bare",
                "SetDestination ms");
    for (const auto& [label, r] : g_results) {
        if (!r.measured) continue;
        if (r.bareUs <= 0.0) {
            std::printf("%-36s %7d %12.3f %14s %10s %16.3f\n", label, r.agents, r.hookUs / 1000.0, "-", "-",
                        r.chaseUs / 1000.0);
            continue;
        }
        std::printf("%-36s %7d %12.3f %14.3f %9.2fx %16.3f\n", label, r.agents, r.hookUs / 1000.0,
                    r.bareUs / 1000.0, r.hookUs / r.bareUs, r.chaseUs / 1000.0);
    }
    return 0;
}
