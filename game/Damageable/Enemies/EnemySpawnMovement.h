#pragma once
// Keeps its object on the current path segment's progress point (position and rotation) every frame, so
// that spawn areas travel with the vehicle. Takes the segment from the wave manager when created, or from
// its next LoadPathEvent.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/WaveManager/PathData.h"

class EnemySpawnMovement : public engine::Component {
  public:
    PathData* path() const { return _path.Get(); }
    void OnLoadPath(PathData* path);

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Follow();
    engine::Ref<PathData> _path;
    bool _listening = false;
};
