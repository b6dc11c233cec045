#pragma once
// The arc that lobbed shots (missiles, fire bombs) fly: a quadratic Bezier from the start over a raised
// control point onto the landing point, eased by an authored curve.
#include "engine/core/MathTypes.h"

namespace flight {
/// The point at `e` (0 start, 1 end) of the quadratic Bezier start -> control -> end.
inline engine::Vec3 QuadraticBezier(engine::Vec3 start, engine::Vec3 control, engine::Vec3 end, float e) {
    const engine::Vec3 a = start + (control - start) * e;
    const engine::Vec3 b = control + (end - control) * e;
    return a + (b - a) * e;
}
}  // namespace flight
