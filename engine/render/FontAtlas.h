#pragma once
// Glyphs of one TrueType font at one pixel size, rasterised on demand (SDL2_ttf) into a CPU RGBA atlas
// (white, coverage in alpha, row 0 at the top). The renderer uploads the image when version() changes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class FontAtlas {
  public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle, v0 = top
        int width = 0, height = 0;             // cell size in pixels (height = line height)
        int advance = 0;                       // pen advance in pixels
    };

    /// The DejaVu Sans shipped with the fonts-dejavu-core package.
    static std::filesystem::path DefaultFontPath();

    /// Opens the font; fails with a message naming the file when it cannot be read.
    static Result<std::unique_ptr<FontAtlas>> Load(const std::filesystem::path& path, int pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The glyph for a code point, rasterised on first use; nullptr when the font has none and no
    /// replacement either. The pointer stays valid while the atlas lives.
    const Glyph* Find(char32_t codePoint);
    int lineHeight() const { return _lineHeight; }
    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<uint8_t>& rgba() const { return _rgba; }
    uint64_t version() const { return _version; }

  private:
    FontAtlas() = default;
    const Glyph* Rasterise(char32_t codePoint);

    void* _font = nullptr;  // TTF_Font
    int _lineHeight = 0;
    int _width = 0, _height = 0;
    int _penX = 0, _penY = 0, _rowHeight = 0;
    std::vector<uint8_t> _rgba;
    uint64_t _version = 0;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> _glyphs;
};

/// Splits UTF-8 text into code points; invalid bytes come out as U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& text);
/// The same into `out` (replacing what it held), for callers that decode every frame.
void DecodeUtf8(const std::string& text, std::vector<char32_t>& out);

}  // namespace engine
