/*
 * Matches a zombie's walk animation to the ground it really covers and gives it jointed limbs only
 * while they are worth having. Each Step measures the distance moved, smooths it into a pace
 * relative to chaseSpeed, and advances the walk. It then attaches or detaches the limb rig by
 * whether the nearest detail level shows. Rigs come from a pool in the scene's ZombieGaits
 * service, where the gait is also registered while enabled. Start has to run before Step does any
 * work.
 */
#include "game/Damageable/Enemies/ZombieGait.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LodGroup.h"
#include "engine/render/LodGroupView.h"
#include "engine/render/MeshRenderer.h"
#include "game/Damageable/Enemies/EnemyAnimationManager.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"
#include "game/Damageable/Enemies/ZombieGaits.h"
#include "game/Damageable/Enemies/ZombieRig.h"

namespace {
// Per second: how fast the measured pace catches up, so one jerky navigation step does not stutter.
constexpr float kSmoothing = 8.0f;

// One hint per 64-byte step: 200 bytes give hints at offsets 0, 64, 128 and 192.
void PrefetchLines(const void* at, size_t bytes) {
    const char* p = static_cast<const char*>(at);
    for (size_t line = 0; line < bytes; line += 64) __builtin_prefetch(p + line);
}
}  // namespace

void ZombieGait::Start() {
    if (auto* lod = gameObject().GetComponent<engine::LodGroup>()) _lod = engine::Ref<engine::LodGroup>(*lod);
    if (auto* body = gameObject().GetComponent<engine::MeshRenderer>())
        _body = engine::Ref<engine::MeshRenderer>(*body);
    if (auto* values = gameObject().GetComponentInParent<EnemyAnimator>())
        _values = engine::Ref<EnemyAnimator>(*values);
    // Position and time are seeded here so that the first Step measures from this spot, not from a
    // zero position and clock.
    _last = transform().position();
    _lastStep = engine::Time::timeAsDouble();
    _started = true;
}

void ZombieGait::OnEnable() {
    gameObject().scene().Service<ZombieGaits>().Add(*this);
}

void ZombieGait::OnDisable() {
    gameObject().scene().Service<ZombieGaits>().Remove(_slot);
}

// The stages build on each other: Own fetches this object, whose references Parts follows, and
// Animation goes through the animator that Parts fetched. They are hints only and change no state.
void ZombieGait::Prefetch(Fetch what) const {
    switch (what) {
        case Fetch::Own:
            PrefetchLines(this, sizeof(*this));
            break;
        case Fetch::Parts:
            PrefetchLines(&transform(), sizeof(engine::Transform));
            if (const engine::LodGroup* lod = _lod.Get()) PrefetchLines(lod, sizeof(*lod));
            if (const engine::Animator* animator = _animator.Get())
                PrefetchLines(animator, sizeof(*animator));
            break;
        case Fetch::Animation:
            if (const engine::Animator* animator = _animator.Get()) animator->Prefetch();
            break;
    }
}

// The pace is distance over chaseSpeed times dt, held between kMinPace and kMaxPace: at speed 4
// and dt 0.02 the reach is 0.08, so a move of 0.04 is a pace of 0.5 if the limits allow it.
// Without a chase speed it is 1, clamped alike. dt must be above 0, which Step checks.
float ZombieGait::TargetPace(float movedSquared, float dt) const {
    if (chaseSpeed <= 0.0f) return std::clamp(1.0f, kMinPace, kMaxPace);
    // Most of a horde stands pressed at the car or runs flat out: the clamp settles them without a root.
    const float reach = chaseSpeed * dt;
    // Comparing squares lets both limits be decided before the square root is needed.
    if (movedSquared <= kMinPace * kMinPace * reach * reach) return kMinPace;
    if (movedSquared >= kMaxPace * kMaxPace * reach * reach) return kMaxPace;
    return std::sqrt(movedSquared) / reach;
}

// A zombie without an EnemyAnimator counts as not dead.
bool ZombieGait::IsDead() const {
    const EnemyAnimator* values = _values.Get();
    return values && values->GetBool("Dead");
}

bool ZombieGait::Step(double now, const engine::LodGroupView* view) {
    // OnEnable may register the gait before Start has filled its references; until then it reports
    // itself as shown.
    if (!_started) return true;
    const float dt = static_cast<float>(now - _lastStep);
    _lastStep = now;
    // One world matrix for the ground covered and the view test alike.
    const engine::Mat4& world = transform().localToWorldMatrix();
    if (dt > 0.0f) {
        const engine::Vec3 at(world[3]);
        // Height is left out, so a drop or a step up does not count as walking.
        const engine::Vec2 moved(at.x - _last.x, at.z - _last.z);
        _last = at;
        // At dt 0.02 this closes 0.16 of the gap, so a pace of 1 heading for 0.5 becomes 0.92.
        // From 0.125 s up it closes the whole gap, and the cap prevents overshoot.
        _pace += (TargetPace(glm::dot(moved, moved), dt) - _pace) * std::min(1.0f, kSmoothing * dt);
        // Counted without limbs too, so that AttachRig can start the walk at the right phase.
        if (rig && rig->walkCycle > 0.0f) _cycles += static_cast<double>(dt * _pace / rig->walkCycle);
    }
    const engine::LodGroup* lod = _lod.Get();
    // Level 0 is the near one, which carries the limbs. Without a view or a LodGroup the zombie
    // counts as shown.
    const bool shows = !view || !lod || view->LevelAt(*lod, world, kPoseMargin) == 0;
    _unseen = shows ? 0.0f : _unseen + std::max(dt, 0.0f);
    bool fresh = false;
    // Limbs come as soon as the near level shows but go only after kRigKeepSeconds unseen, so a
    // zombie at the edge of view does not swap back and forth. A dead one keeps whatever body it
    // has.
    if (rig && !_rig) {
        if ((shows || rig->always) && !IsDead()) {
            AttachRig();
            fresh = true;
        }
    } else if (rig && !rig->always && !shows && _unseen >= kRigKeepSeconds && !IsDead()) {
        DetachRig();
    }
    engine::Animator* animator = _animator.Get();
    if (!animator) return shows;
    animator->SetFloat(_walkSpeed, _pace);
    // An unseen rig skips its pose but still advances below, so its walk keeps time.
    animator->SetPoseCulled(!shows);
    // New limbs are already where their walk stands: nothing more to step this frame.
    animator->Advance(fresh ? 0.0f : dt);
    return shows;
}

// Takes a pooled rig if there is one, otherwise builds it, then points the renderer and the
// EnemyAnimator at it. Needs `rig` set and no limbs attached, as Step ensures.
void ZombieGait::AttachRig() {
    engine::GameObject* kept = gameObject().scene().Service<ZombieGaits>().rigs().Take(*rig);
    if (kept) {
        kept->transform().SetParent(&transform(), false);
        kept->SetActive(true);
    }
    engine::GameObject& node = kept ? *kept : zombie_rig::BuildRig(gameObject(), *rig);
    engine::Animator* animator = node.GetComponent<engine::Animator>();
    if (kept) {
        // What the last zombie left in it: the bite's weight, where its walk stood and how it posed.
        animator->SetLayerWeight(EnemyAnimationManager::kAttackLayer, 0.0f);
        animator->Play(zombie_rig::kIdleState, 0, 0.0f);
        if (animator->partPose()) animator->partPose()->Reset();
    }
    _rig = engine::Ref<engine::GameObject>(node);
    _animator = engine::Ref<engine::Animator>(*animator);
    // The index is looked up once here, so Step can set the speed every frame without a search by
    // name.
    _walkSpeed = animator->GetParameterIndex(zombie_rig::kWalkSpeed);
    // The near level becomes the jointed body, posed by the limbs' animator.
    if (engine::MeshRenderer* body = _body.Get()) {
        body->mesh = rig->jointed;
        body->pose = animator->partPose();
    }
    EnemyAnimator* values = _values.Get();
    if (values) values->SetModel(animator);
    if (values && values->GetBool("Moving")) {
        // The whole cycles are dropped: 12.25 cycles start the walk a quarter of the way in.
        const double phase = _cycles - std::floor(_cycles);
        animator->Play(zombie_rig::kWalkState, 0, static_cast<float>(phase));
    }
}

// The EnemyAnimator and the renderer let go of the limbs before the node returns to the pool,
// since another zombie may take it next.
void ZombieGait::DetachRig() {
    if (EnemyAnimator* values = _values.Get()) values->SetModel(nullptr);
    if (engine::MeshRenderer* body = _body.Get()) {
        body->mesh = rig->still;
        body->pose = nullptr;
    }
    if (engine::GameObject* node = _rig.Get())
        gameObject().scene().Service<ZombieGaits>().rigs().Give(*rig, *node);
    // Clearing the references is what lets Step attach limbs again and makes it stop before the
    // animator calls.
    _rig = {};
    _animator = {};
    _walkSpeed = -1;
}
