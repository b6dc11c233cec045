// What the car's automatic weapons cost per frame on the shipped first chapter: 450 zombies chase the
// moving car (kept topped up, and too tough to die, so both phases carry the same crowd) while the run
// plays through the app's own data and Gameplay scene. Phases alternate on the same run: frames with
// every automatic weapon mounted and firing (assault rifle, sniper, missile launcher, molotov, blades,
// bullet drones), then frames with none. The median frame of each phase and their ratio are printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Data/GameData.h"
#include "game/Scenes/GameScenes.h"
#include "game/Weapons/Blades/BladeManager.h"
#include "game/Weapons/BulletDrones/DroneManager.h"
#include "game/Weapons/MissileLauncher/ExplosiveProjectile.h"
#include "game/Weapons/Molotov/MolotovProjctile.h"

#include "bench/BenchArsenal.h"

namespace {

const std::filesystem::path kContent = HORDEWAY_CONTENT_DIR;

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr size_t kZombies = 450;
constexpr int kSpawnPerFrame = 40;
constexpr int kWarmupFrames = 240;
constexpr int kPhaseFrames = 120;
constexpr int kRounds = 4;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

/// Keeps kZombies around the car: zombies that fell more than kLeash behind (they would only trail the
/// car out of every weapon's reach) are put back around and ahead of it, and missing ones are added,
/// each too tough to die. Nothing is killed, so no experience, level-up menu or frozen time comes in:
/// the weapons' work is what is measured.
constexpr float kLeash = 30.0f;
void TopUp(const hordeway::GameData& data, const EnemyKind& kind) {
    Runner* car = Runner::Instance();
    if (!car) return;
    const engine::Vec3 at = car->transform().position();
    auto& zombies = DamageablesManager::Instance()->GetDamageable(data.damageableTypes.zombieType);
    const engine::Vec3 forward = car->transform().forward();
    const engine::Vec3 right = car->transform().right();
    auto& random = engine::Random::Cosmetic();
    int moved = 0;
    for (const DamageableRef& ref : zombies) {
        IDamageable* zombie = ref.Get();
        if (!zombie || glm::length(zombie->SceneNode().position() - at) <= kLeash) continue;
        const engine::Vec3 offset = forward * random.Range(-6.0f, 20.0f) + right * random.Range(-8.0f, 8.0f);
        engine::NavMeshHit onMesh;
        if (engine::NavMesh::SamplePosition(at + offset, 6.0f, onMesh))
            zombie->SceneNode().SetPosition(onMesh.position);
        if (++moved >= kSpawnPerFrame) break;
    }
    const size_t alive = zombies.size();
    for (size_t i = alive; i < kZombies && static_cast<int>(i - alive) < kSpawnPerFrame; ++i) {
        const engine::Vec3 offset = forward * random.Range(-6.0f, 20.0f) + right * random.Range(-8.0f, 8.0f);
        engine::NavMeshHit onMesh;
        if (!engine::NavMesh::SamplePosition(at + offset, 6.0f, onMesh)) continue;
        engine::GameObject& copy =
            engine::Instantiate(kind.data.enemy, onMesh.position, engine::IdentityQuat());
        Enemy& enemy = *copy.GetComponent<Enemy>();
        enemy.LoadTarget(car);
        enemy.LoadHealth(1e9f);
        enemy.LoadDamage(0.0f);
    }
}

void WeaponsOnTheCrowd(benchmark::State& state) {
    // A fresh profile in a folder of its own, removed at the end.
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "hordeway_bench_weapons";
    std::filesystem::remove_all(profile);
    auto store = engine::PrefStore::Open(profile);
    if (!store.ok()) {
        state.SkipWithError(store.error().c_str());
        return;
    }
    engine::Prefs::SetStore(store.value().get());
    auto data = hordeway::GameData::Load(kContent);
    if (!data.ok()) {
        state.SkipWithError(data.error().c_str());
        return;
    }
    engine::content::ContentRoot content(kContent);
    bench::Arsenal arsenal;
    if (std::string error; !arsenal.Load(content, *data.value(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const EnemyKind* walker = data.value()->enemies->FindKind("walker");
    if (!walker) {
        state.SkipWithError("no walker kind");
        return;
    }

    std::vector<double> armed, bare;
    size_t alive = 0;
    // Proof that the armed frames fire: drone shots, missiles and bombs in the air, blades out.
    long droneShots = 0, shotsInAir = 0, bladesOut = 0;
    {
        engine::Engine engine;
        hordeway::RegisterGameScenes(engine, *data.value());
        hordeway::SelectChapter(*data.value(), 0);
        engine.LoadSceneNow(hordeway::kGameplayScene);

        auto tick = [&] {
            TopUp(*data.value(), *walker);
            engine.Tick(kFrame);
        };
        std::vector<engine::Ref<engine::GameObject>> mounted;
        auto mount = [&] {
            if (Runner* car = Runner::Instance()) mounted = arsenal.MountOn(*car);
        };
        // Proof that the armed frames fire: drone shots, missiles and bombs in the air, blades out.
        auto unmount = [&] {
            for (BulletDrone* drone : engine::FindObjectsByType<BulletDrone>())
                droneShots += drone->ShotsFired();
            for (const auto& weapon : mounted) {
                if (engine::GameObject* object = weapon.Get()) engine::Destroy(*object);
            }
            mounted.clear();
        };

        for (auto _ : state) {
            for (int i = 0; i < kWarmupFrames; ++i) tick();
            for (int round = 0; round < kRounds; ++round) {
                for (int armedPhase = 0; armedPhase < 2; ++armedPhase) {
                    if (armedPhase) mount();
                    // Let the phase settle: ring out, drones spread, first volleys in the air.
                    for (int i = 0; i < 60; ++i) tick();
                    for (int i = 0; i < kPhaseFrames; ++i) {
                        TopUp(*data.value(), *walker);
                        const auto start = Clock::now();
                        engine.Tick(kFrame);
                        const double us =
                            std::chrono::duration<double, std::micro>(Clock::now() - start).count();
                        (armedPhase ? armed : bare).push_back(us);
                        if (armedPhase) {
                            shotsInAir +=
                                static_cast<long>(engine::FindObjectsByType<ExplosiveProjectile>().size() +
                                                  engine::FindObjectsByType<MolotovProjctile>().size());
                            bladesOut += static_cast<long>(engine::FindObjectsByType<Blade>().size());
                        }
                    }
                    alive = DamageablesManager::Instance()
                                ->GetDamageable(data.value()->damageableTypes.zombieType)
                                .size();
                    if (armedPhase) unmount();
                }
            }
        }
    }  // the scene ends before the profile closes
    const double armedUs = Median(armed);
    const double bareUs = Median(bare);
    std::printf("\narmed frames saw %ld drone shots, %ld missile/bomb-frames, %ld blade-frames\n", droneShots,
                shotsInAir, bladesOut);
    state.counters["armed_us"] = armedUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = bareUs > 0.0 ? armedUs / bareUs : 0.0;
    std::printf(
        "\n%zu zombies: frame with all automatic weapons %.0f us, without %.0f us: ratio %.3fx (goal <= "
        "1.15x)\n",
        alive, armedUs, bareUs, bareUs > 0.0 ? armedUs / bareUs : 0.0);
    engine::Prefs::SetStore(nullptr);
    store.value().reset();
    std::filesystem::remove_all(profile);
}

BENCHMARK(WeaponsOnTheCrowd)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
