#include "engine/ui/Font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/ui/TextureRegistry.h"

namespace engine::ui {

namespace {
constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kDefaultIcons =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
constexpr int kPageSize = 1024;
constexpr int kGlyphPadding = 1;
// Stand-in proportions when no font file can be read, so layout stays usable and predictable.
constexpr float kFallbackAdvance = 0.55f, kFallbackAscent = 0.8f, kFallbackDescent = 0.2f;

// Packs the codepoint into the upper 32 bits, the size into bits 1 to 31 and bold into bit 0, so
// different combinations cannot collide. For codepoint 65 at size 16 in bold, the lower half is 16
// * 2 + 1 = 33.
std::uint64_t Key(std::uint32_t codepoint, int size, bool bold) {
    return (static_cast<std::uint64_t>(codepoint) << 32) |
           (static_cast<std::uint64_t>(size & 0x7fffffff) << 1) | (bold ? 1u : 0u);
}

// Why `file` cannot serve as a font ("" when it opens); `install` says how to get it.
std::string ProbeFontFile(const std::filesystem::path& file, const char* install) {
    // Starts SDL_ttf on first need; later probes find it running.
    if (!TTF_WasInit() && TTF_Init() != 0) return std::string("SDL_ttf could not start: ") + TTF_GetError();
    if (!std::filesystem::exists(file)) return "font file " + file.string() + " not found (" + install + ")";
    TTF_Font* probe = TTF_OpenFont(file.string().c_str(), 16);
    if (!probe) return "font file " + file.string() + " could not be read: " + TTF_GetError();
    TTF_CloseFont(probe);
    return "";
}

// A variable that is set but empty counts as unset.
std::filesystem::path FromEnv(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path(fallback);
}
}  // namespace

// One square texture filled in rows, called shelves. penX and penY mark where the next glyph goes,
// and shelf is the height of the tallest glyph in the current row.
struct FontLibrary::Page {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> pixels =
        std::vector<std::uint8_t>(static_cast<size_t>(kPageSize * kPageSize * 4), 0);
    int penX = kGlyphPadding, penY = kGlyphPadding, shelf = 0;
    std::uint64_t version = 0;
};

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
    : _regular(FromEnv("HORDEWAY_FONT", kDefaultRegular)),
      _bold(FromEnv("HORDEWAY_FONT_BOLD", kDefaultBold)),
      _iconFile(FromEnv("HORDEWAY_ICON_FONT", kDefaultIcons)) {}

// Faces have to be closed before TTF_Quit, which shuts down the library they belong to.
FontLibrary::~FontLibrary() {
    Reset();
    ResetIcons();
    if (TTF_WasInit()) TTF_Quit();
}

// Forgets everything derived from the current text font files, and clears _tried so the next use
// probes again. The pages are left alone, since icon glyphs live on them as well.
void FontLibrary::Reset() {
    for (auto& [key, face] : _faces) {
        if (face) TTF_CloseFont(face);
    }
    _faces.clear();
    _advances.clear();
    _glyphs.clear();
    _tried = false;
    _ok = false;
}

void FontLibrary::ResetIcons() {
    for (auto& [size, face] : _iconFaces) {
        if (face) TTF_CloseFont(face);
    }
    _iconFaces.clear();
    _iconGlyphs.clear();
    _iconTried = false;
    _iconOk = false;
}

void FontLibrary::SetIconFontFile(std::filesystem::path file) {
    ResetIcons();
    _iconFile = file.empty() ? FromEnv("HORDEWAY_ICON_FONT", kDefaultIcons) : std::move(file);
}

bool FontLibrary::HasIconFont() {
    // The flag is set before the probe's result is known, so success or failure is decided once
    // and the warning is logged once until ResetIcons.
    if (_iconTried) return _iconOk;
    _iconTried = true;
    const std::string error =
        ProbeFontFile(_iconFile,
                      "install fonts-material-design-icons-iconfont or set HORDEWAY_ICON_FONT to the "
                      "MaterialIcons-Regular.ttf file");
    _iconOk = error.empty();
    if (!_iconOk) Log::Warn("UI icons: {}; icons are drawn as plain shapes", error);
    return _iconOk;
}

const Glyph& FontLibrary::GetIconGlyph(std::uint32_t codepoint, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    const std::uint64_t key = Key(codepoint, pixelSize, false);
    if (auto it = _iconGlyphs.find(key); it != _iconGlyphs.end()) return it->second;
    TTF_Font* face = nullptr;
    if (HasIconFont()) {
        if (auto it = _iconFaces.find(pixelSize); it != _iconFaces.end()) {
            face = it->second;
        } else {
            face = TTF_OpenFont(_iconFile.string().c_str(), pixelSize);
            if (!face)
                Log::Error("UI icons: font file {} could not be opened at size {}: {}", _iconFile.string(),
                           pixelSize, TTF_GetError());
            // A null face is stored too, so a size that fails to open is neither retried nor
            // logged for every glyph.
            _iconFaces[pixelSize] = face;
        }
    }
    return _iconGlyphs.emplace(key, face ? Rasterise(face, codepoint) : Glyph{}).first->second;
}

void FontLibrary::SetFontFiles(std::filesystem::path regular, std::filesystem::path bold) {
    Reset();
    _regular = std::move(regular);
    // _regular has been replaced by now, so an empty bold path falls back to the new regular file,
    // not the previous one.
    _bold = bold.empty() ? _regular : std::move(bold);
}

void FontLibrary::UseDefaultFontFiles() {
    SetFontFiles(FromEnv("HORDEWAY_FONT", kDefaultRegular), FromEnv("HORDEWAY_FONT_BOLD", kDefaultBold));
}

// Probes only the regular file. Later calls repeat the stored outcome, including the error text,
// until Reset.
Result<void> FontLibrary::EnsureLoaded() {
    if (_tried) return _ok ? Result<void>{} : Result<void>{Fail(_error)};
    _tried = true;
    const std::string error =
        ProbeFontFile(_regular, "install fonts-dejavu-core or set HORDEWAY_FONT to a .ttf file");
    _ok = error.empty();
    if (!_ok) _error = "UI text: " + error;
    if (!_ok) Log::Error("{}; text is laid out with stand-in metrics and not drawn", _error);
    return _ok ? Result<void>{} : Result<void>{Fail(_error)};
}

bool FontLibrary::HasFont() {
    return EnsureLoaded().ok();
}

_TTF_Font* FontLibrary::Face(int pixelSize, bool bold) {
    if (!HasFont()) return nullptr;
    pixelSize = std::max(1, pixelSize);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = _faces.find(key); it != _faces.end()) return it->second;
    // A missing bold file degrades to the regular one. The face is still cached under the bold
    // key.
    const std::filesystem::path& file = (bold && std::filesystem::exists(_bold)) ? _bold : _regular;
    TTF_Font* face = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!face)
        Log::Error("UI text: font file {} could not be opened at size {}: {}", file.string(), pixelSize,
                   TTF_GetError());
    _faces[key] = face;
    return face;
}

// Without a face the numbers are fixed fractions of the size: at 20 pixels the ascent is 16, the
// descent 4 and the line height 20. SDL_ttf reports descent as a negative number, hence the sign
// change.
FontMetrics FontLibrary::Metrics(int pixelSize, bool bold) {
    TTF_Font* face = Face(pixelSize, bold);
    if (!face) {
        const float s = static_cast<float>(pixelSize);
        return {s * kFallbackAscent, s * kFallbackDescent, s};
    }
    return {static_cast<float>(TTF_FontAscent(face)), static_cast<float>(-TTF_FontDescent(face)),
            static_cast<float>(TTF_FontLineSkip(face))};
}

// With no face, each character is 0.55 of the size wide, so 11 at 20 pixels. With a face, a failed
// metrics call gives 0 instead.
float FontLibrary::Advance(std::uint32_t codepoint, int pixelSize, bool bold) {
    const std::uint64_t key = Key(codepoint, pixelSize, bold);
    if (auto it = _advances.find(key); it != _advances.end()) return it->second;
    float advance = static_cast<float>(pixelSize) * kFallbackAdvance;
    if (TTF_Font* face = Face(pixelSize, bold)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        advance = TTF_GlyphMetrics32(face, codepoint, &minx, &maxx, &miny, &maxy, &adv) == 0
                      ? static_cast<float>(adv)
                      : 0.0f;
    }
    _advances[key] = advance;
    return advance;
}

float FontLibrary::Kerning(std::uint32_t previous, std::uint32_t codepoint, int pixelSize, bool bold) {
    TTF_Font* face = Face(pixelSize, bold);
    // A previous codepoint of 0 stands for the absence of one, as at the start of a line.
    if (!face || previous == 0) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, previous, codepoint));
}

const Glyph& FontLibrary::GetGlyph(std::uint32_t codepoint, int pixelSize, bool bold) {
    const std::uint64_t key = Key(codepoint, pixelSize, bold);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    return _glyphs.emplace(key, Rasterise(Face(pixelSize, bold), codepoint)).first->second;
}

// Draws the character in white, trims it, copies it into a page and returns its place there. A
// blank Glyph comes back for whitespace, a missing face or any failed step; spacing is unaffected,
// because it comes from Advance.
Glyph FontLibrary::Rasterise(TTF_Font* face, std::uint32_t codepoint) {
    Glyph g;
    if (!face || codepoint == ' ' || codepoint == '\t') return g;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    // RGBA32 fixes the byte order in memory on every platform, which is why alpha can be read at
    // offset 3 of each pixel below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return g;
    // Trim to the pixels that show, so the pages hold only ink.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (px[y * s->pitch + x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    // x1 keeps its starting value of -1 only if no pixel had any alpha.
    if (x1 < 0) {
        SDL_FreeSurface(s);
        return g;
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // A glyph wider or taller than 1022 pixels would not fit even an empty page with padding on
    // both sides, so it is left blank.
    if (w + 2 * kGlyphPadding > kPageSize || h + 2 * kGlyphPadding > kPageSize) {
        SDL_FreeSurface(s);
        return g;
    }
    Page* page = _pages.empty() ? nullptr : _pages.back().get();
    // Starts a new shelf when the row is full. With penX at 1000, a glyph 30 wide needs 1031 and
    // wraps; from penY 1 and a shelf 20 high, the next row begins at 22.
    if (page && page->penX + w + kGlyphPadding > kPageSize) {
        page->penX = kGlyphPadding;
        page->penY += page->shelf + kGlyphPadding;
        page->shelf = 0;
    }
    // Checked after the wrap, because that may have pushed penY past the bottom. Only the newest
    // page is tried, so space left on earlier ones stays empty.
    if (!page || page->penY + h + kGlyphPadding > kPageSize) {
        _pages.push_back(std::make_unique<Page>());
        page = _pages.back().get();
        page->id = TextureRegistry::NextId();
    }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* dst =
            page->pixels.data() + (static_cast<size_t>(page->penY + y) * kPageSize + page->penX) * 4;
        // Copied row by row, since the surface's pitch differs from the page's row length.
        std::memcpy(dst, px + (y0 + y) * s->pitch + x0 * 4, static_cast<size_t>(w) * 4);
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(face, codepoint, &minx, &maxx, &miny, &maxy, &adv);
    g.texture = page->id;
    // The trimmed columns are added back so the ink keeps its place, and a negative minx shifts it
    // left of the pen.
    g.offsetX = static_cast<float>(x0 + std::min(0, minx));
    g.offsetY = static_cast<float>(y0);
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    // V is flipped: uvMin takes the glyph's bottom row and uvMax its top. Both must be computed
    // before the pen advances.
    g.uvMin = {static_cast<float>(page->penX) / kPageSize, static_cast<float>(page->penY + h) / kPageSize};
    g.uvMax = {static_cast<float>(page->penX + w) / kPageSize, static_cast<float>(page->penY) / kPageSize};
    page->penX += w + kGlyphPadding;
    page->shelf = std::max(page->shelf, h);
    ++page->version;
    // The version is raised first so the registered entry carries the new number. It points at the
    // page's own pixel vector, which stays put when _pages grows because each page is held by
    // unique_ptr.
    TextureRegistry::Set({page->id, kPageSize, kPageSize, page->version, &page->pixels});
    SDL_FreeSurface(s);
    return g;
}

}  // namespace engine::ui
