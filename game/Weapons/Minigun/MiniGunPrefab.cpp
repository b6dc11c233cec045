/*
 * Builds the minigun template, whose callback assembles a gun on the root object it is given. The
 * parts come first: data holder, body with recoil clip, barrel cluster and particle systems. The
 * MiniGun is then wired to them, and the components for aiming, spin and glow come last because
 * they refer to the gun.
 */
#include "game/Weapons/Minigun/MiniGunPrefab.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Helicopter/HelicopterSettings.h"
#include "game/Weapons/Minigun/MiniGun.h"
#include "game/Weapons/Projectiles/BulletPrefab.h"
#include "game/Weapons/WeaponParts.h"

engine::Prefab MakeMiniGunPrefab(const WeaponSkillRefs& skill, HelicopterAssets& assets,
                                 const WeaponLooks& looks) {
    // The callback keeps pointers to the assets and looks but a copy of the skill references, so
    // both objects must outlive the prefab.
    HelicopterAssets* shared = &assets;
    const WeaponLooks* weaponLooks = &looks;
    return engine::Prefab{
        kMiniGunName, [skill, shared, weaponLooks](engine::GameObject& root) {
            const MiniGunLook& look = shared->minigun;
            engine::Scene& scene = root.scene();
            auto& holder = root.AddComponent<MiniGunDataHolder>();
            holder.Configure(skill.skillData, skill.baseSkillData, skill.talents);

            const GunBody body = BuildGunBody(root, look.body, kMiniGunName);
            auto& anim = body.graphic->AddComponent<engine::Animation>();
            // Recoil must not play on spawn; FireAt rewinds and plays it with each shot.
            anim.playAutomatically = false;
            anim.AddClip(RecoilClip(MiniGun::kShotClip, look.recoilSeconds, look.recoilDistance));

            // The barrel cluster spins about the line of fire and heats up with long bursts.
            engine::GameObject& barrel = scene.CreateObject("Barrel", &body.graphic->transform());
            // As a child of the graphic, the barrel turns with the aim while its spin stays a
            // local rotation. A barrel length of 1.2 puts the node 0.6 ahead.
            barrel.transform().SetLocalPosition({0.0f, look.body.height, look.body.barrelSize.z * 0.5f});
            const engine::Vec3 tube(look.body.barrelSize.x * 0.45f, look.body.barrelSize.y * 0.45f,
                                    look.body.barrelSize.z);
            // For a barrel 0.2 wide, each tube gets a size of 0.09 and sits 0.07 from the axis.
            // The x size sets both the sideways and the vertical offset, so the four tubes stay
            // equally far from the axis they spin about.
            const float spread = look.body.barrelSize.x * 0.35f;
            auto tubes = engine::Mesh::Combine({
                {engine::Mesh::Box(tube), glm::translate(glm::mat4(1.0f), {spread, 0.0f, 0.0f}),
                 engine::Vec4(1.0f)},
                {engine::Mesh::Box(tube), glm::translate(glm::mat4(1.0f), {-spread, 0.0f, 0.0f}),
                 engine::Vec4(1.0f)},
                {engine::Mesh::Box(tube), glm::translate(glm::mat4(1.0f), {0.0f, spread, 0.0f}),
                 engine::Vec4(1.0f)},
                {engine::Mesh::Box(tube), glm::translate(glm::mat4(1.0f), {0.0f, -spread, 0.0f}),
                 engine::Vec4(1.0f)},
            });
            // Merging the tubes leaves a single renderer on the barrel, which is the one
            // MiniGunRedLightEffect recolours, so the whole cluster glows together.
            barrel.AddComponent<engine::MeshRenderer>(tubes,
                                                      FlatMaterial("MiniGunBarrel", look.body.barrelColor));

            // The flash sits on the attack point, where bullets start, and so moves with the
            // muzzle; the reload effect sits on the root.
            auto& flash = body.attackPoint->AddComponent<engine::ParticleSystem>();
            ConfigureBurst(flash, look.muzzleFlash);
            engine::GameObject& shellPort = scene.CreateObject("Shells", &body.graphic->transform());
            auto& shells = shellPort.AddComponent<engine::ParticleSystem>();
            ConfigureBurst(shells, look.shell);
            auto& smoke = root.AddComponent<engine::ParticleSystem>();
            ConfigureBurst(smoke, look.reloading);

            auto& gun = root.AddComponent<MiniGun>();
            gun.m_FireRates = look.fireRates;
            gun.rateCoef = look.rateCoef;
            gun.grpahic = engine::Ref<engine::GameObject>(*body.graphic);
            gun.attackPoint = engine::Ref<engine::GameObject>(*body.attackPoint);
            gun.bulletTemplate = MakeRaycastBulletPrefab(weaponLooks->bullet);
            gun.miniGunDataHolder = engine::Ref<MiniGunDataHolder>(holder);
            gun.muzzleFlashPs = engine::Ref<engine::ParticleSystem>(flash);
            gun.muzzleFlash = look.muzzleFlash;
            gun.anim = engine::Ref<engine::Animation>(anim);
            gun.m_ShellParticle = engine::Ref<engine::ParticleSystem>(shells);
            gun.shell = look.shell;
            gun.m_ReloadingParticle = engine::Ref<engine::ParticleSystem>(smoke);
            gun.reloading = look.reloading;
            // The gun and the aiming component below share this one touch input, which keeps the
            // body pointed where the bullets are aimed. Neither component owns it.
            gun.touchInput = &shared->touchInput;
            // A raw pointer that does not extend the sound's life; the assets keep ownership. It
            // may be null, and FireAt checks for that.
            gun.shotSound = shared->shotEvent.get();

            auto& aiming = root.AddComponent<MiniGunGraphicManager>();
            aiming.touchInput = &shared->touchInput;
            aiming.miniGun = engine::Ref<MiniGun>(gun);
            aiming.graphic = engine::Ref<engine::GameObject>(*body.graphic);

            auto& spin = root.AddComponent<MiniGunBarrelRotator>();
            spin.mMiniGun = engine::Ref<MiniGun>(gun);
            spin.barrel = engine::Ref<engine::GameObject>(barrel);
            spin.m_MaxRotationSpeed = look.maxRotationSpeed;
            spin.m_Acc = look.acceleration;
            spin.m_Dec = look.deceleration;

            auto& glow = root.AddComponent<MiniGunRedLightEffect>();
            glow.mMiniGun = engine::Ref<MiniGun>(gun);
            glow.glowPart = engine::Ref<engine::GameObject>(barrel);
            // The glow writes its colour in each Update, so the cold colour must equal the
            // barrel's own or an idle gun would change colour.
            glow.coolColor = look.body.barrelColor;
            glow.hotColor = look.hotColor;
        }};
}
