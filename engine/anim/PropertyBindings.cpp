/*
 * Builds the bindings for a canvas group's alpha and a graphic's colour; the colour setter reports
 * whether the target had the component to write to.
 */
#include "engine/anim/PropertyBindings.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::bind {

PropertyBinding CanvasGroupAlpha() {
    return Float("alpha", &ui::CanvasGroup::alpha);
}

PropertyBinding GraphicColor() {
    return {"color",
            [](GameObject& target, Vec4 v) {
                auto* g = target.GetComponent<ui::Graphic>();
                if (g) g->color = ui::Color(v.x, v.y, v.z, v.w);
                return g != nullptr;
            },
            [](const GameObject& target) {
                auto* g = target.GetComponent<ui::Graphic>();
                // Without a Graphic the read gives opaque white.
                return g ? Vec4(g->color.r, g->color.g, g->color.b, g->color.a) : Vec4(1.0f);
            }};
}

}  // namespace engine::bind
