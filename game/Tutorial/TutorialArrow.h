#pragma once
// A line on the ground along the smoothed walkable path, showing the player the way to a place.
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/LineRenderer.h"

class SmoothedPathCalculator;

class TutorialArrow : public engine::Component {
  public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<SmoothedPathCalculator> pathCalculator;

    /// Draws the smoothed path between the two places (from the target back to the start).
    void DrawArrow(engine::Vec3 startPosition, engine::Vec3 targetPosition);
    /// Smooths and draws the given points.
    void DrawArrow(const std::vector<engine::Vec3>& path);
};
