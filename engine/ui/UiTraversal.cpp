#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SortingLayer.h"

namespace engine::ui {

namespace {
struct State {
    glm::mat3 parentToScreen{1.0f};
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

struct Group {
    int layer = 0, order = 0;
    size_t sequence = 0;
    GameObject* root = nullptr;
    State state;
    std::vector<UiItem> items;
};

class Collector {
  public:
    void AddGroup(GameObject& root, const Canvas& canvas, const State& state) {
        Group g;
        g.layer = SortingLayer::GetLayerValueFromID(canvas.sortingLayerID);
        g.order = canvas.sortingOrder;
        g.sequence = _groups.size();
        g.root = &root;
        g.state = state;
        _groups.push_back(std::move(g));
    }

    std::vector<UiItem> Run() {
        // Groups found while walking are appended, so index-based iteration visits them too.
        for (size_t i = 0; i < _groups.size(); ++i) {
            State state = _groups[i].state;
            std::vector<UiItem> items;
            Visit(*_groups[i].root, state, items, true);
            _groups[i].items = std::move(items);
        }
        std::stable_sort(_groups.begin(), _groups.end(), [](const Group& a, const Group& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.sequence < b.sequence;
        });
        std::vector<UiItem> out;
        for (Group& g : _groups) out.insert(out.end(), g.items.begin(), g.items.end());
        return out;
    }

  private:
    void Visit(GameObject& object, State state, std::vector<UiItem>& items, bool groupRoot) {
        if (!object.activeSelf() || object.IsDestroyRequested()) return;
        const Canvas* canvas = object.GetComponent<Canvas>();
        if (!groupRoot && canvas && canvas->enabled() && canvas->overrideSorting) {
            AddGroup(object, *canvas, state);
            return;
        }
        RectTransform* rt = object.GetComponent<RectTransform>();
        if (!rt) return;  // not a UI object: nothing below is laid out either
        const glm::mat3 localToScreen = state.parentToScreen * rt->LocalToParent();
        for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups) {
                state.alpha = 1.0f;
                state.interactable = state.blocksRaycasts = true;
            }
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
        const Rect rect = rt->rect();
        const Mask* mask = object.GetComponent<Mask>();
        const bool maskOn = mask && mask->enabled();
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->enabled()) continue;
            UiItem item;
            item.graphic = graphic;
            item.localToScreen = localToScreen;
            item.rect = rect;
            item.alpha = state.alpha;
            item.interactable = state.interactable;
            item.blocksRaycasts = state.blocksRaycasts;
            item.drawn = !(maskOn && !mask->showMaskGraphic);
            item.clipped = state.clipped;
            item.clip = state.clip;
            items.push_back(item);
        }
        const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
        if (maskOn || (rectMask && rectMask->enabled())) {
            const Rect bounds = ScreenBounds(localToScreen, rect);
            state.clip = state.clipped ? Rect::Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
        }
        state.parentToScreen = localToScreen;
        for (Transform* child : object.transform().children())
            Visit(child->gameObject(), state, items, false);
    }

    std::vector<Group> _groups;
};
}  // namespace

Rect ScreenBounds(const glm::mat3& m, const Rect& r) {
    const Vec2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2& c : corners) {
        const Vec2 p(m * Vec3(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

std::vector<UiItem> CollectUiItems(const std::vector<Canvas*>& canvases) {
    Collector collector;
    for (Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        GameObject& root = canvas->gameObject();
        if (!root.activeInHierarchy()) continue;
        State state;
        const float s = canvas->scaleFactor();
        state.parentToScreen = glm::mat3(s, 0, 0, 0, s, 0, 0, 0, 1);
        // Groups above a root canvas (on plain parents) still count.
        const Transform* parent = root.transform().parent();
        if (parent) {
            const GroupState above = GroupStateOf(parent->gameObject());
            state.alpha = above.alpha;
            state.interactable = above.interactable;
            state.blocksRaycasts = above.blocksRaycasts;
        }
        collector.AddGroup(root, *canvas, state);
    }
    return collector.Run();
}

}  // namespace engine::ui
