/*
 * Compares the path's progress with the next unfired entry's triggerTime and sends its offset to
 * the listeners; without a path, or once the list is used up, nothing fires.
 */
#include "game/WaveManager/CameraAngleManager.h"

#include "game/WaveManager/PathData.h"

void CameraAngleManager::LoadPathData(PathData* pathData) {
    _pathData = engine::Ref<PathData>(pathData);
}

PathData* CameraAngleManager::pathData() const {
    return _pathData.Get();
}

const CameraOffsetChangeData* CameraAngleManager::CurrentOffsetData() const {
    if (_currentOffset < 0) return nullptr;
    return &cameraOffsetChanges[static_cast<size_t>(_currentOffset)];
}

void CameraAngleManager::Update() {
    PathData* path = _pathData.Get();
    if (!path || _dataIndex >= static_cast<int>(cameraOffsetChanges.size())) return;
    const CameraOffsetChangeData& next = cameraOffsetChanges[static_cast<size_t>(_dataIndex)];
    if (path->PathProgress >= next.triggerTime) {
        // Set before the event, so a listener calling CurrentOffsetData gets the entry being
        // fired.
        _currentOffset = _dataIndex;
        ChangeCameraOffsetEvent.Invoke(next.offsetData);
        ++_dataIndex;
    }
}
