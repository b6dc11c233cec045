#pragma once
// A zombie's body as jointed limbs: hips carrying the torso and head, two arms from the shoulders, two
// legs from the hips, each a part of one shared jointed mesh (one instance per zombie and one draw for a
// whole crowd of a kind) posed from an engine::PartPose, plain numbers per limb rather than a node each.
// An engine::Animator writes that pose: its controller turns the zombie's animator values into a gait per
// kind, a lunge on each bite and a fall at death. Looks only: no collider, no gameplay number.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PartPose.h"
#include "engine/core/GameObject.h"
#include "game/ChapterData/LevelLook.h"

namespace engine {
class MeshRenderer;
}

class EnemyAssets;
struct EnemyKind;

namespace zombie_rig {

/// The node below the model ("Graphics") that carries the limbs' Animator (and their pose) while they
/// exist.
inline constexpr const char* kRigNode = "Rig";
/// The parts' paths, as the clips name them.
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kLeftArm = "Hips/LeftArm";
inline constexpr const char* kRightArm = "Hips/RightArm";
inline constexpr const char* kLeftLeg = "LeftLeg";
inline constexpr const char* kRightLeg = "RightLeg";

/// The base layer's states and the parameters the zombie components write.
inline constexpr const char* kIdleState = "Idle";
inline constexpr const char* kWalkState = "Walk";
inline constexpr const char* kDeathState = "Death";
/// Stride pace: the model's ground speed over the kind's chase speed (the walk clips' own pace).
inline constexpr const char* kWalkSpeed = "WalkSpeed";

/// The gait family a kind walks with: `kind.shape` for ordinary zombies, "boss" for a boss.
std::string GaitName(const EnemyKind& kind);

/// What every copy of one kind shares for its moving body, built once: the limb meshes and the jointed
/// mesh made of them (parts in kPartPaths order) with the layout of its pose, the still near mesh the
/// jointed one stands in for, the controller and the walk's cycle (seconds for two steps at the chase
/// speed).
struct RigKind {
    ZombieLimbs limbs;
    std::shared_ptr<engine::Mesh> jointed;
    std::shared_ptr<const engine::PartLayout> layout;
    std::shared_ptr<engine::Mesh> still;
    engine::AnimatorControllerPtr controller;
    float walkCycle = 1.2f;
    /// The body is kept from the first frame to the last, seen or not: a boss's fall is its limbs' own.
    bool always = false;
};

/// The paths of the jointed mesh's parts, by part index.
inline constexpr const char* kPartPaths[] = {kHips, kLeftArm, kRightArm, kLeftLeg, kRightLeg};

/// Builds the limbs of `kind` as a new kRigNode child of `graphics` holding their Animator (stepped by
/// its owner, ZombieGait), which writes the limbs' pose (Animator::partPose) for the zombie's renderer.
engine::GameObject& BuildRig(engine::GameObject& graphics, const RigKind& kind);

/// Fills `assets.buildLook`. With `animated`, each copy's "Graphics" node gets its renderer of three
/// levels and a ZombieGait that builds the limbs (BuildRig) while they show and lets them go when out of
/// sight; the
/// limbs' engine::Animator blends the gait by "WalkAnimation", paces it by "WalkSpeed", switches
/// "Moving" between idle and walk and "Dead" into the fall; layer 1 is the bite. Meshes and
/// controllers are built once per kind. Without it, one still mesh per kind, for runs nobody watches.
void InstallZombieLook(EnemyAssets& assets, bool animated);

/// The bar over a zombie's head on `bar` (its "HealthBar" node): a red fill on a dark back, sized to
/// the kind, turned to the camera; EnemyHealthUI shows it and sets its fill.
void BuildHealthBar(engine::GameObject& bar, const EnemyKind& kind);

}  // namespace zombie_rig
