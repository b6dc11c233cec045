#pragma once
// A polyline drawn as a camera-facing ribbon, its width and colour blended from start to end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class LineRenderer : public Component {
  public:
    /// Points in world space, or in this object's space when useWorldSpace is false.
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Vec4 startColor{1.0f}, endColor{1.0f};

    size_t positionCount() const { return positions.size(); }
    /// Resizes the list (new points at the origin).
    void SetPositionCount(size_t count) { positions.resize(count); }
    void SetPosition(size_t index, Vec3 p);
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    /// The i-th point in world space.
    Vec3 WorldPoint(size_t index) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderRegistry;  // lists what was enabled before the first frame drawn
    int _slot = -1;
};

}  // namespace engine
