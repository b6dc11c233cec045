#pragma once
// Random points inside the box a transform spans (its position ± half its local scale), drawn from the
// simulation stream.
#include "engine/core/Transform.h"

namespace Qorv {

/// A random point within ± half the scale on x and z; y is the transform's own.
engine::Vec3 PositionInsideXZ(const engine::Transform& transform);
/// A random point within ± half the scale on all three axes.
engine::Vec3 PositionInsideXYZ(const engine::Transform& transform);

}  // namespace Qorv
