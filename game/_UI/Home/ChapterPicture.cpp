/*
 * Paints a skyline in software and draws it as one textured quad. PopulateMesh looks the picture
 * name up in a process-wide cache; on a miss it chooses a palette, paints the pixels with a
 * generator seeded from the name and registers them as a texture. Every instance with the same
 * name shares that texture. Since the name alone is the key, the palettes present at the first
 * painting decide the result for good.
 */
#include "game/_UI/Home/ChapterPicture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextureRegistry.h"
#include "engine/ui/UiMesh.h"

namespace {
namespace ui = engine::ui;

struct PaintedTexture {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> pixels;
};

// Painted pictures by name; the registry keeps pointers to their pixels, so they are never dropped.
std::map<std::string, std::unique_ptr<PaintedTexture>>& Cache() {
    static std::map<std::string, std::unique_ptr<PaintedTexture>> cache;
    return cache;
}

// Static because PaletteFor hands out a reference to it.
const PicturePalette& GreyPalette() {
    static const PicturePalette grey{"",
                                     {0.5f, 0.5f, 0.55f, 1.0f},
                                     {0.7f, 0.7f, 0.72f, 1.0f},
                                     {0.9f, 0.9f, 0.9f, 1.0f},
                                     {0.4f, 0.4f, 0.45f, 1.0f},
                                     {0.25f, 0.25f, 0.3f, 1.0f},
                                     {0.95f, 0.9f, 0.6f, 1.0f},
                                     {0.2f, 0.2f, 0.22f, 1.0f}};
    return grey;
}

// A small deterministic stream (the picture must not depend on the game's random streams).
struct Lcg {
    std::uint32_t state;
    std::uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat with short periods, so they are dropped before
        // callers take remainders.
        return state >> 8;
    }
    // Uses 16 bits, and both 0 and 1 can come out.
    float Unit() { return static_cast<float>(Next() & 0xFFFF) / 65535.0f; }
};

ui::Color Mix(ui::Color a, ui::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Does no bounds check, so callers must clip x and y to the picture. Adding 0.5 rounds to the
// nearest byte: 0.5 becomes 128.
void Put(std::vector<std::uint8_t>& px, int width, int x, int y, ui::Color c) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    px[i] = byte(c.r);
    px[i + 1] = byte(c.g);
    px[i + 2] = byte(c.b);
    px[i + 3] = 255;
}

// One row of blocks across the picture; heights are fractions of the picture height from the bottom.
void Blocks(std::vector<std::uint8_t>& px, int width, int height, Lcg& rng, int groundTop, float minH,
            float maxH, ui::Color body, const ui::Color* windows) {
    // Starts up to 11 pixels left of the edge, so the first block can be cut off like one that
    // continues outside the picture.
    int x = -static_cast<int>(rng.Next() % 12);
    while (x < width) {
        const int w = 10 + static_cast<int>(rng.Next() % 22);
        // Rows count downwards, so a taller block has a smaller top. With height 128, groundTop
        // 102, a range of 0.25 to 0.6 and a draw of 0.5, the block is 54 pixels tall and starts at
        // row 48.
        const int top =
            groundTop - static_cast<int>((minH + (maxH - minH) * rng.Unit()) * static_cast<float>(height));
        for (int xx = std::max(x, 0); xx < std::min(x + w, width); ++xx) {
            for (int y = std::max(top, 0); y < groundTop; ++y) {
                ui::Color c = body;
                if (windows) {
                    const int lx = xx - x, ly = y - top;
                    // Windows are 2 pixels wide every 5 columns and 3 high every 6 rows, measured
                    // from the block's own corner. The margins drop the first cell, so the first
                    // window covers columns 5 to 6 and rows 6 to 8.
                    const bool inWindow = lx > 1 && lx < w - 2 && ly > 2 && (lx % 5) < 2 && (ly % 6) < 3;
                    // Not every window is lit; the pattern is fixed per block by its position.
                    if (inWindow &&
                        ((static_cast<unsigned>(x * 7 + (ly / 6) * 13 + (lx / 5) * 5)) % 3) != 0) {
                        // The test uses whole cell numbers, so a window is lit or dark as one
                        // piece. For x = 10 and the first window, 70 + 13 + 5 = 88 leaves
                        // remainder 1, which is lit.
                        c = *windows;
                    }
                }
                Put(px, width, xx, y, c);
            }
        }
        x += w + static_cast<int>(rng.Next() % 4);
    }
}
}  // namespace

// Gives the same value on every run and platform, which std::hash does not promise; the unsigned
// wrap-around is part of the result.
std::uint32_t ChapterPicture::Seed(const std::string& worldIcon) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : worldIcon) hash = (hash ^ c) * 16777619u;
    return hash;
}

// An exact name wins wherever it stands in the list; otherwise the hash picks among the unnamed
// palettes, or among all of them if none is unnamed. The result refers into the given vector,
// which must outlive its use.
const PicturePalette& ChapterPicture::PaletteFor(const std::vector<PicturePalette>& palettes,
                                                 const std::string& worldIcon) {
    std::vector<const PicturePalette*> fallbacks;
    for (const PicturePalette& palette : palettes) {
        if (!palette.worldIcon.empty() && palette.worldIcon == worldIcon) return palette;
        if (palette.worldIcon.empty()) fallbacks.push_back(&palette);
    }
    if (fallbacks.empty())
        return palettes.empty() ? GreyPalette() : palettes[Seed(worldIcon) % palettes.size()];
    return *fallbacks[Seed(worldIcon) % fallbacks.size()];
}

// Paints back to front, each layer overwriting the last: sky and sun, ground, far blocks, near
// blocks, road. All random draws come from one stream, so adding or reordering a draw changes
// every shape that follows.
std::vector<std::uint8_t> ChapterPicture::Paint(const PicturePalette& p, std::uint32_t seed, int width,
                                                int height) {
    std::vector<std::uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    Lcg rng{seed | 1u};
    const int groundTop = height * 4 / 5;
    // Sky with a low sun whose place depends on the chapter.
    const float sunX = (0.2f + 0.6f * rng.Unit()) * static_cast<float>(width);
    const float sunY = (0.25f + 0.2f * rng.Unit()) * static_cast<float>(height);
    const float sunR = static_cast<float>(height) * (0.09f + 0.05f * rng.Unit());
    for (int y = 0; y < groundTop; ++y) {
        const ui::Color sky =
            Mix(p.skyTop, p.skyBottom, static_cast<float>(y) / static_cast<float>(groundTop));
        for (int x = 0; x < width; ++x) {
            const float d = std::hypot(static_cast<float>(x) - sunX, static_cast<float>(y) - sunY);
            // The glow is 0.35 at the sun's rim and fades to nothing at 3.5 radii from its centre.
            const float glow = std::clamp(1.0f - (d - sunR) / (sunR * 2.5f), 0.0f, 1.0f) * 0.35f;
            Put(px, width, x, y, d <= sunR ? p.sun : Mix(sky, p.sun, glow));
        }
    }
    for (int y = groundTop; y < height; ++y) {
        for (int x = 0; x < width; ++x) Put(px, width, x, y, p.ground);
    }
    Blocks(px, width, height, rng, groundTop, 0.25f, 0.6f, p.farBlocks, nullptr);
    Blocks(px, width, height, rng, groundTop, 0.12f, 0.42f, p.nearBlocks, &p.windows);
    // A road line along the ground.
    for (int x = 0; x < width; ++x) {
        // Dashes of 8 pixels with gaps of 8. At height 128 the ground begins at row 102 and the
        // line lies on row 115.
        if ((x / 8) % 2 == 0) Put(px, width, x, groundTop + (height - groundTop) / 2, p.windows);
    }
    return px;
}

void ChapterPicture::PopulateMesh(ui::UiMesh& mesh) const {
    auto& slot = Cache()[_picture];
    if (!slot) {
        slot = std::make_unique<PaintedTexture>();
        static const std::vector<PicturePalette> none;
        slot->pixels =
            Paint(PaletteFor(palettes ? *palettes : none, _picture), Seed(_picture), kWidth, kHeight);
        slot->id = ui::TextureRegistry::NextId();
        // The registry receives a pointer to the pixels, so the vector must not be resized or
        // freed afterwards.
        ui::TextureRegistry::Set({slot->id, kWidth, kHeight, 1, &slot->pixels});
    }
    const ui::Rect r = rectTransform().rect();
    mesh.SetTexture(slot->id);
    // Rows are stored top first; uv v = 1 at the top edge.
    mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, {0.0f, 1.0f}, {1.0f, 0.0f}, effectiveColor());
    // Later quads in this mesh would otherwise sample the picture.
    mesh.SetTexture(0);
}
