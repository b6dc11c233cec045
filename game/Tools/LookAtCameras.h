#pragma once
// Every LookAtCamera of a scene that keeps facing, turned in one pass after the frame's movement is in:
// after every LateUpdate (where cameras follow what they watch) and after the navigation has turned the
// zombies that carry health bars, so no bar faces where the camera or its zombie was a moment before. The
// main camera is found, and its facing read, once for all of them.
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
