/*
 * Feeds the line renderer points from the calculator: one overload asks it for a walkable path
 * between two places, the other has it smooth given points. If either component is missing, both
 * return without touching the line.
 */
#include "game/Tutorial/TutorialArrow.h"

#include "game/Tutorial/SmoothedPathCalculator.h"

void TutorialArrow::DrawArrow(engine::Vec3 startPosition, engine::Vec3 targetPosition) {
    SmoothedPathCalculator* calculator = pathCalculator.Get();
    engine::LineRenderer* line = lineRenderer.Get();
    if (!calculator || !line) return;
    line->SetPositions(calculator->DrawPath(targetPosition, startPosition));
}

void TutorialArrow::DrawArrow(const std::vector<engine::Vec3>& path) {
    SmoothedPathCalculator* calculator = pathCalculator.Get();
    engine::LineRenderer* line = lineRenderer.Get();
    if (!calculator || !line) return;
    line->SetPositions(calculator->SmoothPath(path));
}
