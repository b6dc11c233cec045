#include "engine/ui/LayoutRebuilder.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiCast.h"

namespace engine::ui {

namespace {

// The objects under the root in pre-order, each with its layout elements and controllers in component
// order, found once per rebuild: the two axes and the controllers' two rounds then only call them.
struct LayoutLists {
    struct Node {
        size_t elementsBegin = 0, elementsEnd = 0, controllersBegin = 0, controllersEnd = 0;
    };
    std::vector<Node> nodes;
    std::vector<std::pair<Component*, ILayoutElement*>> elements;
    std::vector<std::pair<Component*, ILayoutController*>> controllers;

    void Clear() {
        nodes.clear();
        elements.clear();
        controllers.clear();
    }
};

void CollectPreOrder(GameObject& object, LayoutLists& out) {
    if (!object.activeSelf() || object.IsDestroyRequested()) return;
    LayoutLists::Node node;
    node.elementsBegin = out.elements.size();
    node.controllersBegin = out.controllers.size();
    // One question to each component: is it the rect, an element, a controller?
    bool hasRect = false;
    for (const auto& c : object.components()) {
        const auto [rect, e, l] = UiCasts<RectTransform, ILayoutElement, ILayoutController>(c.get());
        hasRect = hasRect || (rect && !c->IsDestroyRequested());
        if (e) out.elements.emplace_back(c.get(), e);
        if (l) out.controllers.emplace_back(c.get(), l);
    }
    if (!hasRect) {  // not a UI object: neither it nor anything below it is laid out
        out.elements.resize(node.elementsBegin);
        out.controllers.resize(node.controllersBegin);
        return;
    }
    node.elementsEnd = out.elements.size();
    node.controllersEnd = out.controllers.size();
    out.nodes.push_back(node);
    for (Transform* child : object.transform().children()) CollectPreOrder(child->gameObject(), out);
}

// Whether a component takes part is asked at each call, as a layout step may switch one on or off.
void RunAxis(const LayoutLists& lists, Axis axis) {
    const bool h = axis == Axis::Horizontal;
    for (auto node = lists.nodes.rbegin(); node != lists.nodes.rend(); ++node) {
        for (size_t i = node->elementsBegin; i < node->elementsEnd; ++i) {
            const auto& [component, element] = lists.elements[i];
            if (!component->isActiveAndEnabled()) continue;
            h ? element->CalculateLayoutInputHorizontal() : element->CalculateLayoutInputVertical();
        }
    }
    for (const LayoutLists::Node& node : lists.nodes) {
        for (const bool self : {true, false}) {
            for (size_t i = node.controllersBegin; i < node.controllersEnd; ++i) {
                const auto& [component, controller] = lists.controllers[i];
                if (!component->isActiveAndEnabled() || controller->controlsSelf() != self) continue;
                h ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
            }
        }
    }
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Every root canvas is laid out twice a frame, so the lists keep their storage; a rebuild asked
    // for from inside this one finds them taken and uses lists of its own.
    static thread_local LayoutLists kept;
    LayoutLists lists = std::move(kept);
    lists.Clear();
    CollectPreOrder(root.gameObject(), lists);
    RunAxis(lists, Axis::Horizontal);
    RunAxis(lists, Axis::Vertical);
    kept = std::move(lists);
}

}  // namespace engine::ui
