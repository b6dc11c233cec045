/*
 * Builds the explosive barrel as a prefab: the meshes, materials and effect prefabs are made once
 * per size and colour, and the builder hangs them on a fresh object tree for each copy. The
 * components it wires form a chain. A hit on Explosive raises an event that ExplosiveHealth
 * counts, the last hit ends the Explosive, and that second event starts ExplosiveDeath, which
 * shows the wreck and releases the ring and the fire.
 */
#include "game/Damageable/Explosives/ExplosiveTemplate.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Explosives/BlastRing.h"
#include "game/Damageable/Explosives/BurstEffect.h"
#include "game/Damageable/Explosives/Explosive.h"
#include "game/Damageable/Explosives/ExplosiveDeath.h"
#include "game/Damageable/Explosives/ExplosiveHealth.h"
#include "game/Damageable/Explosives/Fireball.h"
#include "game/Tools/MeshFresnel.h"

namespace {
// Meshes and materials shared by every barrel of a template.
struct BarrelLook {
    // The drum and the stump that replaces it are separate meshes, both drawn with the white
    // material.
    std::shared_ptr<engine::Mesh> barrel;
    std::shared_ptr<engine::Mesh> wreck;
    std::shared_ptr<engine::Mesh> fire;
    std::shared_ptr<engine::Material> white;
    std::shared_ptr<engine::Material> flash;
    std::shared_ptr<engine::Material> flame;
    // The burst is handed to ExplosiveDeath and the smoke to the Fireball.
    engine::Prefab burst;
    engine::Prefab smoke;
};

// Reads only the body's radius, height and colour from the settings. SharedLook relies on this: a
// further setting used here must also join its key, or barrels that differ in it would share one
// look.
std::shared_ptr<BarrelLook> MakeLook(const ExplosiveSettings& s) {
    auto look = std::make_shared<BarrelLook>();
    const engine::Vec4 body(s.color, 1.0f);
    const engine::Vec4 band(0.95f, 0.8f, 0.2f, 1.0f);
    const float r = s.bodyRadius;
    const float h = s.bodyHeight;
    // Moves a part up by y. The drum of height h goes to h/2 and the stump of 0.3h to 0.15h, each
    // by half its own height, so both stand on the same ground.
    auto at = [](float y) { return glm::translate(engine::Mat4(1.0f), engine::Vec3(0.0f, y, 0.0f)); };
    // A red drum with two yellow hazard bands.
    look->barrel = engine::Mesh::Combine({
        {engine::Mesh::Cylinder(r, h, 14), at(h * 0.5f), body},
        {engine::Mesh::Cylinder(r * 1.04f, h * 0.08f, 14), at(h * 0.3f), band},
        {engine::Mesh::Cylinder(r * 1.04f, h * 0.08f, 14), at(h * 0.7f), band},
    });
    // A torn, blackened stump.
    look->wreck = engine::Mesh::Combine({
        {engine::Mesh::Cylinder(r * 0.9f, h * 0.3f, 10), at(h * 0.15f),
         engine::Vec4(0.12f, 0.1f, 0.1f, 1.0f)},
    });
    // A unit fireball (the Fireball component scales it): an orange shell around a white-hot core,
    // with a few lumps so it does not read as a ball.
    look->fire = engine::Mesh::Combine({
        {engine::Mesh::Sphere(0.5f, 12, 8), at(0.0f), engine::Vec4(1.0f, 0.42f, 0.08f, 1.0f)},
        {engine::Mesh::Sphere(0.3f, 10, 6),
         at(0.25f) * glm::translate(engine::Mat4(1.0f), {0.3f, 0.0f, 0.1f}),
         engine::Vec4(1.0f, 0.6f, 0.12f, 1.0f)},
        {engine::Mesh::Sphere(0.28f, 10, 6),
         at(0.2f) * glm::translate(engine::Mat4(1.0f), {-0.3f, 0.0f, -0.15f}),
         engine::Vec4(0.95f, 0.32f, 0.06f, 1.0f)},
        {engine::Mesh::Sphere(0.34f, 10, 6), at(0.05f), engine::Vec4(1.0f, 0.92f, 0.6f, 1.0f)},
    });
    // The colours are given to the mesh parts, so one white material serves drum, bands and stump.
    look->white = FlatMaterial("Barrel", engine::Vec4(1.0f));
    look->flash = GlowMaterial("BarrelFlash", engine::Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    look->flame = GlowMaterial("BarrelFire", engine::Vec4(1.0f));
    BurstLook burst;
    burst.color = engine::Vec4(1.0f, 0.6f, 0.15f, 1.0f);
    burst.count = 60;
    burst.speed = 7.0f;
    burst.size = 0.6f;
    burst.lifetime = 0.7f;
    burst.lift = 2.0f;
    look->burst = MakeBurstPrefab("ExplosionBurst", burst);
    // Slow, broad, dark and rising: colour, count, speed, size, lifetime, lift.
    look->smoke = MakeBurstPrefab("ExplosionSmoke",
                                  {engine::Vec4(0.2f, 0.19f, 0.19f, 0.75f), 36, 1.8f, 1.4f, 2.4f, 2.5f});
    return look;
}

void BuildBarrel(engine::GameObject& root, const ExplosiveSettings& s, const DamageableTypeHolder* types,
                 const BarrelLook& look) {
    engine::Scene& scene = root.scene();
    // The tag must sit on the object that holds the Explosive: ExplosiveDeath checks it there, and
    // without it a neighbour's blast would pass this barrel by.
    root.SetTag(Explosive::kDamageableTag);
    // A capsule cannot be shorter than its two round ends, so a squat barrel gets its diameter as
    // height: radius 0.5 and height 0.8 give 1.0.
    auto& shell =
        root.AddComponent<engine::CapsuleCollider>(s.bodyRadius, std::max(s.bodyHeight, 2.0f * s.bodyRadius));
    shell.SetCenter({0.0f, s.bodyHeight * 0.5f, 0.0f});
    // Weapons' areas and blasts find it; nothing bumps into it.
    shell.SetTrigger(true);

    // The two looks are siblings, so ExplosiveDeath can switch one off and the other on; its Start
    // hides the wreck.
    engine::GameObject& complete = scene.CreateObject("Complete", &root.transform());
    auto& renderer = complete.AddComponent<engine::MeshRenderer>(look.barrel, look.white);
    engine::GameObject& wreck = scene.CreateObject("Destroyed", &root.transform());
    wreck.AddComponent<engine::MeshRenderer>(look.wreck, look.white);
    engine::GameObject& hitPoint = scene.CreateObject("HitPoint", &root.transform());
    // Half way up the body, the same height as the collider's centre, rather than at the barrel's
    // foot.
    hitPoint.transform().SetLocalPosition({0.0f, s.bodyHeight * 0.5f, 0.0f});

    // The ring is felt (its pulses), not seen: the fireball is what shows.
    engine::GameObject& ring = scene.CreateObject("BlastRing", &root.transform());
    ring.AddComponent<BlastRing>();
    // Inactive until the explosion, when ExplosiveDeath activates it and then plays it.
    ring.SetActive(false);
    engine::GameObject& fire = scene.CreateObject("Fire", &root.transform());
    fire.transform().SetLocalPosition({0.0f, s.bodyHeight * 0.6f, 0.0f});
    fire.AddComponent<engine::MeshRenderer>(look.fire, look.flame);
    auto& fireball = fire.AddComponent<Fireball>();
    // Follows the blast's reach, not the barrel's size: a radius of 4 gives 2.8.
    fireball.size = s.radius * 0.7f;
    fireball.smoke = look.smoke;
    fire.SetActive(false);

    auto& explosive = root.AddComponent<Explosive>();
    explosive.typeHolder = types;
    explosive.hitPoint = engine::Ref<engine::GameObject>(hitPoint);
    // Sits beside the renderer of the intact look, the one ExplosiveHealth flashes on a hit.
    auto& flash = complete.AddComponent<MeshFresnel>();
    flash.meshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
    flash.fresnelEffect = look.flash;
    auto& health = root.AddComponent<ExplosiveHealth>();
    health.building = engine::Ref<Explosive>(explosive);
    health.fresnlEffect = engine::Ref<MeshFresnel>(flash);
    // Each hit costs one point, so the number of hits serves directly as health.
    health.maxHealth = s.hits;
    auto& death = root.AddComponent<ExplosiveDeath>();
    death.explosive = engine::Ref<Explosive>(explosive);
    death.deathDamage = s.damage;
    death.explosionRadius = s.radius;
    death.completeGraphic = engine::Ref<engine::GameObject>(complete);
    death.destroyedGraphic = engine::Ref<engine::GameObject>(wreck);
    death.damageaArea = engine::Ref<engine::GameObject>(ring);
    death.deathParticle = look.burst;
    // Both must be listed here: this is what activates them and detaches them from the root, which
    // is destroyed in the frame of the explosion.
    death.afterExplosionContent = {engine::Ref<engine::GameObject>(ring),
                                   engine::Ref<engine::GameObject>(fire)};
}

// Barrels of one size and colour share one look: the hostages' template makes it at load, and the path
// segments that bring barrels while the run goes on find it made (no meshes built mid-run). It goes when
// the last template holding it does.
std::shared_ptr<BarrelLook> SharedLook(const ExplosiveSettings& s) {
    // The key holds just what MakeLook reads. Blast radius, damage and hits are applied to each
    // barrel in BuildBarrel, so templates that differ only in those still share a look.
    struct Made {
        float radius, height;
        engine::Vec3 color;
        std::weak_ptr<BarrelLook> look;
    };
    static std::vector<Made> made;
    // Sweeps out looks whose last template or barrel builder has gone, so the list does not grow
    // from one level to the next.
    std::erase_if(made, [](const Made& m) { return m.look.expired(); });
    for (const Made& m : made) {
        // Floats are compared exactly, which suits settings that repeat the same values; a tiny
        // difference only costs a look of its own.
        if (m.radius == s.bodyRadius && m.height == s.bodyHeight && m.color == s.color) {
            if (auto look = m.look.lock()) return look;
        }
    }
    auto look = MakeLook(s);
    // Stored as a weak pointer, so the list itself keeps no look alive; the caller's shared
    // pointer does.
    made.push_back({s.bodyRadius, s.bodyHeight, s.color, look});
    return look;
}
}  // namespace

engine::Prefab MakeExplosivePrefab(const ExplosiveSettings& settings, const DamageableTypeHolder* types) {
    auto look = SharedLook(settings);
    // The builder owns a copy of the settings and a share of the look, so it can run long after
    // this call. The type holder is only pointed to and must outlive the prefab and its barrels;
    // null makes Explosive use its defaults.
    return engine::Prefab{"Explosive", [settings, types, look](engine::GameObject& root) {
                              BuildBarrel(root, settings, types, *look);
                          }};
}
