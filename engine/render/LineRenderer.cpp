/*
 * Holds the points of a line and is listed in the scene's RenderRegistry while enabled.
 */
#include "engine/render/LineRenderer.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void LineRenderer::SetPosition(size_t index, Vec3 p) {
    assert(index < positions.size() && "LineRenderer::SetPosition: call SetPositionCount first");
    positions[index] = p;
}

// Converts on each call, so local points follow the object as it moves. An index past the end
// throws std::out_of_range.
Vec3 LineRenderer::WorldPoint(size_t index) const {
    return useWorldSpace ? positions.at(index) : transform().TransformPoint(positions.at(index));
}

void LineRenderer::OnEnable() {
    gameObject().scene().Service<RenderRegistry>().lineRenderers.Add(*this, _slot);
}

void LineRenderer::OnDisable() {
    gameObject().scene().Service<RenderRegistry>().lineRenderers.Remove(_slot);
}

}  // namespace engine
