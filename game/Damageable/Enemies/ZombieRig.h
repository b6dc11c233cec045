#pragma once
// A zombie's body as jointed limbs: hips carrying the torso and head, two arms from the shoulders, two
// legs from the hips, each a child node with its own shared mesh (one draw per limb mesh for a whole
// crowd), driven by an engine::Animator whose controller turns the zombie's animator values into a gait
// per kind, a lunge on each bite and a fall at death. Looks only: no collider, no gameplay number.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

class EnemyAssets;
struct EnemyKind;

namespace zombie_rig {

/// Child names below the model node ("Graphics") that the clips animate.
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

/// Fills `assets.buildLook`. With `animated`, the limbs of each copy under its "Graphics" node, an
/// engine::Animator there (the gait blended by "WalkAnimation" and paced by "WalkSpeed", "Moving"
/// between idle and walk, "Dead" into the fall; layer 1 the bite) and its ZombieGait; meshes and
/// controllers are built once per kind. Without it, one still mesh per kind, for runs nobody watches.
void InstallZombieLook(EnemyAssets& assets, bool animated);

/// The bar over a zombie's head on `bar` (its "HealthBar" node): a red fill on a dark back, sized to
/// the kind, turned to the camera; EnemyHealthUI shows it and sets its fill.
void BuildHealthBar(engine::GameObject& bar, const EnemyKind& kind);

}  // namespace zombie_rig
