#pragma once
// How the weapons look, sound and feel where that is not a skill stat: attack areas, gun bodies, muzzle
// flashes, tracers, impact effects and shot sounds, read from content/weapons.json. A process-lifetime
// asset: weapon templates and the components they build point into it, so it must outlive every scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/content/Reader.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"
#include "game/Fernwick/Audio/HyperAudioEvent.h"

inline constexpr const char* kWeaponsFile = "weapons.json";

/// A burst of billboard particles (muzzle flash, spark, impact puff).
struct ParticleLook {
    engine::Vec4 color{1.0f};
    float size = 0.2f;
    float lifetime = 0.2f;
    float speed = 1.0f;
    /// Particles emitted at once per play.
    int count = 6;
    engine::Vec3 gravity{0.0f};
};

/// The bullet's fading line.
struct TracerLook {
    float startWidth = 0.06f;
    float endWidth = 0.03f;
    /// Opaque at the shot; the end colour fades to this colour with alpha 0 over fadeSeconds.
    engine::Vec4 color{1.0f};
    float fadeSeconds = 0.35f;
};

/// A shot sound: one of `clips` at a random volume in `volumeRange`, played through the AudioManager.
struct SoundLook {
    std::vector<std::string> clips;
    engine::Vec2 volumeRange{1.0f, 1.0f};
};

/// The gun body on the car: a base box and a barrel along +Z; the muzzle sits at the barrel's tip.
struct GunBodyLook {
    engine::Vec3 baseSize{0.5f, 0.3f, 0.6f};
    engine::Vec3 barrelSize{0.12f, 0.12f, 0.9f};
    /// Height of the turning part above the mount.
    float height = 0.2f;
    engine::Vec4 baseColor{0.25f, 0.27f, 0.3f, 1.0f};
    engine::Vec4 barrelColor{0.15f, 0.15f, 0.17f, 1.0f};
};

/// The attack area: a box trigger in the car's space (it rides with the car, not the turret).
struct AttackAreaLook {
    engine::Vec3 center{0.0f, 1.0f, 8.0f};
    engine::Vec3 size{14.0f, 4.0f, 22.0f};
};

/// The hitscan bullet every gun shares.
struct BulletLook {
    TracerLook tracer;
    /// Spawned where a ricochet starts, looking toward its target.
    ParticleLook ricochetSpark;
    /// At each hit point, unrotated.
    ParticleLook impact;
    /// On the surface at each hit point, facing along the surface normal.
    ParticleLook groundImpact;
};

/// Where the loader mounts weapons on the car (car-local).
struct LoaderLook {
    engine::Vec3 weaponHolder{0.0f, 1.6f, 0.4f};
    /// Mounts for weapons learned during a run, in order of use.
    std::vector<engine::Vec3> spawnPoints;
};

struct AssaultRifleLook {
    AttackAreaLook attackArea;
    GunBodyLook body;
    ParticleLook muzzleFlash;
    SoundLook shotSound;
    /// Length of the recoil clip "Shoot" and how far the body kicks back.
    float recoilSeconds = 0.12f;
    float recoilDistance = 0.08f;
};

struct SniperAimLook {
    /// Side of the marker on the 1080×1920 reference canvas.
    float size = 140.0f;
    engine::Vec4 color{1.0f, 0.35f, 0.2f, 0.9f};
    float showSeconds = 0.15f;
    float hideSeconds = 0.2f;
    float hitSeconds = 0.35f;
    /// The marker sits this far above the target's hit point.
    float heightAboveTarget = 0.5f;
};

struct SniperLook {
    AttackAreaLook attackArea;
    GunBodyLook body;
    ParticleLook muzzleFlash;
    SoundLook shotSound;
    SniperAimLook aim;
    /// Seconds the body swings back to rest after each shot.
    float rotationResetSeconds = 1.0f;
    float recoilSeconds = 0.25f;
    float recoilDistance = 0.2f;
};

struct WeaponLooks {
    BulletLook bullet;
    LoaderLook loader;
    AssaultRifleLook assaultRifle;
    SniperLook sniper;
    /// The shot sounds as sound events (built from the SoundLooks; null when a look names no clip).
    std::unique_ptr<Fernwick::HyperAudioEvent> assaultRifleShot;
    std::unique_ptr<Fernwick::HyperAudioEvent> sniperShot;
};

/// Reads "weapons.json": the bullet, the loader's mounts and the assault rifle's and sniper's sections.
/// Faults name the file, the JSON pointer and what was expected (an unknown clip, a volume range whose
/// minimum exceeds its maximum, a non-positive fade or reset time).
engine::Result<std::unique_ptr<WeaponLooks>> LoadWeaponLooks(engine::content::ContentRoot& content);

// Readers of the shared records, for every weapon's own section. Faults are recorded on the reader.
ParticleLook ReadParticleLook(const engine::content::Reader& r);
TracerLook ReadTracerLook(const engine::content::Reader& r);
SoundLook ReadSoundLook(const engine::content::Reader& r);
GunBodyLook ReadGunBodyLook(const engine::content::Reader& r);
AttackAreaLook ReadAttackAreaLook(const engine::content::Reader& r);
engine::Vec3 ReadVec3(const engine::content::Reader& r);
engine::Vec4 ReadColor(const engine::content::Reader& r);
/// A sound event playing `look` (random clip, random volume); null when it names no clip.
std::unique_ptr<Fernwick::HyperAudioEvent> MakeSoundEvent(const SoundLook& look, std::string name);
