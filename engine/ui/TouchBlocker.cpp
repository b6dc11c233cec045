/*
 * Emits one quad of the effective colour over its rect, or no geometry at all when that is fully
 * transparent.
 */
#include "engine/ui/TouchBlocker.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void TouchBlocker::PopulateMesh(UiMesh& mesh) const {
    const Color c = effectiveColor();
    if (c.a <= 0.0f) return;
    const Rect r = rectTransform().rect();
    mesh.SetTexture(0);
    mesh.AddQuad(r.min(), r.max(), Vec2(0.0f), Vec2(1.0f), c);
}

}  // namespace engine::ui
