// Trigger upkeep and rays at crowd sizes. Capsules the size of zombies walk an area of 200 x 200; five
// trigger spheres the size of weapon ranges ride together near the middle, as on the player's vehicle.
// Printed as ratios measured in this run:
//   - a fixed step of the collision world (transform sync, trigger membership, enter/exit delivery)
//     next to a brute-force distance scan of the same capsules against the same volumes
//     (goal: upkeep <= 5x the scan). The scan reads each position from the capsule's world matrix:
//     a root transform answers position() from its own fields without building the matrix, but a
//     collider follows the whole placement (turn and scale too), so the step must build it, and a
//     scan that skipped it would leave that work on one side only;
//   - a 300-unit closest-hit ray through the crowd at 2,000 capsules next to 450 (goal: <= 1.5x);
//   - the same fixed step with only a quarter of the capsules walking (the rest stand, as a horde
//     biting the car does) next to all walking: colliders that did not move cost next to nothing
//     (goal: <= 0.5x);
//   - a horde built as the game builds its zombies (a capsule body on the root, a head sphere and
//     plain nodes below it), every zombie placed and turned every step as the horde does it, around a
//     driving car that carries two flank and three weapon-area boxes, past still station boxes: the
//     fixed step next to the horde's own writes of the same placements together with the world
//     matrices they make due on the nodes that carry a collider (each zombie's root and head, the car
//     and its volumes) (goal: <= 2x). A write only counts a change on its own node and a matrix is
//     built when it is first read, so the bare writes pay nothing for the placement that any reader of
//     a moved zombie must build, and the step, the first reader, would carry it alone;
//   - the same horde packed inside the car's triggers, each zombie shuffling on its spot as the car
//     drives round a bend, so that thousands of pairs touch and every one is tested again each step:
//     the time the step spends finding the pairs and delivering the changes (goal: <= 500 us at 2,000
//     zombies).
// Both sides move every capsule first and build the same world matrices, so the transform work the
// move causes is in both.
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kHalfArea = 100.0f;
constexpr float kWalkSpeed = 3.0f;  // units per second
constexpr float kStep = 0.02f;
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 1.8f;
constexpr float kRange = 12.0f;
constexpr int kVolumes = 5;
constexpr float kRayLength = 300.0f;
constexpr int kRayCount = 64;
constexpr uint64_t kSeed = 20261222;

// Weapons hear their targets come and go, as the game's do.
class RangeCounter : public Component {
  public:
    int inside = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
};

struct Crowd {
    explicit Crowd(int count) : random(kSeed) {
        engine.RegisterScene({"Bench", [](Scene&) {}, {}});
        engine.LoadSceneNow("Bench");
        Scene& scene = engine.scene();
        world = &scene.Service<PhysicsWorld>();
        for (int i = 0; i < kVolumes; ++i) {
            GameObject& go = scene.CreateObject("range" + std::to_string(i));
            go.transform().SetPosition({random.Range(-2.0f, 2.0f), 1.0f, random.Range(-2.0f, 2.0f)});
            go.AddComponent<SphereCollider>(kRange).SetTrigger(true);
            go.AddComponent<RangeCounter>();
            volumes.push_back(&go.transform());
        }
        for (int i = 0; i < count; ++i) {
            GameObject& go = scene.CreateObject("zombie");
            go.transform().SetPosition(
                {random.Range(-kHalfArea, kHalfArea), 0.9f, random.Range(-kHalfArea, kHalfArea)});
            go.AddComponent<CapsuleCollider>(kCapsuleRadius, kCapsuleHeight);
            walkers.push_back(&go.transform());
            const Vec2 heading = glm::normalize(random.InsideUnitCircle() + Vec2(1e-3f, 0.0f));
            velocity.push_back(Vec3(heading.x, 0.0f, heading.y) * kWalkSpeed);
        }
        for (int i = 0; i < kRayCount; ++i) {
            // Across the whole area at chest height, slightly angled.
            rays.push_back({{-150.0f, 1.0f, random.Range(-80.0f, 80.0f)},
                            glm::normalize(Vec3(1.0f, 0.0f, random.Range(-0.2f, 0.2f)))});
        }
        world->FixedStep();
    }

    void Move(size_t every = 1) {
        for (size_t i = 0; i < walkers.size(); i += every) {
            Vec3 p = walkers[i]->localPosition() + velocity[i] * kStep;
            for (int axis : {0, 2}) {
                if (std::abs(p[axis]) > kHalfArea) velocity[i][axis] = -velocity[i][axis];
            }
            walkers[i]->SetLocalPosition(p);
        }
    }

    // What a weapon would do without triggers: read every capsule's position once, then test each
    // range against all of them, each position read from the world matrix the step builds too.
    int Scan() {
        positions.clear();
        for (const Transform* w : walkers) positions.push_back(Vec3(w->localToWorldMatrix()[3]));
        int inside = 0;
        const float reach = kRange + kCapsuleRadius;
        for (const Transform* v : volumes) {
            const Vec3 c = v->position();
            for (const Vec3& p : positions) {
                const Vec3 d = p - c;
                inside += (d.x * d.x + d.z * d.z <= reach * reach) ? 1 : 0;
            }
        }
        return inside;
    }

    Engine engine;
    RandomStream random;
    PhysicsWorld* world = nullptr;
    std::vector<Transform*> volumes;
    std::vector<Transform*> walkers;
    std::vector<Vec3> velocity;
    std::vector<Vec3> positions;
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    std::vector<Ray> rays;
};

// One crowd or horde at a time (one Engine may exist at a time); rebuilt when the size changes.
std::unique_ptr<Crowd> g_crowd;
void DropHorde();
Crowd& CrowdOf(int count) {
    DropHorde();
    if (!g_crowd || static_cast<int>(g_crowd->walkers.size()) != count) {
        g_crowd.reset();
        g_crowd = std::make_unique<Crowd>(count);
    }
    return *g_crowd;
}

void MoveOnly(benchmark::State& state) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        crowd.Move();
        benchmark::DoNotOptimize(crowd.walkers.back()->localPosition());
    }
}

void BruteForceScan(benchmark::State& state) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        crowd.Move();
        benchmark::DoNotOptimize(crowd.Scan());
    }
}

void TriggerUpkeep(benchmark::State& state) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        crowd.Move();
        crowd.world->FixedStep();
    }
    state.counters["contacts"] = static_cast<double>(crowd.world->triggerContactCount());
}

void TriggerUpkeepQuarterWalking(benchmark::State& state) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        crowd.Move(4);
        crowd.world->FixedStep();
    }
}

void ClosestRay(benchmark::State& state) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    size_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Crowd::Ray& r = crowd.rays[i++ % crowd.rays.size()];
        benchmark::DoNotOptimize(crowd.world->Raycast(r.origin, r.direction, hit, kRayLength,
                                                      Layers::kAllMask, TriggerQuery::Ignore));
    }
}

// Zombies in a ring around the car at the game's sizes; the car drives along +Z, the horde follows.
constexpr float kHeadRadius = 0.22f;
constexpr float kCarSpeed = 6.0f;
constexpr int kStations = 6;
constexpr float kHordeRadius = 40.0f;
// Packed: every zombie within the car's largest volume, circling a spot that rides with the car.
constexpr float kPackedRadius = 12.0f;
constexpr float kShuffleRadius = 0.3f;
constexpr float kShuffleTurn = 0.7f;  // radians per step
constexpr float kCarTurn = 0.004f;    // the road bends: radians per step, so the car's boxes lie turned

struct Horde {
    Horde(int count, bool isPacked) : random(kSeed), packed(isPacked) {
        engine.RegisterScene({"Bench", [](Scene&) {}, {}});
        engine.LoadSceneNow("Bench");
        Scene& scene = engine.scene();
        world = &scene.Service<PhysicsWorld>();
        GameObject& carObject = scene.CreateObject("car");
        car = &carObject.transform();
        carObject.AddComponent<BoxCollider>(Vec3(2.2f, 1.6f, 4.5f));
        const struct {
            Vec3 at;
            Vec3 size;
        } volumes[] = {{{-2.0f, 0.8f, 0.0f}, {1.6f, 1.6f, 5.0f}},
                       {{2.0f, 0.8f, 0.0f}, {1.6f, 1.6f, 5.0f}},
                       {{0.0f, 1.0f, 8.0f}, {16.0f, 4.0f, 20.0f}},
                       {{0.0f, 1.0f, 0.0f}, {30.0f, 4.0f, 30.0f}},
                       {{0.0f, 1.0f, 14.0f}, {6.0f, 4.0f, 28.0f}}};
        placed.push_back(car);
        for (const auto& v : volumes) {
            GameObject& go = scene.CreateObject("volume", car);
            placed.push_back(&go.transform());
            go.transform().SetLocalPosition(v.at);
            go.AddComponent<BoxCollider>(v.size).SetTrigger(true);
            go.AddComponent<RangeCounter>();
        }
        for (int i = 0; i < kStations; ++i) {
            GameObject& go = scene.CreateObject("station");
            go.transform().SetPosition({8.0f, 1.0f, 40.0f * static_cast<float>(i)});
            go.AddComponent<BoxCollider>(Vec3(6.0f, 2.0f, 6.0f)).SetTrigger(true);
        }
        for (int i = 0; i < count; ++i) {
            GameObject& go = scene.CreateObject("zombie");
            const Vec2 at = random.InsideUnitCircle() * (packed ? kPackedRadius : kHordeRadius);
            go.transform().SetPosition({at.x, 0.0f, at.y});
            go.AddComponent<CapsuleCollider>(kCapsuleRadius, kCapsuleHeight).SetCenter({0, 0.9f, 0});
            scene.CreateObject("Graphics", &go.transform());
            scene.CreateObject("HitPoint", &go.transform()).transform().SetLocalPosition({0, 1.1f, 0});
            scene.CreateObject("HealthBar", &go.transform()).transform().SetLocalPosition({0, 2.1f, 0});
            GameObject& head = scene.CreateObject("Head", &go.transform());
            head.transform().SetLocalPosition({0, kCapsuleHeight - kHeadRadius, 0});
            head.AddComponent<SphereCollider>(kHeadRadius);
            placed.push_back(&go.transform());
            placed.push_back(&head.transform());
            zombies.push_back(&go.transform());
            positions.push_back(go.transform().position());
            phases.push_back(random.Range(0.0f, 6.2831853f));
        }
        world->FixedStep();
    }

    // The packed horde keeps up with the car: each zombie circles its spot, facing along its way.
    // Spots are kept in the car's frame (`positions`, set at the start) and placed around it each step.
    void Shuffle() {
        heading += kCarTurn;
        const Quat turn = glm::angleAxis(heading, kUp);
        const Vec3 carAt = car->position() + turn * Vec3(0.0f, 0.0f, kCarSpeed * kStep);
        car->SetPositionAndRotation(carAt, turn);
        for (size_t i = 0; i < zombies.size(); ++i) {
            phases[i] += kShuffleTurn;
            const Vec3 around(std::cos(phases[i]) * kShuffleRadius, 0.0f,
                              std::sin(phases[i]) * kShuffleRadius);
            zombies[i]->SetPositionAndRotation(carAt + turn * (positions[i] + around),
                                               glm::angleAxis(phases[i], kUp));
        }
    }

    // What the horde's write-back does: every zombie steps toward the car and turns to face it.
    void Move() {
        const Vec3 carAt = car->position() + Vec3(0.0f, 0.0f, kCarSpeed * kStep);
        car->SetPosition(carAt);
        for (size_t i = 0; i < zombies.size(); ++i) {
            Vec3 toCar = carAt - positions[i];
            toCar.y = 0.0f;
            const float distance = glm::length(toCar);
            if (distance > 1.5f) positions[i] += toCar * (kWalkSpeed * kStep / distance);
            zombies[i]->SetPositionAndRotation(positions[i],
                                               glm::angleAxis(std::atan2(toCar.x, toCar.z), kUp));
        }
    }

    // The world placement of every moving node that carries a collider, as any reader builds it.
    void Place() {
        for (const Transform* t : placed) benchmark::DoNotOptimize(t->localToWorldMatrix());
    }

    Engine engine;
    RandomStream random;
    PhysicsWorld* world = nullptr;
    Transform* car = nullptr;
    std::vector<Transform*> placed;
    std::vector<Transform*> zombies;
    std::vector<Vec3> positions;
    std::vector<float> phases;
    float heading = 0.0f;
    bool packed = false;
};

std::unique_ptr<Horde> g_horde;
void DropHorde() {
    g_horde.reset();
}
Horde& HordeOf(int count, bool packed = false) {
    g_crowd.reset();
    if (!g_horde || static_cast<int>(g_horde->zombies.size()) != count || g_horde->packed != packed) {
        g_horde.reset();
        g_horde = std::make_unique<Horde>(count, packed);
    }
    return *g_horde;
}

void HordeMoveOnly(benchmark::State& state) {
    Horde& horde = HordeOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        horde.Move();
        benchmark::DoNotOptimize(horde.zombies.back()->localPosition());
    }
}

void HordeMoveAndPlace(benchmark::State& state) {
    Horde& horde = HordeOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        horde.Move();
        horde.Place();
    }
}

void HordeStep(benchmark::State& state) {
    Horde& horde = HordeOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        horde.Move();
        horde.world->FixedStep();
    }
    state.counters["contacts"] = static_cast<double>(horde.world->triggerContactCount());
}

// Mean time per step of the world's pair search and delivery, by horde size.
std::map<int, double> g_packedTriggerMicros;
std::map<int, size_t> g_packedContacts;

void PackedHordeStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Horde& horde = HordeOf(count, true);
    FrameProfile profile;
    FrameProfile::SetCurrent(&profile);
    for (auto _ : state) {
        horde.Shuffle();
        horde.world->FixedStep();
    }
    FrameProfile::SetCurrent(nullptr);
    for (const FrameProfile::Section& s : profile.Sections()) {
        if (s.group == "physics" && s.name == "trigger pairs and delivery" && s.calls > 0) {
            g_packedTriggerMicros[count] = s.ms * 1000.0 / static_cast<double>(s.calls);
        }
    }
    g_packedContacts[count] = horde.world->triggerContactCount();
    state.counters["contacts"] = static_cast<double>(g_packedContacts[count]);
    state.counters["trigger_us"] = g_packedTriggerMicros[count];
}

// Mean time per iteration of every finished run, by name, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                nanos[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanos;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = {450, 2000};
    for (int n : sizes) {
        benchmark::RegisterBenchmark("MoveOnly", MoveOnly)->Arg(n);
        benchmark::RegisterBenchmark("BruteForceScan", BruteForceScan)->Arg(n);
        benchmark::RegisterBenchmark("TriggerUpkeep", TriggerUpkeep)->Arg(n);
        benchmark::RegisterBenchmark("TriggerUpkeepQuarterWalking", TriggerUpkeepQuarterWalking)->Arg(n);
        benchmark::RegisterBenchmark("ClosestRay", ClosestRay)->Arg(n);
        benchmark::RegisterBenchmark("HordeMoveOnly", HordeMoveOnly)->Arg(n);
        benchmark::RegisterBenchmark("HordeMoveAndPlace", HordeMoveAndPlace)->Arg(n);
        benchmark::RegisterBenchmark("HordeStep", HordeStep)->Arg(n);
        benchmark::RegisterBenchmark("PackedHordeStep", PackedHordeStep)->Arg(n);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_crowd.reset();
    DropHorde();

    auto at = [&](const char* name, int n) {
        const auto it = reporter.nanos.find(std::string(name) + "/" + std::to_string(n));
        return it == reporter.nanos.end() ? 0.0 : it->second;
    };
    std::printf("\nRatios measured in this run:\n");
    for (int n : sizes) {
        const double scan = at("BruteForceScan", n);
        const double upkeep = at("TriggerUpkeep", n);
        if (scan > 0 && upkeep > 0) {
            std::printf(
                "  %4d capsules: trigger upkeep per fixed step = %5.2fx the brute-force scan "
                "(goal <= 5x: %s; moving alone is %.2fx the scan)\n",
                n, upkeep / scan, upkeep / scan <= 5.0 ? "met" : "MISSED", at("MoveOnly", n) / scan);
        }
        const double quarter = at("TriggerUpkeepQuarterWalking", n);
        if (upkeep > 0 && quarter > 0) {
            std::printf(
                "  %4d capsules: fixed step with a quarter walking = %5.2fx all walking (goal <= 0.5x: %s)\n",
                n, quarter / upkeep, quarter / upkeep <= 0.5 ? "met" : "MISSED");
        }
    }
    for (int n : sizes) {
        const double move = at("HordeMoveOnly", n);
        const double placed = at("HordeMoveAndPlace", n);
        const double step = at("HordeStep", n) - move;
        if (move > 0 && placed > 0 && step > 0) {
            std::printf(
                "  %4d-zombie horde: fixed step %7.1f us = %5.2fx the horde's own writes with the placements "
                "they make due (goal <= 2x: %s; the bare writes are %.2fx)\n",
                n, step / 1000.0, step / placed, step / placed <= 2.0 ? "met" : "MISSED", move / placed);
        }
    }
    for (int n : sizes) {
        const auto it = g_packedTriggerMicros.find(n);
        if (it == g_packedTriggerMicros.end()) continue;
        std::printf(
            "  %4d-zombie horde inside the car's triggers: pairs and delivery %7.1f us per fixed step, "
            "%zu contacts (goal <= 500 us: %s)\n",
            n, it->second, g_packedContacts[n], it->second <= 500.0 ? "met" : "MISSED");
    }
    const double ray450 = at("ClosestRay", 450);
    const double ray2000 = at("ClosestRay", 2000);
    if (ray450 > 0 && ray2000 > 0) {
        std::printf("  300-unit closest-hit ray: 2000 capsules = %5.2fx 450 capsules (goal <= 1.5x: %s)\n",
                    ray2000 / ray450, ray2000 / ray450 <= 1.5 ? "met" : "MISSED");
    }
    return 0;
}
