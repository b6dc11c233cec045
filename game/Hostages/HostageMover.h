#pragma once
// Takes a freed survivor to the car: at the rescue it claims a stand point, runs to the car over
// kConnectSeconds, then rides at that point's place for the rest of the run, from wave to wave. The
// place is kept in the path pointer's own frame, so the rider stays on the car through the turns.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Hostage;
class HostageAnimator;
class PathData;

class HostageMover : public engine::Component {
  public:
    static constexpr float kConnectSeconds = 0.45f;

    engine::Ref<Hostage> hostage;
    float moveSpeed = 6.0f;
    float turnSpeed = 8.0f;
    engine::Ref<HostageAnimator> anim;
    /// The model's turning node.
    engine::Ref<engine::GameObject> grahpic;

    bool IsRiding() const { return _upgradePosition; }
    engine::GameObject* standPoint() const { return _standPoint.Get(); }
    PathData* pathData() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void OnHostageRescued();
    void OnLoadWave();
    void OnUnloadWave();
    engine::Routine Connect();
    engine::GameObject* Pointer() const;

    bool _upgradePosition = false;
    engine::Ref<PathData> _pathData;
    engine::Ref<engine::GameObject> _standPoint;
    /// The stand point's place relative to the path pointer, in the pointer's frame.
    engine::Vec3 _followOffset{0.0f};
    bool _listening = false;
};
