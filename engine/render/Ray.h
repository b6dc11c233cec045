#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

/// A half line; `direction` is unit length when made by the camera.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
