#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Icons.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine::ui {

namespace {
constexpr float kPi = 3.14159265f;

// The defaults serve a plain rectangle: PopulateMesh leaves texture at 0 when there is no sprite
// or the sprite is "white".
struct Source {
    std::uint32_t texture = 0;
    Vec2 uvMin{0.0f}, uvMax{1.0f};
};

Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return a + (b - a) * t;
}

// Where the ray from the centre at `angle` leaves the square [-1,1]^2.
Vec2 SquareBoundary(float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    // Dividing by the larger component pushes the point out to the square's edge: 30 degrees gives
    // (0.866, 0.5), which becomes (1, 0.577). That component is at least about 0.707, so the
    // divisor cannot be zero.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

// Builds the fan in a square from -1 to 1 and stretches it to the rect, so in a rect that is not
// square the visible angles stretch too.
void AddRadial(UiMesh& mesh, Rect r, const Source& src, Color color, float amount, int origin,
               bool clockwise) {
    // Origin 0 starts at -90 degrees, the bottom, and each step adds 90: 1 is right, 2 top, 3
    // left.
    const float start = (-0.5f + 0.5f * static_cast<float>(origin)) * kPi;
    const float sweep = 2.0f * kPi * amount * (clockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // Corners lie at odd multiples of 45 degrees; each one inside the sweep bends the fan.
    for (int k = -9; k <= 9; ++k) {
        // These k values give corners from -765 to 855 degrees, which covers a full turn either
        // way from each of the four starts (-450 to 540).
        const float corner = kPi / 4 + static_cast<float>(k) * kPi / 2;
        // Distance from the start in the sweep's direction. A clockwise quarter from the bottom
        // runs from -90 to -180 degrees; the corner at -135 lies 45 along it and is kept.
        const float along = (corner - start) * (clockwise ? -1.0f : 1.0f);
        if (along > 1e-5f && along < std::abs(sweep) - 1e-5f) angles.push_back(corner);
    }
    // The start angle stays in front and the corners follow in sweep order; out of order, the
    // triangles would overlap.
    std::sort(angles.begin() + 1, angles.end(),
              [clockwise](float a, float b) { return clockwise ? a > b : a < b; });
    angles.push_back(start + sweep);
    auto vertex = [&](Vec2 square) {
        const Vec2 t = (square + Vec2(1.0f)) * 0.5f;
        return mesh.AddVertex(r.min() + r.size() * t, Lerp2(src.uvMin, src.uvMax, t), color);
    };
    const std::uint32_t centre = vertex(Vec2(0.0f));
    std::uint32_t previous = vertex(SquareBoundary(angles.front()));
    for (size_t i = 1; i < angles.size(); ++i) {
        const std::uint32_t next = vertex(SquareBoundary(angles[i]));
        mesh.AddTriangle(centre, previous, next);
        previous = next;
    }
}

void AddSliced(UiMesh& mesh, Rect r, const Sprite& sprite, const Source& src, Color color,
               float ppuMultiplier, bool fillCenter) {
    // Border in rect units, shrunk evenly when the rect is smaller than both borders together.
    Vec4 b = sprite.border / std::max(ppuMultiplier, 1e-4f);
    // Index axis is the left or bottom border and axis + 2 the right or top one. Borders of 20 and
    // 20 in a width of 30 are scaled by 0.75 to 15 each, which leaves the middle column empty.
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = b[axis] + b[axis + 2];
        const float size = r.size()[axis];
        if (sum > size && sum > 0) {
            b[axis] *= size / sum;
            b[axis + 2] *= size / sum;
        }
    }
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    const Vec2 uvSize = src.uvMax - src.uvMin;
    // Texture cuts use the sprite's full border, not the shrunken b, so a small corner still shows
    // its whole artwork.
    const float us[4] = {src.uvMin.x, src.uvMin.x + uvSize.x * sprite.border.x / sprite.width,
                         src.uvMax.x - uvSize.x * sprite.border.z / sprite.width, src.uvMax.x};
    const float vs[4] = {src.uvMin.y, src.uvMin.y + uvSize.y * sprite.border.y / sprite.height,
                         src.uvMax.y - uvSize.y * sprite.border.w / sprite.height, src.uvMax.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                         color);
        }
    }
}
}  // namespace

// Icons are drawn a little inside their rect, the way the font's own design box pads them.
constexpr float kIconInk = 0.9f;
// Limits the size at which icons are rasterised; in larger boxes PopulateMesh scales the glyph up.
constexpr int kMaxIconPixels = 256;

// "icon:<name>" sprites draw a glyph of the icon font; without the font, their stand-in atlas shape.
static bool DrawsIconGlyph(const std::string& sprite) {
    return IsIconSprite(sprite) && FindIcon(sprite) && FontLibrary::Get().HasIconFont();
}

const Sprite* Image::activeSprite() const {
    if (sprite.empty()) return nullptr;
    std::string_view name = sprite;
    if (IsIconSprite(sprite)) {
        const auto icon = FindIcon(sprite);
        // An icon drawn as a glyph has no atlas sprite, so SetNativeSize leaves its rect alone and
        // both preferred sizes are 0.
        if (icon && FontLibrary::Get().HasIconFont()) return nullptr;
        if (icon) name = icon->fallback;
    }
    const Sprite* s = SpriteAtlas::Get().Find(name);
    if (!s) {
        // Shared by all images and keyed by the requested name, because this lookup runs on each
        // mesh build and would otherwise repeat the warning.
        static std::set<std::string> warned;
        if (warned.insert(sprite).second) {
            Log::Warn("Image '{}': no sprite named '{}' in the atlas; drawing a plain rectangle",
                      gameObject().name(), sprite);
        }
    }
    return s;
}

void Image::SetNativeSize() {
    if (const Sprite* s = activeSprite()) {
        rectTransform().sizeDelta = {static_cast<float>(s->width), static_cast<float>(s->height)};
    }
}

float Image::preferredWidth() const {
    const Sprite* s = activeSprite();
    if (!s) return 0.0f;
    // A sliced image asks only for room for its two borders, since its centre can stretch to any
    // size.
    return type == Type::Sliced ? (s->border.x + s->border.z) / pixelsPerUnitMultiplier
                                : static_cast<float>(s->width);
}

float Image::preferredHeight() const {
    const Sprite* s = activeSprite();
    if (!s) return 0.0f;
    return type == Type::Sliced ? (s->border.y + s->border.w) / pixelsPerUnitMultiplier
                                : static_cast<float>(s->height);
}

void Image::PopulateMesh(UiMesh& mesh) const {
    const RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    if (r.width <= 0 || r.height <= 0) return;
    if (DrawsIconGlyph(sprite)) {
        // The glyph's ink, fitted into the rect with its own proportions and centred.
        const float box = std::min(r.width, r.height) * kIconInk;
        const int pixels = std::clamp(static_cast<int>(std::lround(box)), 1, kMaxIconPixels);
        const Glyph& g = FontLibrary::Get().GetIconGlyph(FindIcon(sprite)->codepoint, pixels);
        if (g.texture == 0 || g.width <= 0 || g.height <= 0) return;
        // Fits the longer side to the box. A 100x40 rect gives a box of 36, so a 30x24 glyph is
        // scaled by 1.2 to 36x28.8.
        const float scale = box / std::max(g.width, g.height);
        const Vec2 size(g.width * scale, g.height * scale);
        const Vec2 lo = r.center() - size * 0.5f;
        mesh.SetTexture(g.texture);
        mesh.AddQuad(lo, lo + size, g.uvMin, g.uvMax, effectiveColor());
        return;
    }
    const Sprite* s = activeSprite();
    Source src;
    if (s && s->name != "white") {
        src = {SpriteAtlas::Get().textureId(), s->uvMin, s->uvMax};
    }
    mesh.SetTexture(src.texture);
    const Color c = effectiveColor();

    if (s && type == Type::Sliced) {
        AddSliced(mesh, r, *s, src, c, pixelsPerUnitMultiplier, fillCenter);
        return;
    }
    if (s && preserveAspect && s->height > 0) {
        const float spriteRatio = static_cast<float>(s->width) / static_cast<float>(s->height);
        if (r.width / r.height > spriteRatio) {
            const float w = r.height * spriteRatio;
            // The spare width must be shared out before r.width changes. A square sprite in a
            // 200x100 rect leaves 100 spare, and a pivot of 0.5 moves x by 50.
            r.x += (r.width - w) * rt.pivot.x;
            r.width = w;
        } else {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * rt.pivot.y;
            r.height = h;
        }
    }
    if (type != Type::Filled) {
        mesh.AddQuad(r.min(), r.max(), src.uvMin, src.uvMax, c);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        if (amount >= 1.0f) {
            mesh.AddQuad(r.min(), r.max(), src.uvMin, src.uvMax, c);
        } else {
            // The mask wraps the origin into 0..3, so 4 means the bottom again.
            AddRadial(mesh, r, src, c, amount, fillOrigin & 3, fillClockwise);
        }
        return;
    }
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Fractions of the rect along each axis. A horizontal fill of 0.3 from the right keeps x from
    // 0.7 to 1, with y left whole.
    Vec2 lo(0.0f), hi(1.0f);
    if (fillOrigin == 0) {
        hi[axis] = amount;
    } else {
        lo[axis] = 1.0f - amount;
    }
    mesh.AddQuad(r.min() + r.size() * lo, r.min() + r.size() * hi, Lerp2(src.uvMin, src.uvMax, lo),
                 Lerp2(src.uvMin, src.uvMax, hi), c);
}

}  // namespace engine::ui
