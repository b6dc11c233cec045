#pragma once
// A label with rich text (see RichText.h), measured with the real font so layout groups and content
// size fitters can size around it. By default lines wrap at the rect's width and may overflow its height.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
  public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class FontStyle { Normal, Bold };

    std::string text;
    int fontSize = 36;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    /// Shrinks (or grows) the base font size within [min, max] to the largest that fits the rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    /// Width of the text on one line per paragraph (its widest line), in canvas units.
    float preferredWidth() const override;
    /// Height of the text wrapped at the current rect width.
    float preferredHeight() const override;
    /// The font size drawn with (differs from fontSize under best fit).
    int cachedFontSize() const;
    /// Lines and glyphs as drawn in the current rect.
    const TextLayoutResult& layout() const;

    void PopulateMesh(UiMesh& mesh) const override;

  private:
    TextSettings SettingsFor(float width, float height, bool wrap) const;
    int BestFitSize(float width, float height) const;
    const TextLayoutResult& Cached(const TextSettings& s, int slot) const;

    struct Cache {
        bool valid = false;
        std::string text;
        TextSettings settings;
        TextLayoutResult result;
    };
    mutable Cache _cache[3];  // 0: the rect, 1: unwrapped (preferred width), 2: unbounded height
};

}  // namespace engine::ui
