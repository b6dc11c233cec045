#pragma once
// The UI font: DejaVu Sans (regular and bold) opened through SDL2_ttf, measured per pixel size and
// rasterised glyph by glyph into CPU RGBA pages that the renderer uploads. Works without a window.
// The files come from $HORDEWAY_FONT / $HORDEWAY_FONT_BOLD, SetFontFiles, or fonts-dejavu-core.
// Icons come from a second face, an icon font (Material Icons from fonts-material-design-icons-iconfont,
// $HORDEWAY_ICON_FONT or SetIconFontFile), rasterised into the same pages.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"

struct _TTF_Font;

namespace engine::ui {

struct FontMetrics {
    float ascent = 0;      // above the baseline
    float descent = 0;     // below the baseline (positive)
    float lineHeight = 0;  // baseline to baseline
};

struct Glyph {
    std::uint32_t texture = 0;      // 0 when the glyph has no pixels (a space)
    Vec2 uvMin{0.0f}, uvMax{0.0f};  // uvMin at the bitmap's bottom-left
    /// Bitmap placement from the pen position on the line's ascent line (x right, y down), in pixels.
    float offsetX = 0, offsetY = 0, width = 0, height = 0;
};

class FontLibrary {
  public:
    static FontLibrary& Get();
    ~FontLibrary();

    /// Uses these files from now on (drops what was opened). Empty bold = the regular file.
    void SetFontFiles(std::filesystem::path regular, std::filesystem::path bold = {});
    /// Back to the environment's or the system's DejaVu files.
    void UseDefaultFontFiles();
    /// Opens the font files if needed; the error names the missing or unreadable file.
    Result<void> EnsureLoaded();
    /// True when a real font is open; false means the stand-in metrics below are used.
    bool HasFont();

    FontMetrics Metrics(int pixelSize, bool bold);
    float Advance(std::uint32_t codepoint, int pixelSize, bool bold);
    float Kerning(std::uint32_t previous, std::uint32_t codepoint, int pixelSize, bool bold);
    /// The glyph's bitmap, rasterised on first use; valid until SetFontFiles.
    const Glyph& GetGlyph(std::uint32_t codepoint, int pixelSize, bool bold);

    /// Uses this icon font from now on (drops the icon glyphs made so far); empty = the default one.
    void SetIconFontFile(std::filesystem::path file);
    /// True when the icon font opens; the first failure logs once what to install.
    bool HasIconFont();
    /// The icon's bitmap at `pixelSize` (an empty glyph without the icon font); valid until
    /// SetIconFontFile.
    const Glyph& GetIconGlyph(std::uint32_t codepoint, int pixelSize);

  private:
    FontLibrary();
    _TTF_Font* Face(int pixelSize, bool bold);
    struct Page;
    Glyph Rasterise(_TTF_Font* face, std::uint32_t codepoint);
    void Reset();
    void ResetIcons();

    std::filesystem::path _regular, _bold;
    bool _tried = false;
    bool _ok = false;
    std::string _error;
    std::map<std::pair<int, bool>, _TTF_Font*> _faces;
    std::unordered_map<std::uint64_t, float> _advances;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::vector<std::unique_ptr<Page>> _pages;

    std::filesystem::path _iconFile;
    bool _iconTried = false;
    bool _iconOk = false;
    std::map<int, _TTF_Font*> _iconFaces;
    std::unordered_map<std::uint64_t, Glyph> _iconGlyphs;
};

}  // namespace engine::ui
