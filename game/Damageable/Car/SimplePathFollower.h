#pragma once
// Copies the current wave's progress pointer exactly, every frame (for objects that ride with the
// vehicle without its sideways play). Lives at the scene root so nothing it was built under moves it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PathData;

class SimplePathFollower : public engine::Component {
  public:
    PathData* pathData() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void OnLoadPath(PathData* path);
    void OnUnLoadWave();

    engine::Ref<PathData> _pathData;
};
