/*
 * Breaks a label's text into lines and places its glyphs using FontLibrary metrics. LayoutText
 * splits the text into styled runs, decodes them into one flat list of items with kerned advances,
 * wraps that list greedily, then stacks the lines from y 0. Size and fit are recorded at that
 * point; afterwards overflowing lines are dropped if truncating, and the rest are shifted for
 * alignment. So width, height and fits describe the whole text, while glyphs and lines hold just
 * what is shown.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine::ui {

std::vector<std::uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        // The last byte, at i + extra, must lie inside the text, so a three-byte sequence with two
        // bytes left is rejected here before the loop below could read past the end.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For C3 A9 it leaves 3, and shifting
        // in the low six bits of A9 gives U+00E9.
        std::uint32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((d & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (d & 0x3f);
        }
        out.push_back(ok ? cp : 0xfffd);
        // After a bad sequence only the lead byte is skipped, so C3 41 yields U+FFFD and then a
        // normal 'A'.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

namespace {
struct Item {
    std::uint32_t cp;
    int size;
    bool bold;
    std::optional<Color> color;
    float advance;
};

struct Line {
    std::vector<Item> items;
};

float LineWidth(const std::vector<Item>& items) {
    size_t end = items.size();
    while (end > 0 && items[end - 1].cp == ' ') --end;  // trailing spaces take no room
    float w = 0;
    for (size_t i = 0; i < end; ++i) w += items[i].advance;
    return w;
}
}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextSettings& s) {
    FontLibrary& fonts = FontLibrary::Get();
    std::vector<TextRun> runs =
        s.richText ? ParseRichText(text) : std::vector<TextRun>{TextRun{std::string(text), TextStyle{}}};

    std::vector<Item> items;
    for (const TextRun& run : runs) {
        const int size = std::max(
            1, static_cast<int>(std::lround(run.style.size.value_or(static_cast<float>(s.fontSize)))));
        const bool bold = s.bold || run.style.bold;
        for (std::uint32_t cp : DecodeUtf8(run.text)) {
            if (cp == '\r') continue;
            float advance = cp == '\n' ? 0.0f : fonts.Advance(cp, size, bold);
            // Kerning is added to the previous item's advance, which moves this glyph's pen
            // position. Runs differing only in colour still kern together; a change of size or
            // weight does not.
            if (!items.empty() && items.back().cp != '\n' && items.back().size == size &&
                items.back().bold == bold) {
                items.back().advance += fonts.Kerning(items.back().cp, cp, size, bold);
            }
            items.push_back({cp, size, bold, run.style.color, advance});
        }
    }

    // Greedy wrapping: break after the last space that keeps the line inside the width, or inside a
    // word that is wider than the whole line.
    std::vector<Line> lines(1);
    float penWidth = 0;
    for (const Item& item : items) {
        Line* line = &lines.back();
        if (item.cp == '\n') {
            lines.emplace_back();
            penWidth = 0;
            continue;
        }
        // Spaces never cause a break; they may hang past the width because LineWidth ignores them
        // at the end. The first item of a line is placed even if it is too wide, so no break can
        // leave an empty line behind.
        if (s.wrap && item.cp != ' ' && !line->items.empty() && penWidth + item.advance > s.width + 0.01f) {
            // The item count stands for "no space found". In that case nothing moves down and the
            // word breaks right here; otherwise the partial word after the space is carried to the
            // next line.
            size_t lastSpace = line->items.size();
            for (size_t k = line->items.size(); k-- > 0;) {
                if (line->items[k].cp == ' ') {
                    lastSpace = k;
                    break;
                }
            }
            Line next;
            if (lastSpace < line->items.size()) {
                next.items.assign(line->items.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1,
                                  line->items.end());
                line->items.resize(lastSpace + 1);
            }
            lines.push_back(std::move(next));
            // push_back may reallocate the vector, so the old pointer cannot be used any more.
            line = &lines.back();
            penWidth = 0;
            for (const Item& i : line->items) penWidth += i.advance;
        }
        line->items.push_back(item);
        penWidth += item.advance;
    }

    TextLayoutResult out;
    const FontMetrics base = fonts.Metrics(s.fontSize, s.bold);
    std::vector<float> ascents;
    float y = 0;
    for (const Line& line : lines) {
        float ascent = 0, lineHeight = 0;
        // A line without items, like the middle one of "a\n\nb", still takes up height, measured
        // from the label's base font.
        if (line.items.empty()) {
            ascent = base.ascent;
            lineHeight = base.lineHeight;
        }
        for (const Item& i : line.items) {
            const FontMetrics m = fonts.Metrics(i.size, i.bold);
            // The tallest ascent sets a baseline shared by the whole line, so mixed sizes sit
            // level.
            ascent = std::max(ascent, m.ascent);
            lineHeight = std::max(lineHeight, m.lineHeight);
        }
        TextLine tl;
        tl.firstGlyph = out.glyphs.size();
        tl.width = LineWidth(line.items);
        tl.top = y;
        tl.height = lineHeight * s.lineSpacing;
        float x = 0;
        for (const Item& i : line.items) {
            out.glyphs.push_back({i.cp, x, y + ascent, i.size, i.bold, i.color});
            x += i.advance;
        }
        tl.glyphCount = out.glyphs.size() - tl.firstGlyph;
        out.width = std::max(out.width, tl.width);
        y += tl.height;
        out.lines.push_back(tl);
    }
    out.height = y;
    out.fits = (!s.wrap ? out.width <= s.width + 0.01f : true) && out.height <= s.height + 0.01f;

    size_t keep = out.lines.size();
    if (s.truncate) {
        keep = 0;
        while (keep < out.lines.size() && out.lines[keep].top + out.lines[keep].height <= s.height + 0.01f)
            ++keep;
    }
    const float shownHeight = keep == 0 ? 0.0f : out.lines[keep - 1].top + out.lines[keep - 1].height;
    const float dy = (s.height - shownHeight) * VerticalFractionFromTop(s.alignment);
    const float hx = HorizontalFraction(s.alignment);
    std::vector<PlacedGlyph> shown;
    for (size_t l = 0; l < keep; ++l) {
        TextLine& line = out.lines[l];
        // Each line is aligned by its own width, without its trailing spaces.
        const float dx = (s.width - line.width) * hx;
        const size_t first = shown.size();
        for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            PlacedGlyph p = out.glyphs[g];
            p.x += dx;
            p.baseline += dy;
            shown.push_back(p);
        }
        line.firstGlyph = first;
        line.top += dy;
    }
    out.lines.resize(keep);
    out.glyphs = std::move(shown);
    return out;
}

}  // namespace engine::ui
