/*
 * Assembles the drone in code and sets up the spawner that creates it. LevelUpDronePrefab prepares
 * the materials and the smoke burst once, then returns a build function that adds the collider,
 * model, trail, clip and behaviour components to a fresh root and links them to each other.
 * BuildLevelUpDroneSpawner stores that prefab in a spawner together with the chapter's waves, so
 * no drone exists until a listed wave asks for one.
 */
#include "game/LevelUpDrone/LevelUpDroneBuilder.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tweens.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/ChapterData/LevelLook.h"
#include "game/LevelUpDrone/LevelUPDroneSpawner.h"
#include "game/LevelUpDrone/LevelUpDrone.h"
#include "game/LevelUpDrone/LevelUpDroneCrash.h"
#include "game/LevelUpDrone/LevelUpDroneHealth.h"
#include "game/LevelUpDrone/LevelUpDroneMovement.h"

namespace {

// Proportions of the model relative to the authored body size.
constexpr float kCargoShare = 0.55f;
// Multiplied by the body's x size: a body 1.6 wide gets rotors of radius 0.352.
constexpr float kRotorRadiusShare = 0.22f;
// Used as it stands, in units, so rotors keep this thickness whatever the body size.
constexpr float kRotorHeight = 0.06f;
// Half the body's size along x and z, which puts the rotors at its corners: 0.8 from the centre
// for a body of 1.6.
constexpr float kArmShare = 0.5f;
const engine::Vec4 kSmokeColor{0.35f, 0.35f, 0.38f, 0.8f};
const engine::Vec4 kRotorColor{0.15f, 0.16f, 0.18f, 1.0f};

// A single puff: 120 particles a second for 0.4 seconds is about 48, under the cap of 80. The last
// ones fade about 1.9 seconds after the start, so a smokeSeconds shorter than that would cut the
// puff off.
engine::Prefab SmokeBurstPrefab() {
    return {"DroneSmokeExplosion", [](engine::GameObject& root) {
                auto& smoke = root.AddComponent<engine::ParticleSystem>();
                smoke.duration = 0.4f;
                smoke.loop = false;
                smoke.playOnAwake = true;
                smoke.rateOverTime = 120.0f;
                smoke.startLifetime = 1.5f;
                smoke.startSpeed = 3.0f;
                smoke.startSize = 1.2f;
                smoke.startColor = kSmokeColor;
                smoke.maxParticles = 80;
            }};
}

// The size goes into the mesh rather than the transform's scale, and the position is relative to
// the parent.
void AddBox(engine::GameObject& parent, const char* name, engine::Vec3 size, engine::Vec3 at,
            const std::shared_ptr<engine::Material>& material) {
    auto& part = parent.scene().CreateObject(name, &parent.transform());
    part.transform().SetLocalPosition(at);
    part.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), material);
}

}  // namespace

// The build function captures the settings by value, so the caller's copy may go away. The
// materials are shared by every drone built from this prefab; changing one at run time would
// recolour them all. typeHolder is captured as a bare pointer.
engine::Prefab LevelUpDronePrefab(const LevelUpDroneSettings& settings,
                                  const DamageableTypeHolder* typeHolder) {
    auto body = FlatMaterial("DroneBody", settings.bodyColor);
    auto cargo = FlatMaterial("DroneCargo", settings.cargoColor);
    auto rotor = FlatMaterial("DroneRotor", kRotorColor);
    auto burst = SmokeBurstPrefab();
    return {kLevelUpDroneName, [settings, typeHolder, body, cargo, rotor, burst](engine::GameObject& root) {
                auto& scene = root.scene();
                root.SetTag(kLevelUpDroneTag);
                root.AddComponent<engine::SphereCollider>(settings.colliderRadius).SetTrigger(true);

                // The model hangs under its own child so that the hit shudder can move it apart
                // from the root.
                auto& graphics = scene.CreateObject("Graphics", &root.transform());
                const engine::Vec3 size = settings.bodySize;
                AddBox(graphics, "Body", size, engine::Vec3(0.0f), body);
                // With the default body of 1.6 x 0.5 x 1.6 the cargo measures 0.88 x 0.275 x 0.88
                // and sits 0.5 below the body's centre.
                AddBox(graphics, "Cargo", size * kCargoShare, {0.0f, -size.y, 0.0f}, cargo);
                const float armX = size.x * kArmShare, armZ = size.z * kArmShare;
                const engine::Vec3 corners[] = {
                    {armX, 0, armZ}, {-armX, 0, armZ}, {armX, 0, -armZ}, {-armX, 0, -armZ}};
                for (const engine::Vec3& corner : corners) {
                    auto& blade = scene.CreateObject("Rotor", &graphics.transform());
                    // Raised by 0.6 of the body's height, 0.3 for a height of 0.5.
                    blade.transform().SetLocalPosition(corner + engine::Vec3(0.0f, size.y * 0.6f, 0.0f));
                    blade.AddComponent<engine::MeshRenderer>(
                        engine::Mesh::Cylinder(size.x * kRotorRadiusShare, kRotorHeight), rotor);
                }

                // The trail needs an object of its own: the crash component switches it off while
                // the drone flies and detaches it at landing so that it outlives the drone.
                auto& trailObject = scene.CreateObject("SmokeTrail", &root.transform());
                auto& trail = trailObject.AddComponent<engine::ParticleSystem>();
                trail.loop = true;
                trail.rateOverTime = 40.0f;
                trail.startLifetime = 1.2f;
                trail.startSpeed = 0.6f;
                trail.startSize = 0.6f;
                trail.startColor = kSmokeColor;
                // At 40 particles a second living 1.2 seconds about 48 are alive at once, well
                // under this cap.
                trail.maxParticles = 120;

                auto& anim = root.AddComponent<engine::Animation>();
                anim.playAutomatically = false;
                // A shudder of the model as it is hit; the fall itself is the crash routine's.
                anim.AddClip(
                    engine::tween::Clip(LevelUpDroneCrash::kCrashClip, 0.3f, engine::WrapMode::Once, {[] {
                                            // The path must match the name of the model's child.
                                            // Aimed at the root, the punch would compete with the
                                            // crash routine, which writes the root's position
                                            // every frame.
                                            auto track = engine::tween::PunchTrack(0.3f, engine::Vec3(0.25f));
                                            track.path = "Graphics";
                                            return track;
                                        }()}));

                auto& drone = root.AddComponent<LevelUpDrone>();
                drone.typeHolder = typeHolder;
                auto& health = root.AddComponent<LevelUpDroneHealth>();
                // Health and crash subscribe through their drone reference in Start and give up
                // when it is unset, so these links have to be made while the drone is being built.
                health.drone = drone;
                auto& movement = root.AddComponent<LevelUpDroneMovement>();
                movement.drone = drone;
                movement.followOffset = settings.followOffset;
                movement.speed = settings.speed;
                auto& crash = root.AddComponent<LevelUpDroneCrash>();
                crash.drone = drone;
                crash.droneHealth = health;
                crash.smokeTrial = trail;
                crash.smokeExplosion = burst;
                crash.speedCurve = settings.speedCurve;
                crash.anim = anim;
                crash.crashSeconds = settings.crashSeconds;
                crash.crashSpread = settings.crashSpread;
                crash.smokeSeconds = settings.smokeSeconds;
                crash.smokeRise = settings.smokeRise;
                crash.afterCrashSeconds = settings.afterCrashSeconds;
            }};
}

LevelUPDroneSpawner& BuildLevelUpDroneSpawner(engine::Scene& scene, const LevelUpDroneSettings& settings,
                                              const ChapterDroneSpawns* spawns,
                                              const DamageableTypeHolder* typeHolder) {
    auto& object = scene.CreateObject("LevelUPDroneSpawner");
    auto& spawner = object.AddComponent<LevelUPDroneSpawner>();
    spawner.levelUpDronePrefab = LevelUpDronePrefab(settings, typeHolder);
    spawner.spawnHeight = settings.spawnHeight;
    spawner.spawnDelaySeconds = settings.spawnDelaySeconds;
    // With no entry the wave list stays empty, so OnWaveChanged finds no match and returns.
    if (spawns) {
        object.transform().SetPosition(spawns->spawnerPosition);
        spawner.spawnLevels = spawns->spawnLevels;
    }
    return spawner;
}
