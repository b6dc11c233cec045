/*
 * Keeps one overlay switch shared by all markers and works out a marker's box from its transform.
 */
#include "game/Tools/AreaGizmos.h"

namespace {
bool g_overlay = false;
}  // namespace

void AreaGizmos::SetOverlay(bool on) {
    g_overlay = on;
}
bool AreaGizmos::overlay() {
    return g_overlay;
}

std::array<engine::Vec3, 8> AreaGizmos::Corners() const {
    // Rotation is not read, so the box stays axis-aligned.
    const engine::Vec3 centre = transform().position();
    const engine::Vec3 half = transform().localScale() * 0.5f;
    std::array<engine::Vec3, 8> corners{};
    // Bits 0, 1 and 2 of i pick the positive side of x, y and z: 5 gives (+x, −y, +z).
    for (int i = 0; i < 8; ++i)
        corners[static_cast<size_t>(i)] =
            centre +
            engine::Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    return corners;
}
