#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiCast.h"

namespace engine::ui {

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Asked by every selectable every frame: no list of the groups is built for it.
        for (const auto& c : t->gameObject().components()) {
            CanvasGroup* g = UiCast<CanvasGroup>(c.get());
            if (!g || c->IsDestroyRequested() || !g->enabled()) continue;
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
            if (g->ignoreParentGroups) return state;
        }
    }
    return state;
}

}  // namespace engine::ui
