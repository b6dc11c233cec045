#pragma once
// Switches the vehicle between driving and rescuing while the current segment's station works.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PathData;
class RunnerAnimator;

class RunnerAnimationManager : public engine::Component {
  public:
    engine::Ref<RunnerAnimator> anim;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnLoadWave();
    void OnUnLoadWave();
    void OnWorkingOnStation(bool working);

    engine::Ref<PathData> _pathData;
    bool _registered = false;
};
