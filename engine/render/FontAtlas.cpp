/*
 * Draws glyphs on demand into one fixed-size RGBA image and decodes UTF-8 text into the code
 * points used to look them up. Find serves from the cache, else has Rasterise draw the glyph,
 * place it at the pen and record its texture coordinates, else falls back to the replacement
 * character. The pen, the row height and the pixels only move forward: glyphs are never evicted.
 * Atlases share SDL_ttf through a user count, so each successful Load is paired with one
 * destructor run.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kGlyphPadding = 1;
constexpr char32_t kReplacement = 0xFFFD;

// SDL_ttf is process-wide; every atlas shares one init.
int g_ttfUsers = 0;

}  // namespace

std::filesystem::path FontAtlas::DefaultFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

Result<std::unique_ptr<FontAtlas>> FontAtlas::Load(const std::filesystem::path& path, int pixelSize) {
    if (g_ttfUsers == 0 && TTF_Init() != 0)
        return Fail(fmt::format("cannot start the font system: {}", TTF_GetError()));
    // Counted before the font is opened, so the failure path below must take it back, or SDL_ttf
    // would never shut down.
    ++g_ttfUsers;
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!font) {
        if (--g_ttfUsers == 0) TTF_Quit();
        return Fail(fmt::format("cannot open the font {}: {} (install fonts-dejavu-core or set another font)",
                                path.string(), TTF_GetError()));
    }
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->_font = font;
    atlas->_lineHeight = TTF_FontHeight(font);
    atlas->_width = atlas->_height = kAtlasSize;
    atlas->_rgba.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    // Transparent white everywhere, so bilinear filtering at glyph edges never darkens the colour.
    for (size_t i = 0; i < atlas->_rgba.size(); i += 4) std::memset(&atlas->_rgba[i], 255, 3);
    // Goes up again with each glyph that adds pixels, so a copy of the image can be told to be out
    // of date.
    atlas->_version = 1;
    return atlas;
}

FontAtlas::~FontAtlas() {
    if (_font) {
        // The font has to be closed while SDL_ttf is still running, so this comes before the count
        // drops.
        TTF_CloseFont(static_cast<TTF_Font*>(_font));
        if (--g_ttfUsers == 0) TTF_Quit();
    }
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t cp) {
    if (auto it = _glyphs.find(cp); it != _glyphs.end()) return it->second.get();
    if (const Glyph* g = Rasterise(cp)) return g;
    // The replacement itself must not fall back, or a font without it would recurse forever. In
    // that case the result is null, which callers have to handle.
    return cp == kReplacement ? nullptr : Find(kReplacement);
}

const FontAtlas::Glyph* FontAtlas::Rasterise(char32_t cp) {
    auto* font = static_cast<TTF_Font*>(_font);
    // A space is let through even if the font does not list it, since its advance is still wanted.
    if (cp != ' ' && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) return nullptr;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return nullptr;
    auto glyph = std::make_unique<Glyph>();
    glyph->advance = advance;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (rendered) {
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (surface) {
            const int w = surface->w, h = surface->h;
            // Glyphs fill rows from left to right. With the pen at 1000 in a 1024 wide atlas, a
            // glyph 30 wide needs 1031, so a new row starts below the tallest glyph of this one:
            // if that was 20 high, the pen drops by 21.
            if (_penX + w + kGlyphPadding > _width) {
                _penX = 0;
                _penY += _rowHeight + kGlyphPadding;
                _rowHeight = 0;
            }
            if (_penY + h > _height) {
                Log::Warn("font atlas full: glyph U+{:04X} is not drawn", static_cast<uint32_t>(cp));
                SDL_FreeSurface(surface);
                return nullptr;
            }
            SDL_LockSurface(surface);
            uint8_t coverage = 0;
            for (int y = 0; y < h; ++y) {
                // Rows are stepped by pitch, not by width * 4, because a surface may pad its rows.
                const auto* src =
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
                uint8_t* dst = &_rgba[(static_cast<size_t>(_penY + y) * _width + _penX) * 4];
                for (int x = 0; x < w; ++x) {
                    // Only alpha is copied; the colour stays the white laid down in Load.
                    dst[x * 4 + 3] = src[x * 4 + 3];
                    coverage = std::max(coverage, src[x * 4 + 3]);
                }
            }
            SDL_UnlockSurface(surface);
            // Blank glyphs (spaces) only advance the pen: no quad, no atlas room.
            if (coverage == 0) {
                SDL_FreeSurface(surface);
                // The pen and _version stay as they are: only zero alpha was written, and the next
                // glyph can use the same place.
                const Glyph* out = glyph.get();
                _glyphs.emplace(cp, std::move(glyph));
                return out;
            }
            glyph->width = w;
            glyph->height = h;
            // Texture coordinates are fractions of the atlas: a glyph 16 wide at pen 512 runs from
            // u 0.5 to 0.515625.
            glyph->u0 = static_cast<float>(_penX) / _width;
            glyph->v0 = static_cast<float>(_penY) / _height;
            glyph->u1 = static_cast<float>(_penX + w) / _width;
            glyph->v1 = static_cast<float>(_penY + h) / _height;
            _penX += w + kGlyphPadding;
            _rowHeight = std::max(_rowHeight, h);
            ++_version;
            SDL_FreeSurface(surface);
        }
    }
    // Also reached when rendering or conversion gave no surface; the glyph is then cached for its
    // advance alone.
    const Glyph* out = glyph.get();
    _glyphs.emplace(cp, std::move(glyph));
    return out;
}

std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    DecodeUtf8(text, out);
    return out;
}

void DecodeUtf8(const std::string& text, std::vector<char32_t>& out) {
    out.clear();
    // Each code point uses up at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte tell how many bytes follow; -1 marks a byte that cannot
        // start a sequence, such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The shift drops the length bits: for 0xC3 0xA9 the mask is 0x1F, leaving 3, and the next
        // byte adds 0x29, giving 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= text.size()) {
                valid = false;
                break;
            }
            const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!valid) {
            out.push_back(kReplacement);
            // Only the lead byte is skipped, so the bytes after it are read afresh: 0xE2 followed
            // by 'A' gives a replacement and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

}  // namespace engine
