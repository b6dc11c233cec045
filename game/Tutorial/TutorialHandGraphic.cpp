/*
 * Builds the hand as coloured triangles from shapes laid out in design units. PopulateMesh turns
 * the parts into closed outlines, first grown by the rim width and then at their own size, and
 * Painter scales the points to the rect and fills them as fans. Later fills cover earlier ones, so
 * the order of the calls decides what shows.
 */
#include "game/Tutorial/TutorialHandGraphic.h"

#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace ui = engine::ui;
using engine::Vec2;

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kArcSteps = 10;
constexpr float kRim = 7.0f;
constexpr float kCrease = 3.0f;

// Every part is convex: a capsule (a segment with a radius) or a rounded box, so a fan fills it.
struct Capsule {
    Vec2 a, b;
    float radius;
};
struct Box {
    Vec2 lo, hi;
    float corner;
};

// In design units (kDesignSize, y up); the fingertip is the top of the index finger.
const Capsule kIndex{{70.0f, 150.0f}, {70.0f, 228.0f}, 22.0f};
const Capsule kThumb{{58.0f, 100.0f}, {24.0f, 134.0f}, 19.0f};
const Box kPalm{{40.0f, 40.0f}, {170.0f, 150.0f}, 30.0f};
const Capsule kFingers[] = {{{96.0f, 138.0f}, {150.0f, 138.0f}, 20.0f},
                            {{100.0f, 104.0f}, {156.0f, 104.0f}, 20.0f},
                            {{96.0f, 70.0f}, {150.0f, 70.0f}, 20.0f}};
const Box kCuff{{48.0f, 0.0f}, {166.0f, 46.0f}, 8.0f};
// The lines between the curled fingers, drawn over the skin.
const Capsule kCreases[] = {{{104.0f, 121.0f}, {160.0f, 121.0f}, kCrease},
                            {{104.0f, 87.0f}, {160.0f, 87.0f}, kCrease}};

// Returns 22 points counter-clockwise: 11 on each half circle, whose ends are joined by the
// straight sides. For kIndex the angle is 90 degrees, so the first arc runs from 0 to 180 degrees
// round b and the second from 180 to 360 round a.
std::vector<Vec2> Outline(const Capsule& c, float grow) {
    std::vector<Vec2> points;
    const Vec2 d = c.b - c.a;
    const float angle = std::atan2(d.y, d.x);
    const float r = c.radius + grow;
    // Half a circle round b, then half a circle round a.
    for (int i = 0; i <= kArcSteps; ++i) {
        const float t = angle - kPi / 2 + kPi * static_cast<float>(i) / kArcSteps;
        points.push_back(c.b + r * Vec2(std::cos(t), std::sin(t)));
    }
    for (int i = 0; i <= kArcSteps; ++i) {
        const float t = angle + kPi / 2 + kPi * static_cast<float>(i) / kArcSteps;
        points.push_back(c.a + r * Vec2(std::cos(t), std::sin(t)));
    }
    return points;
}

// Returns four quarter arcs of 6 points each, counter-clockwise from the lower right; the centres
// must stay in that order to match the angles.
std::vector<Vec2> Outline(const Box& box, float grow) {
    std::vector<Vec2> points;
    const float r = box.corner + grow;
    // Inset by corner and not by r, so grow moves every side outward: kPalm, 130 by 110, becomes
    // 144 by 124 with the rim of 7.
    const Vec2 lo = box.lo + Vec2(box.corner), hi = box.hi - Vec2(box.corner);
    const Vec2 centres[] = {{hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}, {lo.x, lo.y}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kArcSteps / 2; ++i) {
            const float t = -kPi / 2 + kPi / 2 * static_cast<float>(corner) +
                            kPi / 2 * static_cast<float>(i) / (kArcSteps / 2);
            points.push_back(centres[corner] + r * Vec2(std::cos(t), std::sin(t)));
        }
    }
    return points;
}

class Painter {
  public:
    Painter(ui::UiMesh& mesh, const ui::Rect& rect, ui::Color tint)
        : _mesh(mesh),
          _origin(rect.min()),
          _scale(rect.width / TutorialHandGraphic::kDesignSize.x,
                 rect.height / TutorialHandGraphic::kDesignSize.y),
          _tint(tint) {}

    // Fans out from the mean of the points, which lies inside a convex outline; a concave one
    // could spill over its edge. The outline must not be empty. The last triangle joins the last
    // point to the first, so 22 points give 23 vertices and 22 triangles.
    void Fill(const std::vector<Vec2>& outline, ui::Color color) {
        const ui::Color c = color * _tint;
        Vec2 centre(0.0f);
        for (const Vec2& p : outline) centre += p;
        centre /= static_cast<float>(outline.size());
        const std::uint32_t hub = _mesh.AddVertex(Map(centre), Vec2(0.0f), c);
        const std::uint32_t first = _mesh.AddVertex(Map(outline.front()), Vec2(0.0f), c);
        std::uint32_t previous = first;
        for (size_t i = 1; i < outline.size(); ++i) {
            const std::uint32_t next = _mesh.AddVertex(Map(outline[i]), Vec2(0.0f), c);
            _mesh.AddTriangle(hub, previous, next);
            previous = next;
        }
        _mesh.AddTriangle(hub, previous, first);
    }

  private:
    // Each axis has its own scale, so a rect of other proportions stretches the hand. In a 100 by
    // 130 rect, (70, 250) lands at (35, 125) from the lower corner.
    Vec2 Map(Vec2 design) const { return _origin + design * _scale; }

    ui::UiMesh& _mesh;
    Vec2 _origin, _scale;
    ui::Color _tint;
};
}  // namespace

void TutorialHandGraphic::PopulateMesh(ui::UiMesh& mesh) const {
    const ui::Rect rect = rectTransform().rect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    mesh.SetTexture(0);
    Painter paint(mesh, rect, effectiveColor());
    // All rims first, so the skin of touching parts joins into one hand with one outline.
    paint.Fill(Outline(kCuff, kRim), rim);
    paint.Fill(Outline(kPalm, kRim), rim);
    paint.Fill(Outline(kThumb, kRim), rim);
    for (const Capsule& finger : kFingers) paint.Fill(Outline(finger, kRim), rim);
    paint.Fill(Outline(kIndex, kRim), rim);

    paint.Fill(Outline(kPalm, 0.0f), skin);
    paint.Fill(Outline(kThumb, 0.0f), skin);
    for (const Capsule& finger : kFingers) paint.Fill(Outline(finger, 0.0f), skin);
    // The tip is at x 70, y 228 + 22 = 250, which in 200 by 260 is about (0.35, 0.96), the value
    // of kFingertip; change them together.
    paint.Fill(Outline(kIndex, 0.0f), skin);
    // Comes after the palm because the two overlap between y 40 and 46, and the sleeve has to lie
    // on top.
    paint.Fill(Outline(kCuff, 0.0f), cuff);
    for (const Capsule& crease : kCreases) paint.Fill(Outline(crease, 0.0f), rim);
}
