#include "game/Damageable/Enemies/ZombieRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/Buildings/WorldFillBar.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/ZombieGait.h"
#include "game/Damageable/Enemies/ZombieLook.h"

namespace zombie_rig {

namespace {

using engine::Vec3;
using engine::Vec4;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// How one family of zombies walks. Angles in degrees; positive pitch swings a leg's foot back, lowers
// an arm and tips the torso forward.
struct Gait {
    float cycle = 1.2f;  // seconds for two steps at the kind's chase speed
    float stride = 24.0f;
    float limp = 0.0f;  // how much shorter the right leg's stride is (0..1)
    float armPitch = 8.0f;
    float armSwing = 6.0f;
    float armSpread = 6.0f;
    float lean = 6.0f;
    float roll = 6.0f;
    float bob = 0.05f;  // metres the hips dip at each footfall
    bool crawls = false;
};

Gait GaitFor(const std::string& name) {
    Gait g;
    if (name == "runner") {
        g.cycle = 0.75f, g.stride = 40.0f, g.armPitch = 20.0f, g.armSwing = 14.0f, g.armSpread = 10.0f;
        g.lean = 20.0f, g.roll = 5.0f, g.bob = 0.08f;
    } else if (name == "brute") {
        g.cycle = 1.4f, g.stride = 20.0f, g.armPitch = 30.0f, g.armSwing = 10.0f, g.armSpread = 14.0f;
        g.lean = 10.0f, g.roll = 10.0f, g.bob = 0.07f;
    } else if (name == "boss") {
        // A slow, heavy stomp that rocks the whole body; the arms swing low and wide.
        g.cycle = 1.7f, g.stride = 18.0f, g.armPitch = 40.0f, g.armSwing = 20.0f, g.armSpread = 20.0f;
        g.lean = 4.0f, g.roll = 12.0f, g.bob = 0.12f;
    } else if (name == "crawler") {
        g.cycle = 1.2f, g.stride = 12.0f, g.armPitch = 0.0f, g.armSwing = 30.0f, g.armSpread = 12.0f;
        g.lean = 0.0f, g.roll = 6.0f, g.bob = 0.03f, g.crawls = true;
    }
    return g;
}

// The walk styles a mover picks ("WalkAnimation"): 0 the plain shamble, 0.5 a limp, 1 a lurch, 1.5 a
// stumbling run. Each is the family's gait bent one way.
Gait Styled(Gait g, float style) {
    if (style == 0.5f) {
        g.limp = 0.6f, g.roll *= 1.6f;
    } else if (style == 1.0f) {
        g.stride *= 1.3f, g.lean += 8.0f, g.armSwing *= 1.5f;
    } else if (style == 1.5f) {
        g.stride *= 1.6f, g.lean += 16.0f, g.bob *= 1.5f;
    }
    return g;
}

// offset + amplitude * sin(2 pi * harmonic * t / cycle + phase): every limb of a gait is one of these.
std::function<Vec4(float)> Wave(Vec3 offset, Vec3 amplitude, float cycle, float harmonic = 1.0f,
                                float phase = 0.0f) {
    return [=](float t) {
        return Vec4(offset + amplitude * std::sin(kTau * harmonic * t / cycle + phase), 0.0f);
    };
}

engine::AnimationTrack Euler(const char* path, std::function<Vec4(float)> sample) {
    return {path, engine::TrackTarget::LocalEulerAngles, {}, std::move(sample), false};
}

engine::AnimationTrack Lift(const char* path, std::function<Vec4(float)> sample) {
    return {path, engine::TrackTarget::LocalPosition, {}, std::move(sample), true};
}

engine::AnimationClipPtr WalkClip(const Gait& g, const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = g.cycle;
    clip->wrapMode = engine::WrapMode::Loop;
    const float c = g.cycle;
    if (g.crawls) {
        // Arms reach in turn and the body rolls towards the pulling one; the legs drag, twitching.
        clip->Add(Euler(kLeftArm, Wave({g.armPitch, -g.armSpread, 0.0f}, {g.armSwing, 0.0f, 0.0f}, c)));
        clip->Add(Euler(kRightArm, Wave({g.armPitch, g.armSpread, 0.0f}, {-g.armSwing, 0.0f, 0.0f}, c)));
        clip->Add(Euler(kHips, Wave(Vec3(0.0f), {0.0f, g.roll * 0.5f, g.roll}, c)));
        clip->Add(Euler(kLeftLeg, Wave({90.0f, 0.0f, 0.0f}, {0.0f, g.stride, 0.0f}, c)));
        clip->Add(Euler(kRightLeg, Wave({90.0f, 0.0f, 0.0f}, {0.0f, g.stride, 0.0f}, c, 1.0f, 1.3f)));
        return clip;
    }
    clip->Add(Euler(kLeftLeg, Wave(Vec3(0.0f), {g.stride, 0.0f, 0.0f}, c)));
    clip->Add(Euler(kRightLeg, Wave(Vec3(0.0f), {-g.stride * (1.0f - g.limp), 0.0f, 0.0f}, c)));
    clip->Add(Euler(kHips, Wave({g.lean, 0.0f, 0.0f}, {0.0f, g.roll * 0.4f, g.roll}, c)));
    // The hips dip at each footfall: twice per cycle.
    clip->Add(Lift(kHips, [bob = g.bob, c](float t) {
        return Vec4(0.0f, -bob * std::fabs(std::sin(kTau * t / c)), 0.0f, 0.0f);
    }));
    // Arms held out towards the prey, jolted by each step.
    clip->Add(Euler(kLeftArm, Wave({g.armPitch, -g.armSpread, 0.0f}, {g.armSwing, 0.0f, 0.0f}, c, 2.0f)));
    clip->Add(Euler(kRightArm,
                    Wave({g.armPitch, g.armSpread, 0.0f}, {g.armSwing, 0.0f, 0.0f}, c, 2.0f, kTau * 0.3f)));
    return clip;
}

engine::AnimationClipPtr IdleClip(const Gait& g) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = kIdleState;
    clip->length = 2.4f;
    clip->wrapMode = engine::WrapMode::Loop;
    const float c = clip->length;
    const float legs = g.crawls ? 90.0f : 0.0f;
    clip->Add(Euler(kHips, Wave({g.lean * 0.5f, 0.0f, 0.0f}, {1.5f, 0.0f, 3.0f}, c)));
    clip->Add(Euler(kLeftArm, Wave({g.armPitch + 6.0f, -g.armSpread, 0.0f}, {4.0f, 0.0f, 0.0f}, c)));
    clip->Add(
        Euler(kRightArm, Wave({g.armPitch + 6.0f, g.armSpread, 0.0f}, {4.0f, 0.0f, 0.0f}, c, 1.0f, 1.0f)));
    clip->Add(Euler(kLeftLeg, Wave({legs, 0.0f, 0.0f}, Vec3(0.0f), c)));
    clip->Add(Euler(kRightLeg, Wave({legs, 0.0f, 0.0f}, Vec3(0.0f), c)));
    return clip;
}

// The bite: the body lunges forward and the arms claw; layer 1's weight (1 at each bite, resting at
// half between bites) decides how far.
engine::AnimationClipPtr BiteClip(const Gait& g) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Bite";
    clip->length = 0.45f;
    clip->wrapMode = engine::WrapMode::Loop;
    const float c = clip->length;
    clip->Add(Euler(kHips, Wave({g.lean + 22.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, c)));
    clip->Add(Lift(kHips, Wave({0.0f, 0.0f, 0.25f}, {0.0f, 0.0f, 0.1f}, c)));
    clip->Add(Euler(kLeftArm, Wave({g.armPitch - 25.0f, g.armSpread * 0.5f, 0.0f}, {15.0f, 0.0f, 0.0f}, c)));
    clip->Add(
        Euler(kRightArm, Wave({g.armPitch - 25.0f, -g.armSpread * 0.5f, 0.0f}, {-15.0f, 0.0f, 0.0f}, c)));
    return clip;
}

engine::Keyframe Key(float time, Vec3 value, engine::Ease ease = engine::Ease::OutQuad) {
    return {time, Vec4(value, 0.0f), ease};
}

// At death the arms fly up and the legs splay. An ordinary zombie's whole model tips over on its own
// (ZombieDeath); a boss keeps its model upright, so its clip folds the body down onto its back.
engine::AnimationClipPtr DeathClip(const Gait& g, const ZombieLimbs& limbs, bool collapses) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = kDeathState;
    clip->length = collapses ? 1.1f : 0.5f;
    clip->wrapMode = engine::WrapMode::Once;
    const float end = clip->length;
    const float legs = g.crawls ? 90.0f : 0.0f;
    const float back = collapses ? -82.0f : -10.0f;
    clip->Add(Euler(kHips, engine::Keys({Key(0.0f, {g.lean, 0.0f, 0.0f}), Key(end, {back, 0.0f, 0.0f})})));
    clip->Add(Euler(kLeftArm, engine::Keys({Key(0.0f, {g.armPitch, -g.armSpread, 0.0f}),
                                            Key(end, {-150.0f, -35.0f, 0.0f})})));
    clip->Add(Euler(kRightArm, engine::Keys({Key(0.0f, {g.armPitch, g.armSpread, 0.0f}),
                                             Key(end, {-150.0f, 35.0f, 0.0f})})));
    const float legFold = collapses ? -80.0f : legs;
    clip->Add(
        Euler(kLeftLeg, engine::Keys({Key(0.0f, {legs, 0.0f, 0.0f}), Key(end, {legFold, 0.0f, -12.0f})})));
    clip->Add(
        Euler(kRightLeg, engine::Keys({Key(0.0f, {legs, 0.0f, 0.0f}), Key(end, {legFold, 0.0f, 12.0f})})));
    if (collapses) {
        // Down to the ground: the hips sink to a body's thickness above it, the legs with them.
        const float ground = limbs.hips.y * 0.3f;
        clip->Add({kHips,
                   engine::TrackTarget::LocalPosition,
                   {},
                   engine::Keys({Key(0.0f, limbs.hips, engine::Ease::InQuad),
                                 Key(end, {limbs.hips.x, ground, limbs.hips.z})})});
        for (const auto& [path, hip] :
             {std::pair{kLeftLeg, limbs.leftHip}, std::pair{kRightLeg, limbs.rightHip}}) {
            clip->Add(
                {path,
                 engine::TrackTarget::LocalPosition,
                 {},
                 engine::Keys({Key(0.0f, hip, engine::Ease::InQuad), Key(end, {hip.x, ground, hip.z})})});
        }
    }
    return clip;
}

engine::AnimatorControllerPtr BuildController(const EnemyKind& kind, const ZombieLimbs& limbs) {
    using engine::AnimatorCondition;
    const std::string gaitName = GaitName(kind);
    const Gait gait = GaitFor(gaitName);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Zombie " + kind.data.name;
    controller->parameters = {
        engine::AnimatorParameter::Float("WalkAnimation"), engine::AnimatorParameter::Float(kWalkSpeed, 1.0f),
        engine::AnimatorParameter::Bool("Moving"), engine::AnimatorParameter::Bool("Dead"),
        engine::AnimatorParameter::Bool("Death")};

    engine::AnimatorLayerDefinition base;
    base.name = "Base";
    base.defaultWeight = 1.0f;
    base.defaultState = kIdleState;

    engine::AnimatorStateDefinition idle;
    idle.name = kIdleState;
    idle.clip = IdleClip(gait);
    idle.transitions.push_back({kWalkState, {AnimatorCondition::If("Moving")}, false, 1.0f, 0.2f});

    engine::AnimatorStateDefinition walk;
    walk.name = kWalkState;
    walk.speedParameter = kWalkSpeed;
    walk.blendParameter = "WalkAnimation";
    for (float style : {0.0f, 0.5f, 1.0f, 1.5f})
        walk.blendChildren.push_back({style, WalkClip(Styled(gait, style), gaitName + " walk")});
    walk.transitions.push_back({kIdleState, {AnimatorCondition::IfNot("Moving")}, false, 1.0f, 0.25f});

    engine::AnimatorStateDefinition death;
    death.name = kDeathState;
    death.clip = DeathClip(gait, limbs, kind.isBoss);

    base.states = {idle, walk, death};
    base.anyStateTransitions.push_back({kDeathState, {AnimatorCondition::If("Dead")}, false, 1.0f, 0.1f});

    engine::AnimatorLayerDefinition bite;
    bite.name = "Attack";
    engine::AnimatorStateDefinition biting;
    biting.name = "Bite";
    biting.clip = BiteClip(gait);
    bite.states = {biting};

    controller->layers = {base, bite};
    return controller;
}

// Limb meshes and controllers are built once per kind and shared by every copy (one draw per kind).
using KindLooks = std::unordered_map<const EnemyKind*, RigKind>;

// A leg's top end stands inside the torso whatever the stride: its cap is never seen, and from the
// camera above it would be one of the few faces every leg sends to be drawn.
std::shared_ptr<const engine::Mesh> WithoutTopCap(const engine::Mesh& leg) {
    const float top = leg.bounds().max.y;
    return leg.WithoutTriangles([&](const uint32_t* tri) {
        return std::all_of(tri, tri + 3, [&](uint32_t v) {
            return leg.normals[v].y > 0.9f && leg.positions[v].y > top - 1e-4f;
        });
    });
}

const RigKind& LookFor(KindLooks& looks, ZombieLooks& stills, const EnemyKind& kind) {
    RigKind& look = looks[&kind];
    if (!look.controller) {
        look.limbs = ZombieLimbMeshes(kind.shape, kind.bodyRadius, kind.bodyHeight, Vec4(kind.color, 1.0f));
        const ZombieLimbs& l = look.limbs;
        // A crawler's legs trail flat behind it, their tops in plain view.
        const bool hipsHideLegTops = kind.shape != "crawler";
        auto leg = [&](const std::shared_ptr<engine::Mesh>& m) -> std::shared_ptr<const engine::Mesh> {
            return hipsHideLegTops ? WithoutTopCap(*m) : m;
        };
        look.jointed =
            engine::Mesh::Jointed({l.body, l.leftArm, l.rightArm, leg(l.leftLeg), leg(l.rightLeg)});
        look.layout = std::make_shared<engine::PartLayout>(
            std::vector<engine::PartLayout::Part>{{kHips, l.hips},
                                                  {kLeftArm, l.leftShoulder},
                                                  {kRightArm, l.rightShoulder},
                                                  {kLeftLeg, l.leftHip},
                                                  {kRightLeg, l.rightHip}});
        look.still = stills.MeshesOf(kind)[0];
        look.controller = BuildController(kind, look.limbs);
        look.walkCycle = GaitFor(GaitName(kind)).cycle;
        look.always = kind.isBoss;
    }
    return look;
}

const std::shared_ptr<engine::Material>& ZombieMaterial() {
    // White: the tints are per vertex.
    static const std::shared_ptr<engine::Material> material = FlatMaterial("Zombie", Vec4(1.0f));
    return material;
}

}  // namespace

std::string GaitName(const EnemyKind& kind) {
    return kind.isBoss ? std::string("boss") : kind.shape;
}

engine::GameObject& BuildRig(engine::GameObject& graphics, const RigKind& kind) {
    engine::GameObject& rig = graphics.scene().CreateObject(kRigNode, &graphics.transform());
    auto& animator = rig.AddComponent<engine::Animator>(kind.controller);
    // The gait steps the animator in the pass over the whole horde, posing it only when seen.
    animator.updateMode = engine::AnimatorUpdateMode::ByOwner;
    animator.SetPartPose(std::make_shared<engine::PartPose>(kind.layout));
    return rig;
}

void BuildHealthBar(engine::GameObject& bar, const EnemyKind& kind) {
    // Unlit, so a bar reads the same in a dusk street as at noon.
    static const auto back = [] {
        auto m = std::make_shared<engine::Material>("ZombieBarBack", engine::Material::Shading::Unlit);
        m->SetColor(Vec4(0.08f, 0.08f, 0.1f, 1.0f));
        return m;
    }();
    static const auto fill = [] {
        auto m = std::make_shared<engine::Material>("ZombieBarFill", engine::Material::Shading::Unlit);
        m->SetColor(Vec4(0.95f, 0.2f, 0.18f, 1.0f));
        return m;
    }();
    const float width = std::clamp(kind.bodyRadius * 2.2f, 0.7f, 2.4f);
    AddWorldFillBar(bar, width, kind.isBoss ? 0.22f : 0.12f, back, fill);
}

void InstallZombieLook(EnemyAssets& assets, bool animated) {
    assets.animatedLook = animated;
    if (animated) {
        // The assets own the closure and their kinds, so the kinds' addresses stay valid keys.
        auto looks = std::make_shared<KindLooks>();
        auto far = std::make_shared<ZombieLooks>(ZombieMaterial());
        // Built now rather than with a kind's first zombie: the first spawn of a wave does not stall on
        // meshes, and what a horde holds is its zombies alone. A kind added later is built on first use.
        for (const auto& kind : assets.kinds) LookFor(*looks, *far, *kind);
        assets.buildLook = [looks, far](engine::GameObject& graphics, const EnemyKind& kind) {
            // Still levels only: the limbs, their near level, come with the first look from close by.
            far->Build(graphics, kind, /*moving=*/true);
            auto& gait = graphics.AddComponent<ZombieGait>();
            gait.chaseSpeed = kind.speed;
            gait.rig = &LookFor(*looks, *far, kind);
        };
        return;
    }
    auto meshes = std::make_shared<std::unordered_map<const EnemyKind*, std::shared_ptr<engine::Mesh>>>();
    auto meshOf = [meshes](const EnemyKind& kind) -> const std::shared_ptr<engine::Mesh>& {
        auto& mesh = (*meshes)[&kind];
        if (!mesh) mesh = ZombieMesh(kind.shape, kind.bodyRadius, kind.bodyHeight, Vec4(kind.color, 1.0f));
        return mesh;
    };
    for (const auto& kind : assets.kinds) meshOf(*kind);
    assets.buildLook = [meshOf](engine::GameObject& graphics, const EnemyKind& kind) {
        graphics.AddComponent<engine::MeshRenderer>(meshOf(kind), ZombieMaterial());
    };
}

}  // namespace zombie_rig
