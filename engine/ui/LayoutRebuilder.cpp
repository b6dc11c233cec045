#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiCast.h"

namespace engine::ui {

namespace {
void CollectPreOrder(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.activeSelf() || object.IsDestroyRequested() || !UiComponent<RectTransform>(object)) return;
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectPreOrder(child->gameObject(), out);
}

template <class T, class F>
void ForEach(GameObject& object, F&& call) {
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* t = UiCast<T>(c.get())) call(*t);
    }
}

void RunAxis(const std::vector<GameObject*>& objects, Axis axis) {
    const bool h = axis == Axis::Horizontal;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        ForEach<ILayoutElement>(**it, [h](ILayoutElement& e) {
            h ? e.CalculateLayoutInputHorizontal() : e.CalculateLayoutInputVertical();
        });
    }
    for (GameObject* o : objects) {
        for (const bool self : {true, false}) {
            ForEach<ILayoutController>(*o, [h, self](ILayoutController& c) {
                if (c.controlsSelf() == self) h ? c.SetLayoutHorizontal() : c.SetLayoutVertical();
            });
        }
    }
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Every root canvas is laid out twice a frame, so the object list keeps its storage; a rebuild
    // asked for from inside this one finds it taken and uses a list of its own.
    static thread_local std::vector<GameObject*> kept;
    std::vector<GameObject*> objects = std::move(kept);
    objects.clear();
    CollectPreOrder(root.gameObject(), objects);
    RunAxis(objects, Axis::Horizontal);
    RunAxis(objects, Axis::Vertical);
    kept = std::move(objects);
}

}  // namespace engine::ui
