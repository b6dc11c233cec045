/*
 * Turns the "molotov" section of the weapons file into a MolotovLook, then builds two nested
 * templates from it. The outer template puts the data holder and the launcher on one object and
 * gives the launcher the inner template, a bomb with bottle, trigger volume and flames under one
 * root. Meshes and materials are made once per call and shared by the bombs, while the remaining
 * look values are read through a pointer whenever a template is instantiated.
 */
#include "game/Weapons/Molotov/MolotovPrefab.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Skills/DataHolders/MolotovDataHolder.h"
#include "game/Weapons/MissileLauncher/MissileLauncherPrefab.h"
#include "game/Weapons/Molotov/MolotovLauncher.h"
#include "game/Weapons/Molotov/MolotovProjctile.h"
#include "game/Weapons/WeaponParts.h"

namespace {
constexpr const char* kSection = "molotov";
}  // namespace

// Faults met while reading gather in the reader and surface at Finish, so the field reads need no
// checks of their own. The one early return is for a document that cannot be loaded at all.
engine::Result<MolotovLook> LoadMolotovLook(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kWeaponsFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kWeaponsFile, document.value());
    const auto r = root.Child(kSection);
    MolotovLook look;
    look.bottleSize = ReadVec3(r.Child("bottleSize"));
    look.bottleColor = ReadColor(r.Child("bottleColor"));
    look.patchRadius = r.Require<float>("patchRadius");
    // Written as a negated comparison so that NaN is refused along with zero and negatives. The Ok
    // test keeps an earlier fault from being followed by a second one about a radius that was not
    // read properly.
    if (r.Ok() && !(look.patchRadius > 0.0f)) (void)r.Child("patchRadius").Fail("a number above 0");
    look.flameColor = ReadColor(r.Child("flameColor"));
    look.dropCurve = ReadCurve01(r.Child("dropCurve"));
    look.fire = ReadParticleLook(r.Child("fire"));
    look.throwSound = ReadSoundLook(r.Child("throwSound"));
    look.landingSound = ReadSoundLook(r.Child("landingSound"));
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    // Built after Finish has passed, so no event is made from a faulty section. The look owns both
    // events; the prefabs hand out raw pointers to them.
    look.throwEvent = MakeSoundEvent(look.throwSound, "molotov_throw");
    look.landingEvent = MakeSoundEvent(look.landingSound, "molotov_landing");
    return look;
}

engine::Prefab MakeMolotovPrefab(const WeaponSkillRefs& refs, const MolotovLook& look) {
    const auto bottleMesh = engine::Mesh::Combine({
        {engine::Mesh::Cylinder(look.bottleSize.x * 0.5f, look.bottleSize.y), glm::mat4(1.0f),
         look.bottleColor},
        {engine::Mesh::Box(
             engine::Vec3(look.bottleSize.x * 0.4f, look.bottleSize.y * 0.3f, look.bottleSize.x * 0.4f)),
         glm::translate(glm::mat4(1.0f), engine::Vec3(0.0f, look.bottleSize.y * 0.6f, 0.0f)),
         engine::Vec4(0.95f, 0.85f, 0.7f, 1.0f)},
    });
    // The disc's radius is fixed here, while the collider reads patchRadius again for each bomb.
    // Changing the look after this call would leave the visible fire and the burning area at
    // different sizes.
    const auto flameMesh = engine::Mesh::Cylinder(look.patchRadius, 0.06f, 20);
    const auto bottleMaterial = FlatMaterial("MolotovBottle", engine::Vec4(1.0f));
    const auto flameMaterial = GlowMaterial("MolotovFlames", look.flameColor);
    const MolotovLook* looks = &look;

    engine::Prefab bomb{"MolotovBomb", [looks, bottleMesh, flameMesh, bottleMaterial,
                                        flameMaterial](engine::GameObject& root) {
                            engine::Scene& scene = root.scene();
                            auto& projectile = root.AddComponent<MolotovProjctile>();
                            engine::GameObject& bottle = scene.CreateObject("Graphics", &root.transform());
                            bottle.AddComponent<engine::MeshRenderer>(bottleMesh, bottleMaterial);

                            engine::GameObject& patch = scene.CreateObject("FirePatch", &root.transform());
                            // The patch is not in activeOnLanding, so its volume is not switched
                            // off for the flight. Burn starts from whatever list the trigger
                            // events have built up by the landing.
                            patch.AddComponent<engine::SphereCollider>(looks->patchRadius).SetTrigger(true);
                            auto& trigger = patch.AddComponent<SimpleTrigger>();

                            engine::GameObject& flames = scene.CreateObject("Flames", &root.transform());
                            flames.transform().SetLocalPosition({0.0f, 0.03f, 0.0f});
                            flames.AddComponent<engine::MeshRenderer>(flameMesh, flameMaterial);
                            auto& fire = flames.AddComponent<engine::ParticleSystem>();
                            ConfigureBurst(fire, looks->fire);
                            fire.loop = true;
                            // Set after ConfigureBurst so that these values are the ones that
                            // hold. A count of 30 with a lifetime of 0.5 s gives 60 particles a
                            // second, which keeps about 30 alive; the cap of 60 leaves room to
                            // spare.
                            fire.rateOverTime = static_cast<float>(looks->fire.count) / looks->fire.lifetime;
                            fire.maxParticles = static_cast<size_t>(looks->fire.count) * 2;

                            projectile.dropCurve = looks->dropCurve;
                            projectile.trigger = engine::Ref<SimpleTrigger>(trigger);
                            projectile.graphics = engine::Ref<engine::GameObject>(bottle);
                            projectile.activeOnLanding = {engine::Ref<engine::GameObject>(flames)};
                            projectile.fireParticle = engine::Ref<engine::ParticleSystem>(fire);
                            projectile.landingSound.event = looks->landingEvent.get();
                        }};

    return engine::Prefab{"Molotov", [refs, looks, bomb](engine::GameObject& root) {
                              auto& holder = root.AddComponent<MolotovDataHolder>();
                              holder.Configure(refs.skillData, refs.baseSkillData, refs.talents);
                              auto& launcher = root.AddComponent<MolotovLauncher>();
                              launcher.bombTemplate = bomb;
                              launcher.dataHolder = engine::Ref<MolotovDataHolder>(holder);
                              launcher.throwSound.event = looks->throwEvent.get();
                          }};
}
