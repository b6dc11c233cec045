/*
 * Turns a label's string into positioned glyphs, reports its preferred size, and emits textured
 * quads for drawing. SettingsFor packs the public fields into a TextSettings, and Cached runs
 * LayoutText only when the text or a setting differs from what its slot last held. The slots are
 * mutable so that const queries can fill them; layout() uses slot 0, which drawing and
 * cachedFontSize rely on.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr float kUnbounded = 1e9f;
}

TextSettings Text::SettingsFor(float width, float height, bool wrap) const {
    TextSettings s;
    s.fontSize = fontSize;
    s.bold = fontStyle == FontStyle::Bold;
    s.richText = supportRichText;
    s.wrap = wrap;
    s.width = width;
    s.height = height;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    return s;
}

const TextLayoutResult& Text::Cached(const TextSettings& s, int slot) const {
    Cache& c = _cache[slot];
    if (!c.valid || c.settings != s || c.text != text) {
        c.result = LayoutText(text, s);
        c.settings = s;
        c.text = text;
        c.valid = true;
    }
    return c.result;
}

int Text::BestFitSize(float width, float height) const {
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo 10 and hi 11, mid is 11, whereas a mid of
        // 10 that fits would leave lo unchanged forever. If no size fits, lo stays at the minimum.
        const int mid = (lo + hi + 1) / 2;
        TextSettings s = SettingsFor(width, height, wrap);
        s.fontSize = mid;
        s.truncate = false;
        if (LayoutText(text, s).fits) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

int Text::cachedFontSize() const {
    // Refreshes slot 0 first, so the size read below belongs to the current text and rect.
    layout();
    return _cache[0].settings.fontSize;
}

const TextLayoutResult& Text::layout() const {
    const Rect r = rectTransform().rect();
    TextSettings s = SettingsFor(r.width, r.height, horizontalOverflow == HorizontalWrapMode::Wrap);
    if (resizeTextForBestFit) {
        // Best fit is the expensive path; reuse the size found for the same text and rect.
        const Cache& c = _cache[0];
        TextSettings probe = s;
        // Borrowing the cached size makes the comparison cover the settings other than the one the
        // search decides.
        probe.fontSize = c.settings.fontSize;
        if (c.valid && c.text == text && c.settings == probe) return c.result;
        s.fontSize = BestFitSize(r.width, r.height);
    }
    return Cached(s, 0);
}

float Text::preferredWidth() const {
    return Cached(SettingsFor(kUnbounded, kUnbounded, false), 1).width;
}

float Text::preferredHeight() const {
    const Rect r = rectTransform().rect();
    TextSettings s = SettingsFor(r.width, kUnbounded, horizontalOverflow == HorizontalWrapMode::Wrap);
    s.truncate = false;
    return Cached(s, 2).height;
}

void Text::PopulateMesh(UiMesh& mesh) const {
    if (text.empty()) return;
    const TextLayoutResult& l = layout();
    const Rect r = rectTransform().rect();
    const Color base = color;
    FontLibrary& fonts = FontLibrary::Get();
    for (const PlacedGlyph& p : l.glyphs) {
        if (p.codepoint == ' ' || p.codepoint == '\n') continue;
        const Glyph& g = fonts.GetGlyph(p.codepoint, p.pixelSize, p.bold);
        if (g.texture == 0) continue;
        const float ascent = fonts.Metrics(p.pixelSize, p.bold).ascent;
        const float left = r.x + p.x + g.offsetX;
        // Layout measures down from the rect's top while mesh y goes up: with r.y 0, height 100,
        // baseline 30, ascent 24 and offsetY 4, top is 90.
        const float top = r.y + r.height - (p.baseline - ascent) - g.offsetY;
        // A markup colour replaces the label's RGB but keeps its fade: alpha 0.5 under a label
        // alpha of 0.5 gives 0.25 before the tint.
        Color c = p.color ? p.color->WithAlpha(p.color->a * base.a) : base;
        c = c * tint();
        mesh.SetTexture(g.texture);
        mesh.AddQuad({left, top - g.height}, {left + g.width, top}, g.uvMin, g.uvMax, c);
    }
}

}  // namespace engine::ui
