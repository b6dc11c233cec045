#pragma once
// Every LookAtCamera of a scene that keeps facing, turned in one pass after every LateUpdate (where
// cameras follow what they watch), so no label faces where the camera was a moment before. The main
// camera is found, and its facing read, once for all of them.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

class LookAtCamera;

class LookAtCameras : public engine::SceneService {
  public:
    using SceneService::SceneService;

    /// Kept by the labels themselves while enabled; `slot` is the label's own place in the list.
    void Add(LookAtCamera& label, int& slot);
    void Remove(int& slot);
    size_t size() const { return _labels.size(); }

    void AfterLateUpdate() override;

  private:
    void EraseAt(size_t i);

    std::vector<engine::Ref<LookAtCamera>> _labels;
};
