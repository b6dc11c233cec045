#pragma once
// Fires authored camera offsets as the path's progress passes their marks: at most one per frame, in
// list order, so several marks passed at once fire on consecutive frames.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/ChapterData/LevelDefinition.h"

class PathData;

class CameraAngleManager : public engine::Component {
  public:
    engine::Event<engine::Vec3> ChangeCameraOffsetEvent;
    /// In ascending triggerTime.
    std::vector<CameraOffsetChangeData> cameraOffsetChanges;

    void LoadPathData(PathData* pathData);
    PathData* pathData() const;
    /// The entry fired last, or nullptr before the first.
    const CameraOffsetChangeData* CurrentOffsetData() const;
    int dataIndex() const { return _dataIndex; }

  protected:
    void Update() override;

  private:
    engine::Ref<PathData> _pathData;
    int _dataIndex = 0;
    int _currentOffset = -1;
};
