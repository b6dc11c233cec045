/*
 * Builds the hostage objects in code: cage, survivor and gun meshes, the two prefab templates, and
 * the hooks that put them into a level. Each template makes its meshes and materials once and
 * shares them among its copies, while a lambda assembles the objects and wires the components for
 * a copy. InstallHostageContent fills in the riders' prefabs and registers the spawner builder;
 * InstallHostageStandPoints adds the places on the car that freed survivors ride at. The templates
 * refer to the settings in HostageAssets instead of copying them, so those assets must stay alive
 * and in place while the templates are used.
 */
#include "game/Hostages/HostagePrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/Buildings/WorldFillBar.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Explosives/ExplosiveTemplate.h"
#include "game/Hostages/Hostage.h"
#include "game/Hostages/HostageAnimator.h"
#include "game/Hostages/HostageAssets.h"
#include "game/Hostages/HostageAttacker.h"
#include "game/Hostages/HostageHolder.h"
#include "game/Hostages/HostageHolderUI.h"
#include "game/Hostages/HostageMover.h"
#include "game/Hostages/HostageSpawner.h"
#include "game/Hostages/HostageStandPoints.h"
#include "game/Hostages/HostageTargetFinder.h"
#include "game/Stations/Station.h"
#include "game/Tools/LookAtCamera.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/WaveManager/WaveSeams.h"
#include "game/Weapons/Projectiles/BulletPrefab.h"

namespace {
constexpr float kBarWidth = 2.6f;
constexpr float kBarHeight = 0.3f;
constexpr float kPopSeconds = 0.25f;
constexpr float kBubbleSize = 0.9f;

engine::Mat4 At(engine::Vec3 position) {
    return glm::translate(engine::Mat4(1.0f), position);
}

std::shared_ptr<engine::Material> White() {
    // The static is created on the first call and shared by the cage, body and gun renderers;
    // their colours come from the mesh parts.
    static auto material = FlatMaterial("Hostage", engine::Vec4(1.0f));
    return material;
}

// A barred cage on a plinth: corner posts, bars on every side, a roof.
std::shared_ptr<engine::Mesh> CageMesh(engine::Vec3 size, engine::Vec4 color) {
    std::vector<engine::Mesh::Part> parts;
    // Plinth and roof take 60% of the bar colour: (1.0, 0.5, 0.2) becomes (0.6, 0.3, 0.12). Alpha
    // is set to 1 whatever the input has.
    const engine::Vec4 dark(color.x * 0.6f, color.y * 0.6f, color.z * 0.6f, 1.0f);
    // Box parts are placed by their centre, so a plinth 0.2 high sits at 0.1 to rest on the
    // ground.
    parts.push_back({engine::Mesh::Box({size.x + 0.3f, 0.2f, size.z + 0.3f}), At({0.0f, 0.1f, 0.0f}), dark});
    parts.push_back(
        {engine::Mesh::Box({size.x + 0.2f, 0.15f, size.z + 0.2f}), At({0.0f, size.y, 0.0f}), dark});
    const auto bar = engine::Mesh::Cylinder(0.05f, size.y, 6);
    const int perSide = 5;
    for (int side = 0; side < 4; ++side) {
        // The inclusive bound gives six bars for five gaps, with f running -0.5, -0.3, -0.1, 0.1,
        // 0.3, 0.5. For a width of 2 they stand at x = -1, -0.6, -0.2, 0.2, 0.6 and 1, so the end
        // bars form the corners and neighbouring sides both place one there.
        for (int i = 0; i <= perSide; ++i) {
            const float f = -0.5f + static_cast<float>(i) / perSide;
            // Sides 0 and 1 run along X at the back and front; sides 2 and 3 run along Z at the
            // left and right.
            const engine::Vec3 p =
                side < 2 ? engine::Vec3(f * size.x, 0.5f * size.y, (side == 0 ? -0.5f : 0.5f) * size.z)
                         : engine::Vec3((side == 2 ? -0.5f : 0.5f) * size.x, 0.5f * size.y, f * size.z);
            parts.push_back({bar, At(p), color});
        }
    }
    return engine::Mesh::Combine(parts);
}

// A survivor standing on the origin, facing +Z: legs, torso, arms, head, cap.
std::shared_ptr<engine::Mesh> SurvivorMesh(const HostageLook& look) {
    // All sizes and offsets are fractions of the height, so the parts keep touching at any scale.
    // For h = 2 the legs span 0 to 0.9 and the torso 0.9 to 1.62; the head's sphere starts
    // slightly below the torso's top, and the cap ends at 2.15, a little over the nominal height.
    const float h = look.height;
    std::vector<engine::Mesh::Part> parts;
    const auto leg = engine::Mesh::Box({0.16f * h, 0.45f * h, 0.18f * h});
    parts.push_back({leg, At({-0.1f * h, 0.225f * h, 0.0f}), look.pants});
    parts.push_back({leg, At({0.1f * h, 0.225f * h, 0.0f}), look.pants});
    parts.push_back(
        {engine::Mesh::Box({0.42f * h, 0.36f * h, 0.24f * h}), At({0.0f, 0.63f * h, 0.0f}), look.shirt});
    const auto arm = engine::Mesh::Box({0.11f * h, 0.34f * h, 0.13f * h});
    parts.push_back({arm, At({-0.27f * h, 0.62f * h, 0.0f}), look.shirt});
    parts.push_back({arm, At({0.27f * h, 0.62f * h, 0.0f}), look.shirt});
    parts.push_back({engine::Mesh::Sphere(0.14f * h, 10, 6), At({0.0f, 0.93f * h, 0.0f}), look.skin});
    parts.push_back(
        {engine::Mesh::Box({0.3f * h, 0.07f * h, 0.3f * h}), At({0.0f, 1.04f * h, 0.02f * h}), look.hat});
    return engine::Mesh::Combine(parts);
}

std::shared_ptr<engine::Mesh> GunMesh(float h) {
    // The box is shifted forward so the grip is near the origin: it spans -0.05h to 0.45h along Z,
    // which puts the AttackPoint at 0.5h just beyond the barrel.
    return engine::Mesh::Combine({{engine::Mesh::Box({0.08f * h, 0.1f * h, 0.5f * h}),
                                   At({0.0f, 0.0f, 0.2f * h}), engine::Vec4(0.12f, 0.12f, 0.14f, 1.0f)}});
}

// "HelpPopUp" grows the object from nothing; "HelpPopDown" shrinks it away.
engine::Animation& AddPopClips(engine::GameObject& object) {
    namespace tw = engine::tween;
    auto& anim = object.AddComponent<engine::Animation>();
    // The clips wait for HostageHolderUI to play them by name, so the names here must be the
    // constants it uses.
    anim.playAutomatically = false;
    anim.AddClip(tw::Clip(
        HostageHolderUI::kPopUp, kPopSeconds, engine::WrapMode::Once,
        {tw::ScaleTrack(kPopSeconds, engine::Vec3(0.0f), engine::Vec3(1.0f), engine::Ease::OutBack)}));
    anim.AddClip(tw::Clip(
        HostageHolderUI::kPopDown, kPopSeconds, engine::WrapMode::Once,
        {tw::ScaleTrack(kPopSeconds, engine::Vec3(1.0f), engine::Vec3(0.0f), engine::Ease::InQuad)}));
    return anim;
}

// What every copy of a holder template shows, made once with the template (at load) rather than with each
// copy while the run goes on.
struct HolderLook {
    // Held through a shared_ptr that the template's lambda captures, so these stay alive as long
    // as a copy of the lambda does.
    std::shared_ptr<engine::Mesh> cage, barBack, barFill;
    std::shared_ptr<engine::Material> barBackMaterial, barFillMaterial;
};

// What every copy of a hostage template shows, likewise.
struct SurvivorLook {
    std::shared_ptr<engine::Mesh> body, gun;
    engine::Prefab projectile;
};
}  // namespace

engine::Prefab MakeHostageHolderPrefab(const HostageHolderSettings& settings, QDataCollector* rescued) {
    // Built before the lambda, so instantiating a holder creates objects and components but no new
    // mesh or material.
    auto look = std::make_shared<const HolderLook>(HolderLook{
        CageMesh(settings.cageSize, settings.cageColor),
        engine::Mesh::Box({kBarWidth + 0.12f, kBarHeight + 0.12f, 0.04f}),
        engine::Mesh::Box({kBarWidth, kBarHeight, 0.04f}),
        GlowMaterial("RescueBarBack", engine::Vec4(0.08f, 0.08f, 0.1f, 0.85f)),
        GlowMaterial("RescueBarFill", settings.barFill),
    });
    return engine::Prefab{
        kHostageHolderName, [&settings, rescued, look](engine::GameObject& root) {
            engine::Scene& scene = root.scene();
            root.SetTag(Station::kTag);
            // The box is centred on its own middle, so it is raised by half its height to stand on
            // the ground: a height of 3 gives a centre of 1.5 and a span of 0 to 3.
            root.AddComponent<engine::BoxCollider>(settings.stationSize)
                .SetCenter({0.0f, 0.5f * settings.stationSize.y, 0.0f});
            root.GetComponent<engine::BoxCollider>()->SetTrigger(true);

            engine::GameObject& cage = scene.CreateObject(kCageName, &root.transform());
            cage.AddComponent<engine::MeshRenderer>(look->cage, White());
            engine::GameObject& stand = scene.CreateObject("HostageStandPoint", &root.transform());
            // This is the top of the plinth, which is 0.2 high, so the survivor's feet rest on it.
            stand.transform().SetLocalPosition({0.0f, 0.2f, 0.0f});

            engine::GameObject& bubble = scene.CreateObject(kHelpBubbleName, &root.transform());
            bubble.transform().SetLocalPosition({0.0f, settings.cageSize.y + 0.9f, 0.0f});
            // Starts at zero scale so the bubble is unseen until its pop-up clip grows it. The bar
            // needs no such start because the holder deactivates it in Start.
            bubble.transform().SetLocalScale(engine::Vec3(0.0f));
            auto& help = bubble.AddComponent<engine::TextMesh>();
            help.text = settings.helpText;
            help.color = settings.helpColor;
            help.characterSize = kBubbleSize;
            auto& helpAnim = AddPopClips(bubble);

            engine::GameObject& bar = scene.CreateObject(kRescueBarName, &root.transform());
            bar.transform().SetLocalPosition({0.0f, settings.cageSize.y + 0.6f, 0.0f});
            bar.AddComponent<LookAtCamera>();
            bar.AddComponent<engine::MeshRenderer>(look->barBack, look->barBackMaterial);
            engine::GameObject& filler = scene.CreateObject("Fill", &bar.transform());
            // Both boxes are 0.04 thick, so moving the fill by 0.03 puts its face at -0.05 against
            // the backing's -0.02, and the two do not flicker over each other.
            filler.transform().SetLocalPosition({0.0f, 0.0f, -0.03f});
            filler.AddComponent<engine::MeshRenderer>(look->barFill, look->barFillMaterial);
            auto& fill = bar.AddComponent<WorldFillBar>();
            fill.filler = engine::Ref<engine::GameObject>(filler);
            fill.width = kBarWidth;
            // Comes after filler and width are assigned, so the empty state is set on a bar that
            // is fully wired.
            fill.SetFill(0.0f);
            auto& rescueAnim = AddPopClips(bar);

            auto& holder = root.AddComponent<HostageHolder>();
            holder.hostageStandPoint = engine::Ref<engine::GameObject>(stand);
            holder.inactiveOnRescue = {engine::Ref<engine::GameObject>(cage)};
            holder.rescueDuration = settings.rescueDuration;
            holder.progressSlider = engine::Ref<WorldFillBar>(fill);
            // The bar object carries the fill, the pop clips and the backing, so switching this
            // one object on or off shows or hides them together.
            holder.silderContent = engine::Ref<engine::GameObject>(bar);
            holder.dataCollector = rescued;

            auto& ui = root.AddComponent<HostageHolderUI>();
            // The UI takes its cue from the holder's OnRescueEvent through this reference; without
            // it the rescue bar would get no pop clips and the bubble would not be dismissed.
            ui.hostageHolder = engine::Ref<HostageHolder>(holder);
            ui.rescueAnim = engine::Ref<engine::Animation>(rescueAnim);
            ui.helpAnim = engine::Ref<engine::Animation>(helpAnim);
        }};
}

engine::Prefab MakeHostagePrefab(const HostageData& kind, const HostageLook& look, const RiderSettings& rider,
                                 const BulletLook& bullet) {
    // The bullet look is consumed here and not captured, so unlike kind, look and rider it need
    // not outlive this call.
    auto shown = std::make_shared<const SurvivorLook>(
        SurvivorLook{SurvivorMesh(look), GunMesh(look.height), MakeRaycastBulletPrefab(bullet)});
    return engine::Prefab{
        kind.hostageName, [&kind, &look, &rider, shown](engine::GameObject& root) {
            engine::Scene& scene = root.scene();
            const float h = look.height;
            // Added first because the finder, mover and attacker below all refer to it; they share
            // its IsAttacking flag and rescue event.
            auto& hostage = root.AddComponent<Hostage>();

            // The nesting separates the turns: the mover rotates Graphic, the animator is given
            // Model, and the attacker rotates Upper. Upper holds the gun, so aiming moves the gun
            // and its muzzle while the body mesh on Model keeps its own heading.
            engine::GameObject& graphic = scene.CreateObject("Graphic", &root.transform());
            engine::GameObject& model = scene.CreateObject("Model", &graphic.transform());
            model.AddComponent<engine::MeshRenderer>(shown->body, White());
            engine::GameObject& upper = scene.CreateObject("Upper", &model.transform());
            upper.transform().SetLocalPosition({0.0f, 0.62f * h, 0.0f});
            engine::GameObject& gun = scene.CreateObject("Gun", &upper.transform());
            gun.transform().SetLocalPosition({0.2f * h, 0.0f, 0.1f * h});
            gun.AddComponent<engine::MeshRenderer>(shown->gun, White());
            engine::GameObject& muzzle = scene.CreateObject("AttackPoint", &gun.transform());
            // At rest the offsets add up to (0.2h, 0.62h, 0.6h) from the root, so with h = 2 shots
            // start at (0.4, 1.24, 1.2).
            muzzle.transform().SetLocalPosition({0.0f, 0.0f, 0.5f * h});

            engine::GameObject& range = scene.CreateObject("Range", &root.transform());
            // The value is the full edge length of the box, not a radius: a range of 20 reaches 10
            // to each side. The fixed height of 4 covers 2 above and 2 below the root.
            range.AddComponent<engine::BoxCollider>(engine::Vec3(rider.range, 4.0f, rider.range))
                .SetTrigger(true);
            auto& trigger = range.AddComponent<SimpleTrigger>();

            auto& animator = root.AddComponent<HostageAnimator>();
            animator.model = engine::Ref<engine::GameObject>(model);

            auto& finder = root.AddComponent<HostageTargetFinder>();
            finder.trigger = engine::Ref<SimpleTrigger>(trigger);
            finder.hostage = engine::Ref<Hostage>(hostage);

            auto& mover = root.AddComponent<HostageMover>();
            mover.hostage = engine::Ref<Hostage>(hostage);
            mover.moveSpeed = rider.moveSpeed;
            // This speed eases the whole model in the mover; the attacker gets its own
            // attackTurnSpeed below for swinging the gun.
            mover.turnSpeed = rider.turnSpeed;
            mover.anim = engine::Ref<HostageAnimator>(animator);
            mover.grahpic = engine::Ref<engine::GameObject>(graphic);

            auto& attacker = root.AddComponent<HostageAttacker>();
            attacker.targetFinder = engine::Ref<HostageTargetFinder>(finder);
            attacker.hostage = engine::Ref<Hostage>(hostage);
            attacker.graphics = engine::Ref<engine::GameObject>(upper);
            attacker.dataHolder = &kind;
            attacker.attackPoint = engine::Ref<engine::GameObject>(muzzle);
            attacker.projectilePrefab = shown->projectile;
            attacker.attackSpeed = look.attackSpeed;
            attacker.damage = look.damage;
            attacker.turnSpeed = rider.attackTurnSpeed;
        }};
}

void InstallHostageContent(HostageAssets& assets, const ExplosiveSettings& explosive,
                           const DamageableTypeHolder* types, const BulletLook& bullet,
                           QDataCollector* rescued) {
    for (size_t i = 0; i < assets.kinds.size(); ++i) {
        // looks is matched to kinds by index, so it needs at least as many entries. The template
        // keeps a reference to looks[i], so the vector must not be resized or reallocated
        // afterwards.
        assets.kinds[i]->hostage = MakeHostagePrefab(*assets.kinds[i], assets.looks[i], assets.rider, bullet);
    }
    HostageAssets* shared = &assets;
    const engine::Prefab holder = MakeHostageHolderPrefab(assets.holderSettings, rescued);
    const engine::Prefab barrel = MakeExplosivePrefab(explosive, types);
    // Assigning replaces whatever builder was set before. The two prefabs are copied into the
    // lambda, whereas the assets are reached by pointer and must outlive the registered builder.
    LevelContentBuilders::Current().buildHostageSpawner =
        [shared, holder, barrel](engine::GameObject& object,
                                 const HostageSpawnerDefinition& definition) -> IHostageSpawner* {
        auto& spawner = object.AddComponent<HostageSpawner>();
        spawner.hostageHolder = holder;
        // Points at the live list, so the spawner draws from the kinds as they are when it asks.
        spawner.hostageDataHolder = &shared->holder;
        spawner.spawnPoints = definition.spawnPoints;
        // The spawner stands directly under its segment's root, which carries the curve.
        engine::Transform* segment = object.transform().parent();
        // Without a parent, or with one that has no PathCreator, the reference is left empty.
        spawner.path = engine::Ref<engine::PathCreator>(
            segment ? segment->gameObject().GetComponent<engine::PathCreator>() : nullptr);
        spawner.explosive = barrel;
        spawner.explosiveDistance = shared->holderSettings.explosiveDistance;
        return &spawner;
    };
}

// Must run before a survivor is freed: HostageMover looks the component up through its Instance,
// and without a stand point the survivor does not leave its place.
void InstallHostageStandPoints(engine::GameObject& car, const HostageAssets& assets) {
    engine::Scene& scene = car.scene();
    engine::GameObject& object = scene.CreateObject(kStandPointsName, &car.transform());
    auto& points = object.AddComponent<HostageStandPoints>();
    for (size_t i = 0; i < assets.standPoints.size(); ++i) {
        engine::GameObject& point =
            scene.CreateObject("StandPoint " + std::to_string(i), &object.transform());
        // The points hang below the car, so these positions are in the car's frame and move and
        // turn with it.
        point.transform().SetLocalPosition(assets.standPoints[i]);
        // List order follows the assets, and the second member starts empty. With no positions
        // configured the component still exists but has no points.
        points.standPoint.push_back({engine::Ref<engine::GameObject>(point), {}});
    }
}
