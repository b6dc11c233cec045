#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/UiCast.h"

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

// The UI is walked several times a frame (layouts aside: the hover test, the bot's and the tutorial's
// hit tests, drawing), so the walk keeps its buffers from one call to the next and allocates only when
// the UI grows.
class Collector {
  public:
    void AddGroup(GameObject& root, const Canvas& canvas, const State& state) {
        if (_used == _groups.size()) _groups.emplace_back();
        Group& g = _groups[_used];
        g.layer = SortingLayer::GetLayerValueFromID(canvas.sortingLayerID);
        g.order = canvas.sortingOrder;
        g.sequence = _used;
        g.root = &root;
        g.state = state;
        g.items.clear();
        ++_used;
    }

    void Run(std::vector<UiItem>& out) {
        // Groups found while walking are appended, so index-based iteration visits them too.
        for (size_t i = 0; i < _used; ++i) {
            State state = _groups[i].state;
            Visit(*_groups[i].root, state, i, true, nullptr);
        }
        // Sequences are unique, so this order is the stable one.
        _order.resize(_used);
        for (size_t i = 0; i < _used; ++i) _order[i] = i;
        std::sort(_order.begin(), _order.end(), [this](size_t ia, size_t ib) {
            const Group& a = _groups[ia];
            const Group& b = _groups[ib];
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.sequence < b.sequence;
        });
        out.clear();
        for (size_t i : _order) out.insert(out.end(), _groups[i].items.begin(), _groups[i].items.end());
        _used = 0;
    }

  private:
    // What the walk asks every component: one lookup answers for every kind.
    struct Kinds {
        Canvas* canvas;
        RectTransform* rect;
        Mask* mask;
        RectMask2D* rectMask;
        CanvasGroup* group;
        Graphic* graphic;
    };
    static Kinds Live(const std::unique_ptr<Component>& c) {
        if (c->IsDestroyRequested()) return {};
        const auto [canvas, rect, mask, rectMask, group, graphic] =
            UiCasts<Canvas, RectTransform, Mask, RectMask2D, CanvasGroup, Graphic>(c.get());
        return {canvas, rect, mask, rectMask, group, graphic};
    }

    // `group` is an index: groups found below may grow the list and move its elements. `parentRect` is
    // the rect of the object the walk came from (it has a RectTransform, or the walk would not be
    // here), so each rect is worked out once rather than again for every child.
    void Visit(GameObject& object, State state, size_t group, bool groupRoot, const Rect* parentRect) {
        if (!object.activeSelf() || object.IsDestroyRequested()) return;
        // One look at each component finds the first of each kind, as GetComponent would.
        const Canvas* canvas = nullptr;
        RectTransform* rt = nullptr;
        const Mask* mask = nullptr;
        const RectMask2D* rectMask = nullptr;
        bool anyGroup = false, anyGraphic = false;
        for (const auto& c : object.components()) {
            const Kinds k = Live(c);
            if (!canvas) canvas = k.canvas;
            if (!rt) rt = k.rect;
            if (!mask) mask = k.mask;
            if (!rectMask) rectMask = k.rectMask;
            anyGroup = anyGroup || k.group;
            anyGraphic = anyGraphic || k.graphic;
        }
        if (!groupRoot && canvas && canvas->enabled() && canvas->overrideSorting) {
            AddGroup(object, *canvas, state);
            return;
        }
        if (!rt) return;  // not a UI object: nothing below is laid out either
        const glm::mat3 localToScreen =
            state.parentToScreen * (parentRect ? rt->LocalToParentWithin(*parentRect) : rt->LocalToParent());
        for (const auto& c : object.components()) {
            CanvasGroup* g = anyGroup ? Live(c).group : nullptr;
            if (!g || !g->enabled()) continue;
            if (g->ignoreParentGroups) {
                state.alpha = 1.0f;
                state.interactable = state.blocksRaycasts = true;
            }
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
        const Rect rect = parentRect ? rt->RectWithin(*parentRect) : rt->rect();
        const bool maskOn = mask && mask->enabled();
        for (const auto& c : object.components()) {
            Graphic* graphic = anyGraphic ? Live(c).graphic : nullptr;
            if (!graphic || !graphic->enabled()) continue;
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
            _groups[group].items.push_back(item);
        }
        if (maskOn || (rectMask && rectMask->enabled())) {
            const Rect bounds = ScreenBounds(localToScreen, rect);
            state.clip = state.clipped ? Rect::Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
        }
        state.parentToScreen = localToScreen;
        for (Transform* child : object.transform().children())
            Visit(child->gameObject(), state, group, false, &rect);
    }

    std::vector<Group> _groups;
    size_t _used = 0;
    std::vector<size_t> _order;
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

void CollectUiItems(const std::vector<Canvas*>& canvases, std::vector<UiItem>& out) {
    // A walk started from inside another (a graphic asked during a hit test) gets buffers of its own.
    static thread_local Collector shared;
    static thread_local bool sharedBusy = false;
    Collector own;
    Collector& collector = sharedBusy ? own : shared;
    const bool tookShared = !sharedBusy;
    sharedBusy = true;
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
    collector.Run(out);
    if (tookShared) sharedBusy = false;
}

std::vector<UiItem> CollectUiItems(const std::vector<Canvas*>& canvases) {
    std::vector<UiItem> out;
    CollectUiItems(canvases, out);
    return out;
}

}  // namespace engine::ui
