/*
 * Reads the drones' section of the weapons document and builds their templates. Meshes, materials,
 * clips and the bullet template are made once and shared by the drones through the closure, while
 * objects and components are created per instance. The drone template is nested in the weapon
 * template, which sets up the data holder, range trigger, target holder and ring object and passes
 * them to the manager. The look is reached through a pointer in both closures and must outlive
 * them.
 */
#include "game/Weapons/BulletDrones/BulletDronesPrefab.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Skills/DataHolders/DroneDataHolder.h"
#include "game/Weapons/BulletDrones/DroneManager.h"
#include "game/Weapons/MissileLauncher/MissileLauncherPrefab.h"
#include "game/Weapons/Projectiles/BulletPrefab.h"
#include "game/Weapons/WeaponParts.h"

namespace {
constexpr const char* kSection = "bulletDrones";

// Reads a required number and records a fault unless it is above zero. It still returns the value,
// so the caller carries on and the fault comes out at the reader's final check.
float ReadPositive(const engine::content::Reader& r, std::string_view key) {
    const float value = r.Require<float>(key);
    // The negated comparison also rejects NaN, which a test for zero or less would let through.
    // Checking Ok first avoids adding a second fault to a reader that has already failed.
    if (r.Ok() && !(value > 0.0f)) (void)r.Child(key).Fail("a number above 0");
    return value;
}

/// The model bobs gently while flying.
engine::AnimationClipPtr FlyClip(float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = BulletDrone::kFlyClip;
    clip->length = seconds;
    clip->wrapMode = engine::WrapMode::Loop;
    // Rises 0.08 units and comes back: with a length of 2 s the top is at 1 s. First and last keys
    // are equal, so the loop has no jump. The path must match the object names created in the
    // drone template.
    clip->Add({"Graphic/Model",
               engine::TrackTarget::LocalPosition,
               {},
               engine::Keys({{0.0f, engine::Vec4(0.0f), engine::Ease::InOutQuad},
                             {seconds * 0.5f, engine::Vec4(0.0f, 0.08f, 0.0f, 0.0f), engine::Ease::InOutQuad},
                             {seconds, engine::Vec4(0.0f)}})});
    return clip;
}

/// The model kicks back along its aim.
engine::AnimationClipPtr ShootClip(float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = BulletDrone::kShootClip;
    clip->length = seconds;
    // The kick is at full depth on the first key and eases back to rest. It moves Model rather
    // than Graphic, whose rotation ShootBullet sets, so backwards is always relative to the
    // current aim.
    clip->Add({"Graphic/Model",
               engine::TrackTarget::LocalPosition,
               {},
               engine::Keys({{0.0f, engine::Vec4(0.0f, 0.0f, -0.08f, 0.0f), engine::Ease::OutQuad},
                             {seconds, engine::Vec4(0.0f)}})});
    return clip;
}
}  // namespace

engine::Result<BulletDronesLook> LoadBulletDronesLook(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kWeaponsFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kWeaponsFile, document.value());
    const auto r = root.Child(kSection);
    BulletDronesLook look;
    look.range = ReadAttackAreaLook(r.Child("range"));
    look.flyOffset = ReadPositive(r, "flyOffset");
    look.hoverHeight = r.Require<float>("hoverHeight");
    look.bodySize = ReadVec3(r.Child("bodySize"));
    look.bodyColor = ReadColor(r.Child("bodyColor"));
    look.rotorColor = ReadColor(r.Child("rotorColor"));
    look.repositionCurve = ReadCurve01(r.Child("repositionCurve"));
    look.clipSize = r.Require<int32_t>("clipSize");
    // A clip below one shot would leave the firing loop reloading forever without shooting.
    if (r.Ok() && look.clipSize < 1) (void)r.Child("clipSize").Fail("at least 1 shot per clip");
    // Zero is accepted here: the reload loop is then skipped and the next clip follows at once.
    look.reloadDuration = r.Require<float>("reloadDuration");
    look.shootSeconds = ReadPositive(r, "shootSeconds");
    look.flySeconds = ReadPositive(r, "flySeconds");
    look.muzzleFlash = ReadParticleLook(r.Child("muzzleFlash"));
    look.shotSound = ReadSoundLook(r.Child("shotSound"));
    // Collected faults stop the load here, so no sound event is made from a faulty section.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    look.shotEvent = MakeSoundEvent(look.shotSound, "drone_shot");
    return look;
}

engine::Prefab MakeBulletDronesPrefab(const WeaponSkillRefs& refs, const BulletDronesLook& look,
                                      const WeaponLooks& weapons) {
    const engine::Vec3 s = look.bodySize;
    // Sized from the body: for a body of 0.4 by 0.2 by 0.5, each rotor is 0.18 by 0.07 by 0.18.
    // Depth follows the body's width too, which keeps the rotors square.
    const engine::Vec3 rotor(s.x * 0.45f, s.y * 0.35f, s.x * 0.45f);
    // Used for both x and z, so the four rotors form a square set by the width, however long the
    // body is.
    const float rx = s.x * 0.5f;
    // Above the body's half height: 0.12 against 0.1 for a body 0.2 high.
    const float ry = s.y * 0.6f;
    auto at = [](float x, float y, float z) {
        return glm::translate(glm::mat4(1.0f), engine::Vec3(x, y, z));
    };
    const auto droneMesh = engine::Mesh::Combine({
        {engine::Mesh::Box(s), glm::mat4(1.0f), look.bodyColor},
        {engine::Mesh::Box(rotor), at(-rx, ry, -rx), look.rotorColor},
        {engine::Mesh::Box(rotor), at(rx, ry, -rx), look.rotorColor},
        {engine::Mesh::Box(rotor), at(-rx, ry, rx), look.rotorColor},
        {engine::Mesh::Box(rotor), at(rx, ry, rx), look.rotorColor},
        {engine::Mesh::Box(engine::Vec3(0.06f, 0.06f, s.z * 0.6f)), at(0.0f, -s.y * 0.3f, s.z * 0.5f),
         look.rotorColor},
    });
    const auto droneMaterial = FlatMaterial("BulletDrone", engine::Vec4(1.0f));
    const auto shootClip = ShootClip(look.shootSeconds);
    const auto flyClip = FlyClip(look.flySeconds);
    // One bullet template serves every drone; it is copied into the closure below.
    const engine::Prefab bullet = MakeRaycastBulletPrefab(weapons.bullet);
    const BulletDronesLook* looks = &look;

    engine::Prefab drone{
        "BulletDrone",
        [looks, droneMesh, droneMaterial, shootClip, flyClip, bullet](engine::GameObject& root) {
            engine::Scene& scene = root.scene();
            // Graphic is what the drone turns to aim, with the model and muzzle beneath it, so
            // both follow the aim while the drone's root keeps its rotation.
            engine::GameObject& graphic = scene.CreateObject("Graphic", &root.transform());
            engine::GameObject& model = scene.CreateObject("Model", &graphic.transform());
            model.AddComponent<engine::MeshRenderer>(droneMesh, droneMaterial);
            engine::GameObject& muzzle = scene.CreateObject("AttackPoint", &graphic.transform());
            // The barrel's tip: its centre lies at 0.5 of the body length and it is 0.6 long, so
            // it ends at 0.5 + 0.3 = 0.8. The height matches the barrel's as well.
            muzzle.transform().SetLocalPosition({0.0f, -looks->bodySize.y * 0.3f, looks->bodySize.z * 0.8f});
            auto& flash = muzzle.AddComponent<engine::ParticleSystem>();
            ConfigureBurst(flash, looks->muzzleFlash);
            // One full count per lifetime, replacing whatever rate the burst setup left.
            flash.rateOverTime = static_cast<float>(looks->muzzleFlash.count) / looks->muzzleFlash.lifetime;

            auto& anim = root.AddComponent<engine::Animation>();
            anim.AddClip(flyClip);
            anim.AddClip(shootClip);
            // Flying is the default clip and starts by itself; each shot interrupts it and queues
            // it again.
            anim.clip = flyClip;
            anim.playAutomatically = true;

            auto& component = root.AddComponent<BulletDrone>();
            component.repositionCurve = looks->repositionCurve;
            component.projectilePrefab = bullet;
            component.attackPoint = engine::Ref<engine::GameObject>(muzzle);
            component.graphic = engine::Ref<engine::GameObject>(graphic);
            component.muzzleParticle = engine::Ref<engine::ParticleSystem>(flash);
            component.anim = engine::Ref<engine::Animation>(anim);
            component.clipSize = looks->clipSize;
            component.reloadDuration = looks->reloadDuration;
            // Borrowed from the look, which owns the event.
            component.shotSound.event = looks->shotEvent.get();
        }};

    // No drones are created here: the closure carries their template and the manager receives it.
    // The skill references are copied, the look is only pointed to.
    return engine::Prefab{"BulletDrones", [refs, looks, drone](engine::GameObject& root) {
                              auto& holder = root.AddComponent<DroneDataHolder>();
                              holder.Configure(refs.skillData, refs.baseSkillData, refs.talents);
                              SimpleTrigger& range = BuildAttackArea(root, looks->range);
                              range.gameObject().SetName("DroneRange");
                              // Placed on the trigger's own object, so the target holder and the
                              // area it watches share one lifetime.
                              auto& targets = range.gameObject().AddComponent<DroneTargetHolder>();
                              targets.trigger = engine::Ref<SimpleTrigger>(range);
                              engine::GameObject& ring =
                                  root.scene().CreateObject("DroneHolder", &root.transform());
                              // The hover height belongs to the ring object, so positions given
                              // relative to it need not include it.
                              ring.transform().SetLocalPosition({0.0f, looks->hoverHeight, 0.0f});
                              auto& manager = root.AddComponent<DroneManager>();
                              manager.droneTargetHolder = engine::Ref<DroneTargetHolder>(targets);
                              manager.bulletDronePrefab = drone;
                              manager.droneDataHolder = engine::Ref<DroneDataHolder>(holder);
                              manager.droneHolder = engine::Ref<engine::GameObject>(ring);
                              manager.flyOffset = looks->flyOffset;
                          }};
}
