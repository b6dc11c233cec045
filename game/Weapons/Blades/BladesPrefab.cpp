/*
 * Turns the blades section of the weapons document into a look, and that look into two nested
 * templates. The inner one builds a single blade with mesh, trigger box, hit effect and sound; the
 * outer one builds the weapon root with its data holder, spinning ring object and manager. The
 * manager receives the inner template and creates blades from it during the run. Both closures
 * point at the look, so it must stay at the same address for as long as they are used.
 */
#include "game/Weapons/Blades/BladesPrefab.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Skills/DataHolders/BladeDataHolder.h"
#include "game/Weapons/Blades/BladeManager.h"
#include "game/Weapons/WeaponParts.h"

namespace {
constexpr const char* kSection = "blades";
}  // namespace

engine::Result<BladesLook> LoadBladesLook(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kWeaponsFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kWeaponsFile, document.value());
    const auto r = root.Child(kSection);
    BladesLook look;
    look.bladeSize = ReadVec3(r.Child("bladeSize"));
    look.bladeColor = ReadColor(r.Child("bladeColor"));
    look.spinDegreesPerSecond = r.Require<float>("spinDegreesPerSecond");
    look.hitEffect = ReadParticleLook(r.Child("hitEffect"));
    look.hitSound = ReadSoundLook(r.Child("hitSound"));
    look.hitSoundInterval = r.Require<float>("hitSoundInterval");
    // Reading faults are not checked one by one; they surface here, before the sound event is made
    // from the values.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    look.hitEvent = MakeSoundEvent(look.hitSound, "blade_hit");
    return look;
}

engine::Prefab MakeBladesPrefab(const WeaponSkillRefs& refs, const BladesLook& look) {
    // A flat blade with a darker hub end, so its sweep reads at a glance.
    const auto bladeMesh = engine::Mesh::Combine({
        {engine::Mesh::Box(look.bladeSize), glm::mat4(1.0f), look.bladeColor},
        {engine::Mesh::Box(engine::Vec3(look.bladeSize.z, look.bladeSize.y * 1.4f, look.bladeSize.z)),
         glm::mat4(1.0f), engine::Vec4(0.25f, 0.25f, 0.28f, 1.0f)},
    });
    // Plain white, since the colours are given on the mesh parts.
    const auto bladeMaterial = FlatMaterial("Blade", engine::Vec4(1.0f));
    const BladesLook* looks = &look;

    engine::Prefab blade{"Blade", [looks, bladeMesh, bladeMaterial](engine::GameObject& root) {
                             root.AddComponent<engine::MeshRenderer>(bladeMesh, bladeMaterial);
                             // The box is a trigger so that contacts arrive in
                             // Blade::OnTriggerEnter.
                             root.AddComponent<engine::BoxCollider>(looks->bladeSize).SetTrigger(true);
                             auto& effect = root.AddComponent<engine::ParticleSystem>();
                             ConfigureBurst(effect, looks->hitEffect);
                             // Set after the burst setup so that this rate stands. It emits one
                             // full count per lifetime: 12 particles living 0.4 s give 30 per
                             // second.
                             effect.rateOverTime =
                                 static_cast<float>(looks->hitEffect.count) / looks->hitEffect.lifetime;
                             auto& component = root.AddComponent<Blade>();
                             component.hitEffect = engine::Ref<engine::ParticleSystem>(effect);
                             // The look keeps ownership of the event; the blade only borrows it.
                             component.hitSound.event = looks->hitEvent.get();
                             component.hitSound.minInterval = looks->hitSoundInterval;
                         }};

    return engine::Prefab{
        "Blades", [refs, looks, blade](engine::GameObject& root) {
            auto& holder = root.AddComponent<BladeDataHolder>();
            holder.Configure(refs.skillData, refs.baseSkillData, refs.talents);
            engine::GameObject& ring = root.scene().CreateObject("BladeHolder", &root.transform());
            // The spin sits on the ring object, not the root, so the blades under it are carried
            // round while the manager's own transform stays unturned.
            ring.AddComponent<BladeSpinner>().degreesPerSecond = looks->spinDegreesPerSecond;
            auto& manager = root.AddComponent<BladeManager>();
            manager.bladeDataHolder = engine::Ref<BladeDataHolder>(holder);
            manager.bladePrefab = blade;
            manager.bladeHolder = engine::Ref<engine::GameObject>(ring);
        }};
}
