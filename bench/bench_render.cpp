// Cost of one rendered frame as the horde grows, on the same chase-like camera and window, measured
// in one run so the ratios hold on any machine (under Xvfb this is Mesa's software rasteriser). The
// zombies wear the game's own look (its level-of-detail meshes included), packed on the road ahead of
// the car the way a wave fills it. Each case prints where its frame goes, stage by stage, and every
// goal is one line ending in "met" or "MISSED".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/Window.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/ZombieLook.h"

using namespace engine;

namespace {

constexpr int kFramesPerCase = 60;
constexpr int kWarmupFrames = 5;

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

void RenderFrame(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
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

    const auto kinds = HordeKinds();
    ZombieLooks looks(FlatMaterial("Zombie", Vec4(1.0f)));
    // The crowd fills the road ahead of the car, rows further back as the horde grows.
    const int columns = 40;
    for (int i = 0; i < zombies; ++i) {
        GameObject& z = scene.CreateObject("Zombie");
        z.transform().SetPosition(Vec3(-12.0f + 0.6f * static_cast<float>(i % columns), 0,
                                       2.0f + 0.6f * static_cast<float>(i / columns)));
        z.transform().SetRotation(Euler(0, 180, 0));  // facing the car
        looks.Build(scene.CreateObject("Graphics", &z.transform()),
                    *kinds[static_cast<size_t>(i) % kinds.size()]);
    }

    Renderer& renderer = *rig->renderer;
    for (int i = 0; i < kWarmupFrames; ++i) {
        renderer.RenderScene(scene);
        benchmark::DoNotOptimize(renderer.ReadPixel(0, 0));
    }
    std::vector<double> frame, gather, cull, batch, upload, draw, finish;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerCase; ++i) {
            const auto start = std::chrono::steady_clock::now();
            renderer.RenderScene(scene);
            const auto submitted = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(renderer.ReadPixel(0, 0));  // waits for the GPU to finish the frame
            const auto end = std::chrono::steady_clock::now();
            frame.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            finish.push_back(std::chrono::duration<double, std::micro>(end - submitted).count());
            const RenderProfile& p = renderer.stats().profile;
            gather.push_back(p.gatherUs);
            cull.push_back(p.cullUs);
            batch.push_back(p.batchUs);
            upload.push_back(p.uploadUs);
            draw.push_back(p.drawUs);
        }
    }
    const RenderStats& stats = renderer.stats();
    Measured m{Median(frame),       Median(gather),   Median(cull),       Median(batch),
               Median(upload),      Median(draw),     Median(finish),     stats.drawCalls,
               stats.meshInstances, stats.meshCulled, stats.meshTriangles};
    g_results[zombies] = m;
    state.counters["median_us"] = m.frameUs;
    state.counters["draw_calls"] = m.drawCalls;
    state.counters["instances"] = m.instances;
    state.counters["triangles"] = static_cast<double>(m.triangles);
}

BENCHMARK(RenderFrame)
    ->Name("render/frame/zombies")
    ->Arg(0)
    ->Arg(450)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
    for (const Goal& goal : kGoals) {
        auto it = g_results.find(goal.zombies);
        if (it == g_results.end()) continue;
        const double ratio = it->second.frameUs / e.frameUs;
        std::printf("goal: render of a %d-zombie frame / empty frame <= %.0fx: %.2fx, %s\n", goal.zombies,
                    goal.maxRatio, ratio, Verdict(ratio <= goal.maxRatio));
    }
    // Three kinds, three levels each, one material: a crowd may add at most nine draws to the road's.
    constexpr int kMeshesPerHorde = 9;
    for (const auto& [zombies, m] : g_results) {
        if (zombies == 0) continue;
        std::printf("goal: draws with %d zombies <= empty frame's + one per zombie mesh (%d + %d): %d, %s\n",
                    zombies, e.drawCalls, kMeshesPerHorde, m.drawCalls,
                    Verdict(m.drawCalls <= e.drawCalls + kMeshesPerHorde));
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
