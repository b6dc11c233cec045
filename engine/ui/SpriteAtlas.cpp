/*
 * Draws the built-in UI shapes in code into one RGBA texture. Definitions gives each shape a name,
 * a pixel size, a border and a test that tells whether a point of the unit square is inside. The
 * constructor packs the shapes in list order, samples each test to get the coverage of every
 * pixel, stores that as alpha over white, and registers the finished texture. Get builds the atlas
 * on first use, and Find then looks sprites up by name.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/TextureRegistry.h"

namespace engine::ui {

namespace {
constexpr int kAtlasSize = 512;
constexpr int kPadding = 2;
constexpr int kSamples = 4;  // per axis, for smooth edges
constexpr float kPi = 3.14159265f;

// A shape is a predicate over the unit square [0,1]^2 (y up).
using Shape = std::function<bool(float x, float y)>;

struct Definition {
    const char* name;
    int width, height;
    Vec4 border;
    Shape inside;
};

// Clamping to the rect shrunk by r finds the nearest point of that core, so corners are measured
// from their circle's centre and straight sides along one axis. With 64 x 64 and r = 22, the point
// (1, 1) clamps to (22, 22), about 29.7 away, and is outside. Both w and h must be at least 2r for
// the clamp to be valid.
bool InRoundedRect(float x, float y, float w, float h, float r) {
    // x,y and sizes in pixels of the sprite.
    const float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Even-odd rule: each edge crossed on the way to the right flips the result. The test on y also
// skips horizontal edges, which keeps the division from meeting zero, and starting j at the last
// point closes the outline.
bool InPolygon(float x, float y, const std::vector<Vec2>& poly) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::vector<Vec2> StarPolygon() {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Tips and notches alternate every 36 degrees from straight up, which puts the top tip at
        // y = 0.98.
        const float radius = (i % 2 == 0) ? 0.5f : 0.2f;
        const float angle = kPi / 2 + static_cast<float>(i) * kPi / 5;
        points.push_back({0.5f + radius * std::cos(angle), 0.48f + radius * std::sin(angle)});
    }
    return points;
}

bool InSegment(float x, float y, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 p(x, y), ab = b - a;
    // Limiting t to the segment gives the stroke round ends. The two end points must differ, or
    // the division is by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) <= halfWidth;
}

// The tests capture their point lists by copy, because these locals are gone by the time the
// constructor calls them. List order decides where each sprite lands in the atlas.
std::vector<Definition> Definitions() {
    const std::vector<Vec2> star = StarPolygon();
    const std::vector<Vec2> arrow{{0.0f, 0.38f},  {0.55f, 0.38f}, {0.55f, 0.12f}, {1.0f, 0.5f},
                                  {0.55f, 0.88f}, {0.55f, 0.62f}, {0.0f, 0.62f}};
    const std::vector<Vec2> triangle{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}};
    // Nose up, two fins at the tail.
    const std::vector<Vec2> missile{{0.5f, 0.98f},  {0.62f, 0.78f}, {0.62f, 0.3f},  {0.8f, 0.1f},
                                    {0.62f, 0.14f}, {0.56f, 0.02f}, {0.44f, 0.02f}, {0.38f, 0.14f},
                                    {0.2f, 0.1f},   {0.38f, 0.3f},  {0.38f, 0.78f}};
    // A four-pointed throwing star.
    std::vector<Vec2> blade;
    for (int i = 0; i < 8; ++i) {
        const float radius = (i % 2 == 0) ? 0.5f : 0.14f;
        // The eighth-of-pi offset turns the tips to 22.5 degrees and every 90 degrees from there.
        const float angle = static_cast<float>(i) * kPi / 4 + kPi / 8;
        blade.push_back({0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)});
    }
    const std::vector<Vec2> shield{{0.1f, 0.85f}, {0.5f, 0.98f}, {0.9f, 0.85f},
                                   {0.85f, 0.4f}, {0.5f, 0.02f}, {0.15f, 0.4f}};
    return {
        {"white", 8, 8, Vec4(0.0f), [](float, float) { return true; }},
        {"roundedRect", 64, 64, Vec4(24.0f),
         [](float x, float y) { return InRoundedRect(x * 64, y * 64, 64, 64, 22); }},
        {"circle", 128, 128, Vec4(0.0f),
         [](float x, float y) { return (x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f) <= 0.25f; }},
        {"ring", 128, 128, Vec4(0.0f),
         [](float x, float y) {
             const float d = std::hypot(x - 0.5f, y - 0.5f);
             return d <= 0.5f && d >= 0.38f;
         }},
        {"arrow", 96, 96, Vec4(0.0f), [arrow](float x, float y) { return InPolygon(x, y, arrow); }},
        {"star", 128, 128, Vec4(0.0f), [star](float x, float y) { return InPolygon(x, y, star); }},
        {"heart", 128, 128, Vec4(0.0f),
         [](float x, float y) {
             // Maps x to u from -1.3 to 1.3 for the implicit heart curve below. On the centre line
             // the curve is filled for v from -1 to 1, so the bottom tip lies near y = 0.165.
             const float u = (x - 0.5f) * 2.6f, v = (y - 0.55f) * 2.6f;
             const float a = u * u + v * v - 1.0f;
             return a * a * a - u * u * v * v * v <= 0.0f;
         }},
        {"lock", 96, 128, Vec4(0.0f),
         [](float x, float y) {
             // Measured in pixels because the sprite is not square; in unit coordinates the
             // shackle's ring would come out as an ellipse.
             const float px = x * 96, py = y * 128;
             if (InRoundedRect(px, py, 96, 70, 10)) return true;
             // The shackle: an upper half ring on two straight legs that reach into the body.
             constexpr float cx = 48, cy = 82, inner = 20, outer = 31;
             if (py >= cy) {
                 const float d = std::hypot(px - cx, py - cy);
                 return d <= outer && d >= inner;
             }
             const float dx = std::abs(px - cx);
             return py >= 60 && dx >= inner && dx <= outer;
         }},
        {"check", 96, 96, Vec4(0.0f),
         [](float x, float y) {
             return InSegment(x, y, {0.1f, 0.5f}, {0.4f, 0.2f}, 0.09f) ||
                    InSegment(x, y, {0.4f, 0.2f}, {0.9f, 0.8f}, 0.09f);
         }},
        {"cross", 96, 96, Vec4(0.0f),
         [](float x, float y) {
             return InSegment(x, y, {0.15f, 0.15f}, {0.85f, 0.85f}, 0.09f) ||
                    InSegment(x, y, {0.15f, 0.85f}, {0.85f, 0.15f}, 0.09f);
         }},
        {"triangle", 96, 96, Vec4(0.0f), [triangle](float x, float y) { return InPolygon(x, y, triangle); }},
        // Pictograms for cards and stat lines.
        {"bullet", 96, 96, Vec4(0.0f),
         [](float x, float y) {
             // A round-nosed cartridge standing upright.
             if (x < 0.34f || x > 0.66f || y < 0.08f) return false;
             if (y <= 0.62f) return true;
             // Scaling y by 0.55 stretches the round nose into a half ellipse, 0.16 to each side
             // and about 0.29 high, ending near y = 0.91.
             return std::hypot(x - 0.5f, (y - 0.62f) * 0.55f) <= 0.16f;
         }},
        {"crosshair", 96, 96, Vec4(0.0f),
         [](float x, float y) {
             const float d = std::hypot(x - 0.5f, y - 0.5f);
             if (d <= 0.44f && d >= 0.34f) return true;
             // The arms stop 0.18 from the centre, or 0.13 with their round ends, which leaves a
             // gap around the dot of 0.06.
             const bool onCross = InSegment(x, y, {0.5f, 0.02f}, {0.5f, 0.32f}, 0.05f) ||
                                  InSegment(x, y, {0.5f, 0.68f}, {0.5f, 0.98f}, 0.05f) ||
                                  InSegment(x, y, {0.02f, 0.5f}, {0.32f, 0.5f}, 0.05f) ||
                                  InSegment(x, y, {0.68f, 0.5f}, {0.98f, 0.5f}, 0.05f);
             return onCross || d <= 0.06f;
         }},
        {"missile", 96, 96, Vec4(0.0f), [missile](float x, float y) { return InPolygon(x, y, missile); }},
        {"flame", 96, 96, Vec4(0.0f),
         [](float x, float y) {
             // A drop whose point flickers up: a circle below, a narrowing tongue above.
             if (std::hypot(x - 0.5f, y - 0.36f) <= 0.3f) return true;
             if (y < 0.36f || y > 0.98f) return false;
             // The 0.62 is the height from 0.36 to 0.98, so the half width falls from 0.3 to 0 at
             // the tip while the middle line drifts from x = 0.5 to 0.58.
             const float half = 0.3f * (0.98f - y) / 0.62f;
             const float lean = 0.08f * (y - 0.36f) / 0.62f;
             return std::abs(x - 0.5f - lean) <= half;
         }},
        {"blade", 96, 96, Vec4(0.0f), [blade](float x, float y) { return InPolygon(x, y, blade); }},
        {"drone", 96, 96, Vec4(0.0f),
         [](float x, float y) {
             if (InSegment(x, y, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.06f) ||
                 InSegment(x, y, {0.2f, 0.8f}, {0.8f, 0.2f}, 0.06f))
                 return true;
             if (std::hypot(x - 0.5f, y - 0.5f) <= 0.14f) return true;
             for (const Vec2 rotor :
                  {Vec2(0.2f, 0.2f), Vec2(0.8f, 0.2f), Vec2(0.2f, 0.8f), Vec2(0.8f, 0.8f)}) {
                 const float d = std::hypot(x - rotor.x, y - rotor.y);
                 if (d <= 0.17f && d >= 0.11f) return true;
             }
             return false;
         }},
        {"shield", 96, 96, Vec4(0.0f), [shield](float x, float y) { return InPolygon(x, y, shield); }},
        {"clock", 96, 96, Vec4(0.0f),
         [](float x, float y) {
             const float d = std::hypot(x - 0.5f, y - 0.5f);
             // The longer hand points up and the shorter one right, showing three o'clock.
             return (d <= 0.46f && d >= 0.37f) || InSegment(x, y, {0.5f, 0.5f}, {0.5f, 0.78f}, 0.05f) ||
                    InSegment(x, y, {0.5f, 0.5f}, {0.7f, 0.5f}, 0.05f);
         }},
    };
}
}  // namespace

SpriteAtlas& SpriteAtlas::Get() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() : _textureId(TextureRegistry::NextId()), _width(kAtlasSize), _height(kAtlasSize) {
    _pixels.assign(static_cast<size_t>(_width * _height * 4), 0);
    int penX = kPadding, penY = kPadding, shelf = 0;
    for (const Definition& d : Definitions()) {
        // A sprite that would cross the right edge opens a new shelf below the tallest one of the
        // current shelf. Only the width is tested here, so the shelves must fit the height: the
        // present list fills four, ending at row 456 of 512.
        if (penX + d.width + kPadding > _width) {
            penX = kPadding;
            penY += shelf + kPadding;
            shelf = 0;
        }
        Sprite s;
        s.name = d.name;
        s.x = penX;
        s.y = penY;
        s.width = d.width;
        s.height = d.height;
        s.border = d.border;
        // Half a texel in so bilinear filtering never reads the neighbour.
        s.uvMin = {(s.x + 0.5f) / _width, (s.y + s.height - 0.5f) / _height};
        // Rows are stored from the top, so uvMin takes the bottom row and the larger v. A sprite 8
        // high at y = 2 runs from 9.5 / 512 at its bottom to 2.5 / 512 at its top.
        s.uvMax = {(s.x + s.width - 0.5f) / _width, (s.y + 0.5f) / _height};
        for (int py = 0; py < d.height; ++py) {
            for (int px = 0; px < d.width; ++px) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Samples sit at the centres of a 4 x 4 grid within the pixel, at offsets
                        // 0.125, 0.375, 0.625 and 0.875.
                        const float fx = (px + (sx + 0.5f) / kSamples) / d.width;
                        const float fy = 1.0f - (py + (sy + 0.5f) / kSamples) / d.height;  // row 0 = top
                        if (d.inside(fx, fy)) ++hits;
                    }
                }
                const size_t at =
                    (static_cast<size_t>(s.y + py) * _width + static_cast<size_t>(s.x + px)) * 4;
                // Uncovered pixels of a sprite are white too, so filtering across an edge fades
                // only the alpha and brings in no dark fringe.
                _pixels[at] = _pixels[at + 1] = _pixels[at + 2] = 255;
                // Full coverage of 16 hits gives 255, and 8 hits give 127 after integer division.
                _pixels[at + 3] = static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
            }
        }
        _sprites.push_back(std::move(s));
        penX += d.width + kPadding;
        shelf = std::max(shelf, d.height);
    }
    // Registered last, when the pixels are complete. The registry is handed a pointer to _pixels,
    // which stays valid because Get keeps the atlas in a function static.
    TextureRegistry::Set({_textureId, _width, _height, 1, &_pixels});
}

// Names must match exactly, and an unknown one gives nullptr. The result points into _sprites, so
// adding to that vector later could leave it dangling.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    for (const Sprite& s : _sprites) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace engine::ui
