#pragma once
// Keeps a zombie's stride in step with the ground it covers: each frame the model's horizontal speed,
// smoothed, over the kind's chase speed becomes the Animator's "WalkSpeed". Measured from the model's
// own movement, so it holds for every mover (navigation agent, straight line, knock-back).
//
// It also owns the limbs. A horde is mostly far off, drawn as still blocks, so a zombie carries its
// limbs (zombie_rig::BuildRig: a node with their Animator, which writes the pose of five parts) only
// while the near level of its LodGroup shows to the scene's camera: its renderer's near mesh is then the
// jointed body, posed from the Animator's pose. Out of sight for kRigKeepSeconds it hands them to
// ZombieGaits' ZombieRigPool (the next zombie of its kind to come into view takes them) and the still
// near mesh stands in again. While they exist but do not show, the Animator's states and clocks run on
// unposed (stepped less often, by the game time gone). The walk's phase is kept without limbs too, so
// new limbs start mid-stride where the old ones would be. A living zombie's limbs come and go; a dead
// one keeps what it has (its fall plays on them) and a boss keeps its limbs from first to last.
// ZombieGaits steps every zombie's gait and animator in one pass; neither has a per-frame call of its
// own.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"

namespace engine {
class LodGroupView;
}  // namespace engine
namespace zombie_rig {
struct RigKind;
}

class ZombieGait : public engine::Component {
  public:
    /// Authored: the kind's chase speed, the pace of the walk clips.
    float chaseSpeed = 3.0f;
    /// Authored: the kind's moving body (a process-lifetime asset); without it the figure stays still.
    const zombie_rig::RigKind* rig = nullptr;
    /// The pace never drops below a shuffle nor climbs past a sprint.
    static constexpr float kMinPace = 0.3f;
    static constexpr float kMaxPace = 2.5f;
    /// The group is judged this much bigger than it is, so limbs are posed a little before they show.
    static constexpr float kPoseMargin = 1.15f;
    /// How long limbs out of sight are kept before they go: a glance away and back keeps them.
    static constexpr float kRigKeepSeconds = 2.0f;

    float pace() const { return _pace; }
    /// The limbs' node and their Animator while the zombie has limbs, else nullptr.
    engine::GameObject* rigNode() const { return _rig.Get(); }
    engine::Animator* animator() const { return _animator.Get(); }

    /// Steps the pace, the limbs' coming and going and the Animator by the game time gone since the
    /// last step (`now`, game seconds); `view` is the scene camera's (nullptr: everything shows).
    /// True while the limbs' level shows.
    bool Step(double now, const engine::LodGroupView* view);
    /// Asks for the memory a step reads, ahead of the step, in three rounds each reading what the one
    /// before brought in: the gait's own, its node's and its animator's, then what the animator holds.
    enum class Fetch { Own, Parts, Animation };
    void Prefetch(Fetch what) const;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ZombieGaits;  // keeps _slot

    void AttachRig();
    void DetachRig();
    bool IsDead() const;
    // The pace the ground covered in `dt` asks for (`movedSquared`: its squared length).
    float TargetPace(float movedSquared, float dt) const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _rig;
    engine::Ref<engine::LodGroup> _lod;
    engine::Ref<engine::MeshRenderer> _body;  // every level of the zombie's look
    engine::Ref<EnemyAnimator> _values;       // the zombie's own animation values, when it has them
    engine::Vec3 _last{0.0f};
    double _lastStep = 0.0;  // game time
    double _cycles = 0.0;    // of the walk, at the pace walked
    float _pace = 1.0f;
    float _unseen = 0.0f;  // game seconds since the limbs' level last showed
    int _walkSpeed = -1;   // the animator's "WalkSpeed"
    int _slot = -1;        // in ZombieGaits
    bool _started = false;
};
