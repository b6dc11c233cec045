#pragma once
// Every LookAtCamera of a scene that keeps facing, turned in one pass after every LateUpdate (where
// cameras follow what they watch), so no label faces where the camera was a moment before. The main
// camera is found, and its facing read, once for all of them.

#include "engine/core/Scene.h"
#include "game/Tools/LookAtCamera.h"
#include "game/Tools/SlotList.h"

class LookAtCameras : public engine::SceneService {
  public:
    using SceneService::SceneService;

    /// Kept by the labels themselves while enabled; `slot` is the label's own place in the list.
    void Add(LookAtCamera& label) { _labels.Add(label); }
    void Remove(int& slot) { _labels.Remove(slot); }
    size_t size() const { return _labels.size(); }

    void AfterLateUpdate() override;

  private:
    SlotList<LookAtCamera, &LookAtCamera::_slot> _labels;
};
