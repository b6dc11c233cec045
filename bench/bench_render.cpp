// Cost of one rendered frame as the horde grows, on the same chase-like camera and window (under
// Xvfb this is Mesa's software rasteriser). The zombies wear the game's own look, limbed rig and
// level-of-detail meshes included, packed on the road ahead of the car the way a wave fills it. The
// cases take turns frame by frame in one scene, so a loaded machine slows every case alike and the
// ratios hold. Each case prints where its frame goes, stage by stage, and every goal is one line
// ending in "met" or "MISSED".
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/Window.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/ZombieLook.h"
#include "game/Damageable/Enemies/ZombieRig.h"

using namespace engine;

namespace {

constexpr int kFramesPerCase = 60;
constexpr int kWarmupRounds = 5;
constexpr int kCases[] = {0, 450, 2000};

struct Goal {
    int zombies;
    double maxRatio;
};
constexpr Goal kGoals[] = {{450, 8.0}, {2000, 20.0}};

// Medians over the measured frames, in microseconds.
struct Measured {
    double frameUs = 0.0;
    double gatherUs = 0.0, cullUs = 0.0, batchUs = 0.0, uploadUs = 0.0, drawUs = 0.0, finishUs = 0.0;
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    int64_t triangles = 0;
    std::array<int, 4> atLevel{};  // zombies drawn at each level, then those not drawn
    int meshes = 0;                // distinct meshes the zombies' renderers carry
};
std::map<int, Measured> g_results;
std::string g_skipReason;

struct Rig {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

Rig* SharedRig() {
    static std::unique_ptr<Rig> rig = [] {
        if (!Window::VideoAvailable()) {
            g_skipReason = "no display: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"";
            return std::unique_ptr<Rig>();
        }
        auto opened = Window::Open(WindowOptions{});
        if (!opened) {
            g_skipReason = opened.error();
            return std::unique_ptr<Rig>();
        }
        auto r = std::make_unique<Rig>();
        r->window = std::move(*opened);
        r->window->SetVsync(false);
        auto created = Renderer::Create(*r->window);
        if (!created) {
            g_skipReason = created.error();
            return std::unique_ptr<Rig>();
        }
        r->renderer = std::move(*created);
        return r;
    }();
    return rig.get();
}

// A wave mixes the silhouettes; each kind keeps the authored default body.
std::vector<std::unique_ptr<EnemyKind>> HordeKinds() {
    std::vector<std::unique_ptr<EnemyKind>> kinds;
    for (const char* shape : {"walker", "runner", "brute"}) {
        auto kind = std::make_unique<EnemyKind>();
        kind->shape = shape;
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What one zombie costs at each level, per kind: the instances its renderer draws, the vertices the
// GPU shades and the triangles it sets up.
struct LevelCost {
    int renderers = 0;
    size_t vertices = 0, triangles = 0;
};
std::vector<std::pair<std::string, std::vector<LevelCost>>> g_levelCosts;

void NoteLevelCosts(const LodGroup& group, const MeshRenderer& renderer, const std::string& kind) {
    std::vector<LevelCost> costs;
    for (size_t level = 0; level < group.levels().size(); ++level) {
        LevelCost& cost = costs.emplace_back();
        const std::shared_ptr<Mesh>* mesh = renderer.MeshAt(static_cast<int>(level));
        if (!mesh) continue;
        ++cost.renderers;
        cost.vertices += (*mesh)->vertexCount();
        cost.triangles += (*mesh)->indices.size() / 3;
    }
    g_levelCosts.emplace_back(kind, std::move(costs));
}

void PrintLevelCosts() {
    std::printf("Cost of one zombie per level (instances/vertices/triangles), nearest first:\n");
    for (const auto& [kind, costs] : g_levelCosts) {
        std::printf("  %-7s", kind.c_str());
        for (const LevelCost& c : costs) std::printf("  %d/%zu/%zu", c.renderers, c.vertices, c.triangles);
        std::printf("\n");
    }
}

// One horde under its own root, switched on only for its own frames.
struct HordeCase {
    int zombies = 0;
    GameObject* root = nullptr;
    std::vector<Ref<LodGroup>> groups;
    std::vector<double> frame, gather, cull, batch, upload, draw, finish;
    Measured last;
};

void RenderFrames(benchmark::State& state) {
    Rig* rig = SharedRig();
    if (!rig) {
        state.SkipWithError(g_skipReason.c_str());
        return;
    }
    Engine engine;
    engine.RegisterScene({"Bench", [](Scene&) {}, {}});
    engine.LoadSceneNow("Bench");
    Scene& scene = engine.scene();

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition(Vec3(0, 14, -12));
    cam.transform().LookAt(Vec3(0, 0, 8));
    scene.CreateObject("Sun").AddComponent<Light>().transform().SetRotation(Euler(50, -30, 0));
    auto road = std::make_shared<Material>("Road");
    road->SetColor(Vec4(0.35f, 0.36f, 0.4f, 1));
    scene.CreateObject("Road").AddComponent<MeshRenderer>(Mesh::Plane(Vec2(30, 60)), road);

    EnemyAssets assets;
    assets.kinds = HordeKinds();
    zombie_rig::InstallZombieLook(assets, true);
    std::vector<HordeCase> cases;
    for (int zombies : kCases) {
        HordeCase& c = cases.emplace_back();
        c.zombies = zombies;
        c.root = &scene.CreateObject("Horde " + std::to_string(zombies));
        // The crowd fills the road ahead of the car, rows further back as the horde grows.
        const int columns = 40;
        for (int i = 0; i < zombies; ++i) {
            GameObject& z = scene.CreateObject("Zombie", &c.root->transform());
            z.transform().SetPosition(Vec3(-12.0f + 0.6f * static_cast<float>(i % columns), 0,
                                           2.0f + 0.6f * static_cast<float>(i / columns)));
            z.transform().SetRotation(Euler(0, 180, 0));  // facing the car
            GameObject& graphics = scene.CreateObject("Graphics", &z.transform());
            assets.buildLook(graphics, *assets.kinds[static_cast<size_t>(i) % assets.kinds.size()]);
            c.groups.emplace_back(*graphics.GetComponent<LodGroup>());
        }
        c.root->SetActive(false);
    }

    Renderer& renderer = *rig->renderer;
    // Each turn shows one horde, draws a frame to settle and then the measured one.
    auto turn = [&](HordeCase& c, bool measure) {
        c.root->SetActive(true);
        // One game frame, so that the zombies' gaits pose (and put on) the limbs the camera shows.
        engine.Tick(1.0f / 60.0f);
        renderer.RenderScene(scene);
        benchmark::DoNotOptimize(renderer.ReadPixel(0, 0));
        const auto start = std::chrono::steady_clock::now();
        renderer.RenderScene(scene);
        const auto submitted = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(renderer.ReadPixel(0, 0));  // waits for the GPU to finish the frame
        const auto end = std::chrono::steady_clock::now();
        if (measure) {
            c.frame.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            c.finish.push_back(std::chrono::duration<double, std::micro>(end - submitted).count());
            const RenderStats& stats = renderer.stats();
            const RenderProfile& p = stats.profile;
            c.gather.push_back(p.gatherUs);
            c.cull.push_back(p.cullUs);
            c.batch.push_back(p.batchUs);
            c.upload.push_back(p.uploadUs);
            c.draw.push_back(p.drawUs);
            c.last.drawCalls = stats.drawCalls;
            c.last.instances = stats.meshInstances;
            c.last.culled = stats.meshCulled;
            c.last.triangles = stats.meshTriangles;
            // Counted once the gaits have put limbs on the zombies in view, whose meshes draw too.
            std::set<const Mesh*> meshes;
            for (MeshRenderer* r : c.root->GetComponentsInChildren<MeshRenderer>(true)) {
                meshes.insert(r->mesh.get());
                if (r->lodMeshes)
                    for (const std::shared_ptr<Mesh>& m : *r->lodMeshes) meshes.insert(m.get());
            }
            c.last.meshes = static_cast<int>(meshes.size());
            c.last.atLevel = {};
            for (const Ref<LodGroup>& g : c.groups) {
                const int level = g.Get()->drawnLevel();
                ++c.last.atLevel[level >= 0 && level < 3 ? static_cast<size_t>(level) : 3];
            }
        }
        c.root->SetActive(false);
    };
    for (int round = 0; round < kWarmupRounds; ++round) {
        for (HordeCase& c : cases) turn(c, false);
    }
    // Once the zombies in view have put their limbs on, which draw as the near level: one of each kind.
    for (size_t kind = 0; kind < assets.kinds.size(); ++kind) {
        const std::vector<Ref<LodGroup>>& groups = cases.back().groups;
        for (size_t i = kind; i < groups.size(); i += assets.kinds.size()) {
            const LodGroup& group = *groups[i].Get();
            const MeshRenderer* near = group.gameObject().GetComponent<MeshRenderer>();
            if (near && near->posed()) {
                NoteLevelCosts(group, *near, assets.kinds[kind]->shape);
                break;
            }
        }
    }
    for (auto _ : state) {
        for (int round = 0; round < kFramesPerCase; ++round) {
            for (HordeCase& c : cases) turn(c, true);
        }
    }
    for (HordeCase& c : cases) {
        Measured m = c.last;
        m.frameUs = Median(c.frame);
        m.gatherUs = Median(c.gather);
        m.cullUs = Median(c.cull);
        m.batchUs = Median(c.batch);
        m.uploadUs = Median(c.upload);
        m.drawUs = Median(c.draw);
        m.finishUs = Median(c.finish);
        g_results[c.zombies] = m;
        const std::string suffix = "_" + std::to_string(c.zombies);
        state.counters["median_us" + suffix] = m.frameUs;
        state.counters["triangles" + suffix] = static_cast<double>(m.triangles);
    }
}

BENCHMARK(RenderFrames)->Name("render/frames/0,450,2000")->Iterations(1)->Unit(benchmark::kMillisecond);

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_skipReason.empty()) {
        std::printf("\nrender benchmark skipped: %s\n", g_skipReason.c_str());
        return 0;
    }
    auto empty = g_results.find(0);
    if (empty == g_results.end() || empty->second.frameUs <= 0.0) return 0;
    const Measured& e = empty->second;
    std::printf(
        "\nOne frame, same camera, median of %d frames each (us; CPU stages, then the wait for the GPU):\n",
        kFramesPerCase);
    std::printf("  %7s %9s %7s %7s %7s %7s %7s %9s %6s %6s %6s %9s\n", "zombies", "frame", "gather", "cull",
                "batch", "upload", "draw", "gpu", "ratio", "draws", "drawn", "triangles");
    for (const auto& [zombies, m] : g_results) {
        std::printf("  %7d %9.1f %7.1f %7.1f %7.1f %7.1f %7.1f %9.1f %5.2fx %6d %6d %9lld\n", zombies,
                    m.frameUs, m.gatherUs, m.cullUs, m.batchUs, m.uploadUs, m.drawUs, m.finishUs,
                    m.frameUs / e.frameUs, m.drawCalls, m.instances, static_cast<long long>(m.triangles));
    }
    std::printf("\nZombies at each level of detail (near, far, distant, not drawn):\n");
    for (const auto& [zombies, m] : g_results) {
        if (zombies == 0) continue;
        std::printf("  %7d %6d %6d %6d %6d\n", zombies, m.atLevel[0], m.atLevel[1], m.atLevel[2],
                    m.atLevel[3]);
    }
    PrintLevelCosts();
    for (const Goal& goal : kGoals) {
        auto it = g_results.find(goal.zombies);
        if (it == g_results.end()) continue;
        const double ratio = it->second.frameUs / e.frameUs;
        std::printf("goal: render of a %d-zombie frame / empty frame <= %.0fx: %.2fx, %s\n", goal.zombies,
                    goal.maxRatio, ratio, Verdict(ratio <= goal.maxRatio));
    }
    // One material for every zombie: a crowd may add one draw per mesh its looks carry.
    for (const auto& [zombies, m] : g_results) {
        if (zombies == 0) continue;
        std::printf("goal: draws with %d zombies <= empty frame's + one per zombie mesh (%d + %d): %d, %s\n",
                    zombies, e.drawCalls, m.meshes, m.drawCalls,
                    Verdict(m.drawCalls <= e.drawCalls + m.meshes));
    }
    // What a crowd adds to the frame, per triangle it adds: the bigger horde may not pay more for each.
    auto small = g_results.find(450), large = g_results.find(2000);
    if (small != g_results.end() && large != g_results.end() && large->second.triangles > e.triangles &&
        small->second.triangles > e.triangles) {
        auto perTriangle = [&](const Measured& m) {
            return (m.frameUs - e.frameUs) / static_cast<double>(m.triangles - e.triangles);
        };
        const double growth = perTriangle(large->second) / perTriangle(small->second);
        std::printf(
            "goal: frame time added per visible triangle, 2000 / 450 zombies <= 1.00x (time grows no faster "
            "than the triangles drawn): %.2fx, %s\n",
            growth, Verdict(growth <= 1.0));
    }
    return 0;
}
