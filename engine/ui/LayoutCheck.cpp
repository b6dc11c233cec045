/*
 * Looks for labels that outgrow their box, controls that leave the screen and controls that cover
 * each other. CheckLayout walks the items of the event system's canvases once, reporting text
 * overflow on the way and gathering selectables, label ink and pictograms as screen rectangles;
 * two later passes test these against the screen and against one another. It needs a current
 * EventSystem: without one there are no items and the result is empty, just as for an inactive
 * root. The contrast calculation stands apart and shares no state with the layout check.
 */
#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

namespace {

struct Control {
    GameObject* object = nullptr;
    Rect screen;          // what a player sees of it, in screen pixels
    bool exempt = false;  // under an IntendedOverlap
    bool image = false;   // a pictogram (drawn as a picture, not pressed or read)
    bool clipped = false;
    Rect clip;
};

// For an object below root the climb stops at root, whose name is then put in front, so a path
// reads root/panel/button whatever root itself hangs under.
std::string PathOf(const GameObject& object, const GameObject& root) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t && &t->gameObject() != &root; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return &object == &root ? path : root.name() + "/" + path;
}

// The walk starts at the object itself, so a mark on a panel covers everything beneath it. A
// disabled mark is passed over and the climb goes on.
bool UnderIntendedOverlap(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* mark = t->gameObject().GetComponent<IntendedOverlap>();
        if (mark && mark->enabled()) return true;
    }
    return false;
}

// Plates, fills and plain rectangles are what controls sit on; shapes such as stars and icons count.
bool IsPictogram(const Image& image) {
    return !image.sprite.empty() && image.sprite != "white" && image.sprite != "roundedRect" &&
           image.type != Image::Type::Sliced;
}

// The ink of a label: each line from its first glyph's pen position, as wide as the line measures.
Rect TextInk(const Text& text, const Rect& box) {
    const TextLayoutResult& l = text.layout();
    // Inverted extremes let the first line with ink set both corners. If no line has ink, lo.x
    // stays above hi.x and the result is an empty rect.
    Vec2 lo(1e30f), hi(-1e30f);
    for (const TextLine& line : l.lines) {
        if (line.glyphCount == 0 || line.width <= 0) continue;
        const float x = box.x + l.glyphs[line.firstGlyph].x;
        // line.top counts down from the box's upper edge while y grows upwards: in a box at y 0
        // with height 50, a top of 10 lies at y 40.
        const float top = box.y + box.height - line.top;
        lo = glm::min(lo, Vec2(x, top - line.height));
        hi = glm::max(hi, Vec2(x + line.width, top));
    }
    if (lo.x > hi.x) return {};
    return Rect::MinMax(lo, hi);
}

// Each edge may stick out by up to the tolerance, so rounding at a shared border does not count as
// leaving.
bool Inside(const Rect& inner, const Rect& outer, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.x + inner.width <= outer.x + outer.width + tolerance &&
           inner.y + inner.height <= outer.y + outer.height + tolerance;
}

bool Related(const GameObject& a, const GameObject& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

const char* KindName(LayoutFault::Kind kind) {
    switch (kind) {
        case LayoutFault::Kind::TextOverflow:
            return "text overflows its box";
        case LayoutFault::Kind::OffScreen:
            return "leaves the screen";
        case LayoutFault::Kind::Overlap:
            return "overlaps";
    }
    return "?";
}

std::string RectText(const Rect& r) {
    return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
}

}  // namespace

std::string LayoutFault::Describe() const {
    if (kind == Kind::Overlap) {
        return fmt::format("{} {} {} {} {}", first, RectText(firstRect), KindName(kind), second,
                           RectText(secondRect));
    }
    return fmt::format("{} {}: {} in {}", first, KindName(kind), RectText(firstRect), RectText(secondRect));
}

std::string DescribeFaults(const std::vector<LayoutFault>& faults) {
    std::string out;
    for (const LayoutFault& f : faults) out += f.Describe() + "\n";
    return out;
}

namespace {
// Undoes the sRGB curve, because luminance has to be summed over linear light.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
// The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part, so a
// translucent colour is measured as if it were opaque.
float Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. White against
// black gives 1.05 / 0.05 = 21, and equal colours give 1.
float ContrastRatio(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<LayoutFault> CheckLayout(GameObject& root, const LayoutCheckOptions& options) {
    std::vector<LayoutFault> faults;
    if (!root.activeInHierarchy()) return faults;
    const Rect screen = options.screen.value_or(SafeScreenRect());
    const float tol = options.tolerance;

    std::vector<Control> controls;
    auto add = [&](GameObject& object, const Rect& on, const UiItem& item, bool image = false) {
        // Also drops label ink that is no thicker than the tolerance after being cut to its box.
        if (on.width <= tol || on.height <= tol) return;  // folded away (a drawer at zero scale)
        // A control is counted once, by the first graphic that shows it.
        for (const Control& c : controls) {
            // Only an identical rectangle is dropped, so one object can hold two entries, such as
            // its full rect and the smaller ink of its text.
            if (c.object == &object && c.screen == on) return;
        }
        controls.push_back({&object, on, UnderIntendedOverlap(object), image, item.clipped, item.clip});
    };

    EventSystem* events = EventSystem::Current();
    const std::vector<UiItem> items = events ? CollectUiItems(events->canvases()) : std::vector<UiItem>{};
    for (const UiItem& item : items) {
        Graphic& graphic = *item.graphic;
        GameObject& object = graphic.gameObject();
        if (!item.drawn || item.alpha <= 0.0f || !object.transform().IsChildOf(root.transform())) continue;
        // Skipping an object skips its whole subtree; null entries in the list are ignored.
        const bool skipped = std::any_of(options.skip.begin(), options.skip.end(), [&](const GameObject* s) {
            return s && object.transform().IsChildOf(s->transform());
        });
        if (skipped) continue;
        // Must come before the pictogram test. An enabled selectable with a star picture is stored
        // here with image false, and the later add of the same rect is dropped, so it is judged as
        // a control and not as a backdrop.
        if (auto* selectable = object.GetComponent<Selectable>(); selectable && selectable->enabled()) {
            add(object, ScreenBounds(item.localToScreen, item.rect), item);
        }
        if (auto* text = dynamic_cast<Text*>(&graphic)) {
            if (text->text.empty() || graphic.effectiveColor().a <= 0.0f) continue;
            const Rect ink = TextInk(*text, item.rect);
            if (ink.width <= 0) continue;
            // The box, not the line, is what the layout promised; best fit and wrapping must keep to it.
            const TextLayoutResult& l = text->layout();
            // Compared in the label's own units, so the tolerance here is not in screen pixels as
            // it is in the passes below, and a scaled canvas changes what it amounts to on screen.
            const bool wide = l.width > item.rect.width + tol;
            const bool tall = l.height > item.rect.height + tol;
            if (wide || tall) {
                faults.push_back({LayoutFault::Kind::TextOverflow,
                                  PathOf(object, root),
                                  {},
                                  ScreenBounds(item.localToScreen, ink),
                                  ScreenBounds(item.localToScreen, item.rect)});
            }
            // Only the ink within the box becomes a control, so text that spills out is reported
            // as overflow and not a second time as an overlap with its neighbour.
            add(object, ScreenBounds(item.localToScreen, Rect::Intersect(ink, item.rect)), item);
        } else if (auto* image = dynamic_cast<Image*>(&graphic)) {
            if (IsPictogram(*image) && graphic.effectiveColor().a > 0.0f)
                add(object, ScreenBounds(item.localToScreen, item.rect), item, true);
        }
    }

    for (const Control& c : controls) {
        if (c.clipped) continue;  // a scroll view shows part of it; the view itself is checked
        if (!Inside(c.screen, screen, tol)) {
            faults.push_back({LayoutFault::Kind::OffScreen, PathOf(*c.object, root), {}, c.screen, screen});
        }
    }
    // Each pair is met once, with a collected before b. The picture exception below depends on
    // that order: it excuses a picture that was collected first, not one collected after the
    // control.
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& a = controls[i];
        if (a.exempt) continue;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& b = controls[j];
            // A label inside its own button is a descendant of it, so the two may share space.
            if (b.exempt || Related(*a.object, *b.object)) continue;
            // A picture drawn under a control that lies wholly on it is that control's face.
            if (a.image && Inside(b.screen, a.screen, tol)) continue;
            Rect shared = Rect::Intersect(a.screen, b.screen);
            // Cutting the shared area to each clip keeps the hidden part of a scrolled row from
            // colliding with what lies beyond the scroll view.
            if (a.clipped) shared = Rect::Intersect(shared, a.clip);
            if (b.clipped) shared = Rect::Intersect(shared, b.clip);
            // Both sides must exceed the tolerance: with a tolerance of 1, neighbours that share a
            // strip 1 wide and 80 high pass.
            if (shared.width > tol && shared.height > tol) {
                faults.push_back({LayoutFault::Kind::Overlap, PathOf(*a.object, root),
                                  PathOf(*b.object, root), a.screen, b.screen});
            }
        }
    }
    return faults;
}

}  // namespace engine::ui
