/*
 * Turns the launcher's section of the weapons file into a look, and the look into a template that
 * builds the weapon. LoadMissileLauncherLook reads every field first and checks for faults once at
 * the end, so a look is returned only when the whole section was good. MakeMissileLauncherPrefab
 * then makes the meshes, material and clips once and captures them in two nested templates: the
 * launcher's holds the missile's, which holds the blast's. The build functions run later, at each
 * instantiation, and read the look through a pointer.
 */
#include "game/Weapons/MissileLauncher/MissileLauncherPrefab.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/physics/Layers.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Skills/DataHolders/MissileLauncherDataHolder.h"
#include "game/Weapons/MissileLauncher/ExplosiveProjectile.h"
#include "game/Weapons/MissileLauncher/MissileLauncher.h"
#include "game/Weapons/WeaponParts.h"

namespace {
constexpr const char* kSection = "missileLauncher";

// Reads a number that must be above zero, as both clip lengths must: at zero, a clip's first and
// last key would fall on the same time. A bad value is still returned; the recorded fault makes
// the load fail at Finish.
float ReadPositive(const engine::content::Reader& r, std::string_view key) {
    const float value = r.Require<float>(key);
    // Written as a negated comparison so that NaN fails as well. The Ok test keeps a read that has
    // already failed from getting a second fault.
    if (r.Ok() && !(value > 0.0f)) (void)r.Child(key).Fail("a number above 0");
    return value;
}

/// The loaded missiles sink into the launcher and rise back over the clip.
engine::AnimationClipPtr ReloadClip(float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = MissileLauncher::kReloadClip;
    clip->length = seconds;
    // Only y changes, from a fifth of full height to full height over the clip; x and z hold at 1.
    // The last key is the rest pose, so the missiles end at their true size.
    clip->Add({"",
               engine::TrackTarget::LocalScale,
               {},
               engine::Keys({{0.0f, engine::Vec4(1.0f, 0.2f, 1.0f, 0.0f), engine::Ease::OutQuad},
                             {seconds, engine::Vec4(1.0f, 1.0f, 1.0f, 0.0f)}})});
    return clip;
}

/// The body kicks back and returns.
engine::AnimationClipPtr LaunchClip(float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = MissileLauncher::kLaunchClip;
    clip->length = seconds;
    // The kick is at its full 0.12 on the first key, and the clip's whole length is the way back
    // to zero. The track sets the local position outright, so the node it names should rest at its
    // parent's origin.
    clip->Add({"Model",
               engine::TrackTarget::LocalPosition,
               {},
               engine::Keys({{0.0f, engine::Vec4(0.0f, 0.0f, -0.12f, 0.0f), engine::Ease::OutQuad},
                             {seconds, engine::Vec4(0.0f)}})});
    return clip;
}
}  // namespace

Curve01 ReadCurve01(const engine::content::Reader& r) {
    Curve01 curve;
    for (const auto& key : r.Items()) curve.keys.push_back(key.As<std::array<float, 2>>());
    // Compares each key with the one before it, so an empty or single-key curve passes, and so do
    // equal times. Times 0, 0.4, 0.3, 0.2 give one fault, at index 2, because the loop stops at
    // the first key out of order.
    for (size_t i = 1; i < curve.keys.size(); ++i) {
        if (curve.keys[i][0] < curve.keys[i - 1][0]) {
            (void)r.At(i).Fail("keys in rising time order");
            break;
        }
    }
    return curve;
}

engine::Result<MissileLauncherLook> LoadMissileLauncherLook(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kWeaponsFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kWeaponsFile, document.value());
    const auto r = root.Child(kSection);
    MissileLauncherLook look;
    look.attackArea = ReadAttackAreaLook(r.Child("attackArea"));
    look.body = ReadGunBodyLook(r.Child("body"));
    look.missileSize = ReadVec3(r.Child("missileSize"));
    look.missileColor = ReadColor(r.Child("missileColor"));
    look.dropCurve = ReadCurve01(r.Child("dropCurve"));
    // The look starts out with "Default" in this list; clearing it makes the file's layers replace
    // that entry, not add to it.
    look.damageLayers.clear();
    for (const auto& layer : r.Child("damageLayers").Items()) {
        const auto name = layer.As<std::string>();
        // Unknown names have to be caught here, because MakeMissileLauncherPrefab turns the names
        // into mask bits without a check of its own.
        if (layer.Ok() && engine::Layers::NameToLayer(name) < 0)
            (void)layer.Fail("a layer name, got '" + name + "'");
        look.damageLayers.push_back(name);
    }
    look.muzzleFlash = ReadParticleLook(r.Child("muzzleFlash"));
    look.blast = ReadParticleLook(r.Child("blast"));
    look.reloadSeconds = ReadPositive(r, "reloadSeconds");
    look.launchSeconds = ReadPositive(r, "launchSeconds");
    look.launchSound = ReadSoundLook(r.Child("launchSound"));
    look.explosionSound = ReadSoundLook(r.Child("explosionSound"));
    // Faults from all the reads above surface here. The sound events are built only after this
    // point, so they never come from a faulty section.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    look.launchEvent = MakeSoundEvent(look.launchSound, "missile_launch");
    look.explosionEvent = MakeSoundEvent(look.explosionSound, "missile_explosion");
    return look;
}

engine::Prefab MakeMissileLauncherPrefab(const WeaponSkillRefs& refs, const MissileLauncherLook& look) {
    // A body with a red nose block, 1.1 times as wide and a quarter as long, centred on the body's
    // +z end. For a length of 0.5 the block is 0.125 long and sits at z = 0.25. The missile is
    // turned along its path in flight, so this end must stay the front.
    const auto missileMesh = engine::Mesh::Combine({
        {engine::Mesh::Box(look.missileSize), glm::mat4(1.0f), look.missileColor},
        {engine::Mesh::Box(look.missileSize * engine::Vec3(1.1f, 1.1f, 0.25f)),
         glm::translate(glm::mat4(1.0f), engine::Vec3(0.0f, 0.0f, look.missileSize.z * 0.5f)),
         engine::Vec4(0.8f, 0.2f, 0.15f, 1.0f)},
    });
    const auto missileMaterial = FlatMaterial("Missile", engine::Vec4(1.0f));
    uint32_t mask = 0;
    // Each name adds its layer's bit; an empty list leaves the mask at 0, which holds no layer.
    for (const std::string& layer : look.damageLayers)
        mask |= engine::Layers::MaskOf(engine::Layers::NameToLayer(layer));

    // The build functions below capture this pointer and not a copy, and they run long after this
    // function has returned.
    const MissileLauncherLook* looks = &look;
    engine::Prefab blast = MakeParticleBurst("MissileBlast", look.blast);
    engine::Prefab missile{"Missile",
                           [looks, missileMesh, missileMaterial, mask, blast](engine::GameObject& root) {
                               root.AddComponent<engine::MeshRenderer>(missileMesh, missileMaterial);
                               auto& projectile = root.AddComponent<ExplosiveProjectile>();
                               projectile.damageLayer = mask;
                               projectile.impactParticle = blast;
                               projectile.dropCurve = looks->dropCurve;
                               // A plain pointer into the look's shared event; null is allowed and
                               // makes the sound silent.
                               projectile.explosionSound.event = looks->explosionEvent.get();
                           }};

    // The missiles shown loaded: a row of two on top of the body.
    const auto loadedMesh = engine::Mesh::Combine({
        {engine::Mesh::Box(look.missileSize),
         glm::translate(glm::mat4(1.0f), engine::Vec3(-look.missileSize.x * 0.8f, 0.0f, 0.0f)),
         look.missileColor},
        {engine::Mesh::Box(look.missileSize),
         glm::translate(glm::mat4(1.0f), engine::Vec3(look.missileSize.x * 0.8f, 0.0f, 0.0f)),
         look.missileColor},
    });
    const auto reloadClip = ReloadClip(look.reloadSeconds);
    const auto launchClip = LaunchClip(look.launchSeconds);

    return engine::Prefab{
        "MissileLauncher", [refs, looks, missile, loadedMesh, missileMaterial, reloadClip,
                            launchClip](engine::GameObject& root) {
            auto& holder = root.AddComponent<MissileLauncherDataHolder>();
            // The launcher's Start pulls its values from this holder, so it has to be configured
            // by then.
            holder.Configure(refs.skillData, refs.baseSkillData, refs.talents);
            const GunBody body = BuildGunBody(root, looks->body, "MissileLauncher");
            engine::GameObject& loaded = root.scene().CreateObject("Missiles", &body.graphic->transform());
            // Half of each height lifts the missiles' centre until they rest on the base: a base
            // 0.4 high and missiles 0.14 high give 0.2 + 0.07 = 0.27.
            loaded.transform().SetLocalPosition(
                {0.0f, looks->body.baseSize.y * 0.5f + looks->missileSize.y * 0.5f, 0.0f});
            // At the default missile size the two centres lie 0.112 to either side of the middle,
            // which leaves a gap of 0.084 between the missiles.
            loaded.AddComponent<engine::MeshRenderer>(loadedMesh, missileMaterial);
            SimpleTrigger& area = BuildAttackArea(root, looks->attackArea);

            engine::GameObject& muzzle = *body.attackPoint;
            auto& flash = muzzle.AddComponent<engine::ParticleSystem>();
            // The emission rate is set after this call so that it is the value that stands. A
            // count of 12 with a lifetime of 0.3 s gives 40 particles a second.
            ConfigureBurst(flash, looks->muzzleFlash);
            // A burst per play: Play() alone would emit nothing with a zero rate.
            flash.rateOverTime = static_cast<float>(looks->muzzleFlash.count) / looks->muzzleFlash.lifetime;

            // Two players, so the launch kick never cuts the reload pose short.
            auto& reload = loaded.AddComponent<engine::Animation>();
            // Both players wait for the launcher: AttackLoop plays the reload clip and
            // LaunchMissile the kick.
            reload.playAutomatically = false;
            reload.AddClip(reloadClip);
            auto& launch = body.graphic->AddComponent<engine::Animation>();
            launch.playAutomatically = false;
            launch.AddClip(launchClip);

            // Start hooks up the trigger and the holder through these references, so they must be
            // filled in before it runs.
            auto& launcher = root.AddComponent<MissileLauncher>();
            launcher.dataHolder = engine::Ref<MissileLauncherDataHolder>(holder);
            launcher.missileGraphics = engine::Ref<engine::GameObject>(loaded);
            launcher.missileTemplate = missile;
            launcher.reloadAnimation = engine::Ref<engine::Animation>(reload);
            launcher.launchAnimation = engine::Ref<engine::Animation>(launch);
            launcher.trigger = engine::Ref<SimpleTrigger>(area);
            launcher.muzzleParticle = engine::Ref<engine::ParticleSystem>(flash);
            launcher.launchSound.event = looks->launchEvent.get();
        }};
}
