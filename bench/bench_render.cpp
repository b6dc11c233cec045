// Cost of one rendered frame as the zombie count grows, on the same chase camera and window, measured
// in one run so the ratios hold on any machine (under Xvfb this is Mesa's software rasteriser).
// Goal: a frame with 450 zombie-sized instances costs at most 10x an empty frame; draw calls stay
// constant however many zombies share a mesh and material.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/Window.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int kFramesPerCase = 60;
constexpr int kWarmupFrames = 5;
constexpr double kGoalRatio = 10.0;

struct Measured {
    double medianUs = 0.0;
    int drawCalls = 0;
    int instances = 0;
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

// A zombie stand-in: body, head and arms baked into one mesh, about 0.6 x 1.8 units.
std::shared_ptr<Mesh> ZombieMesh() {
    return Mesh::Combine({
        {Mesh::Capsule(0.25f, 1.2f, 8), glm::translate(Mat4(1), Vec3(0, 0.6f, 0)), Vec4(0.45f, 0.6f, 0.4f, 1)},
        {Mesh::Sphere(0.18f, 8, 6), glm::translate(Mat4(1), Vec3(0, 1.45f, 0.05f)), Vec4(0.55f, 0.7f, 0.5f, 1)},
        {Mesh::Box(Vec3(0.12f, 0.12f, 0.5f)), glm::translate(Mat4(1), Vec3(-0.25f, 1.05f, 0.25f)), Vec4(1)},
        {Mesh::Box(Vec3(0.12f, 0.12f, 0.5f)), glm::translate(Mat4(1), Vec3(0.25f, 1.05f, 0.25f)), Vec4(1)},
    });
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

    auto mesh = ZombieMesh();
    auto skin = std::make_shared<Material>("Zombie");
    // The crowd fills the road ahead of the car, the way a wave does.
    const int columns = 40;
    for (int i = 0; i < zombies; ++i) {
        GameObject& z = scene.CreateObject("Zombie");
        z.transform().SetPosition(Vec3(-12.0f + 0.6f * static_cast<float>(i % columns), 0,
                                       2.0f + 0.6f * static_cast<float>(i / columns)));
        z.AddComponent<MeshRenderer>(mesh, skin);
    }

    Renderer& renderer = *rig->renderer;
    auto frame = [&] {
        renderer.RenderScene(scene);
        benchmark::DoNotOptimize(renderer.ReadPixel(0, 0));  // waits for the GPU to finish the frame
    };
    for (int i = 0; i < kWarmupFrames; ++i) frame();
    std::vector<double> us;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerCase; ++i) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            us.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(us.begin(), us.end());
    Measured m{us[us.size() / 2], renderer.stats().drawCalls, renderer.stats().meshInstances};
    g_results[zombies] = m;
    state.counters["median_us"] = m.medianUs;
    state.counters["draw_calls"] = m.drawCalls;
    state.counters["instances"] = m.instances;
}

BENCHMARK(RenderFrame)
    ->Name("render/frame/zombies")
    ->Arg(0)
    ->Arg(450)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
    if (empty == g_results.end() || empty->second.medianUs <= 0.0) return 0;
    std::printf("\nOne 540x960 frame, same camera (median of %d frames each):\n", kFramesPerCase);
    for (const auto& [zombies, m] : g_results) {
        std::printf("  %5d zombies: %9.1f us  = %6.2fx the empty frame   draw calls %d, instances %d\n",
                    zombies, m.medianUs, m.medianUs / empty->second.medianUs, m.drawCalls, m.instances);
    }
    if (auto crowd = g_results.find(450); crowd != g_results.end()) {
        const double ratio = crowd->second.medianUs / empty->second.medianUs;
        std::printf("goal: 450 zombies <= %.0fx the empty frame: %.2fx, %s\n", kGoalRatio, ratio,
                    ratio <= kGoalRatio ? "met" : "MISSED");
        std::printf("draw calls with 450 vs 0 zombies: %d vs %d (+1 for the crowd's one batch)\n",
                    crowd->second.drawCalls, empty->second.drawCalls);
    }
    return 0;
}
