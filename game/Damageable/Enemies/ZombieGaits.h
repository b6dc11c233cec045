#pragma once
// Every zombie's gait of a scene, stepped in one pass after the frame's movement is in (the crowd's
// positions are written back before it): the stride pace, whether the limbs show to the camera, and the
// zombie's Animator, so a horde costs one loop instead of two calls per zombie.
//
// Zombies whose limbs show are stepped every frame. The rest of a horde (behind the camera, or far
// enough to be drawn as still blocks) are looked at every kUnseenStride frames, in turn, and then
// stepped by all the time gone since their last step, so their gaits keep game time between looks; the
// pose margin (ZombieGait::kPoseMargin) covers a zombie that comes into sight between two looks.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/Damageable/Enemies/ZombieGait.h"
#include "game/Damageable/Enemies/ZombieRigPool.h"
#include "game/Tools/SlotList.h"

class ZombieGaits : public engine::SceneService {
  public:
    static constexpr uint32_t kUnseenStride = 6;

    using SceneService::SceneService;

    /// Kept by the gaits themselves while enabled; `slot` is the gait's own place in the list.
    void Add(ZombieGait& gait) { _gaits.Add(gait, true); }
    void Remove(int& slot) { _gaits.Remove(slot); }
    size_t size() const { return _gaits.size(); }
    /// The limbs let go, kept for the next zombie of their kind.
    ZombieRigPool& rigs() { return _rigs; }
    const ZombieRigPool& rigs() const { return _rigs; }

    void AfterLateUpdate() override;

  private:
    // Beside each gait: whether it was shown with its limbs at its last step.
    SlotList<ZombieGait, &ZombieGait::_slot, bool> _gaits;
    ZombieRigPool _rigs;
    uint32_t _frame = 0;
};
