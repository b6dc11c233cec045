#pragma once
// Finds what a player reads as a broken screen in a laid-out UI tree: a label whose text does not fit
// its box, a control that leaves the screen, two controls on top of each other. It measures the widget
// tree as laid out (call EventSystem::UpdateLayouts first), not the drawn pixels.
//
// Controls are pressable widgets (their rect), labels with text (the ink of their lines, not the box)
// and pictograms (images with a sprite that is not a plain or sliced plate). A control never clashes
// with one above or below it in the hierarchy (a label on its own button, an icon in its tile), nor
// with a picture drawn under it that holds it whole (a card's face under its texts).
// Everything else that covers another on purpose (a badge on a tile, a counter over a bar) carries an
// IntendedOverlap, which exempts its whole subtree.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// Lets this object and everything under it overlap other controls.
class IntendedOverlap : public Component {};

struct LayoutFault {
    enum class Kind { TextOverflow, OffScreen, Overlap };
    Kind kind = Kind::Overlap;
    std::string first;   // object path from the checked root, "Home/Play/Text"
    std::string second;  // the other control of an overlap
    Rect firstRect;      // screen pixels (for TextOverflow: the text's ink; for the others: the control)
    Rect secondRect;     // the box the text had, the screen, or the other control

    /// One line naming the fault, the objects and their rects.
    std::string Describe() const;
};

struct LayoutCheckOptions {
    /// Where controls must stay, in screen pixels; empty = the safe area (SafeScreenRect).
    std::optional<Rect> screen;
    /// Pixels a control may cross a bound, or two may share, before it counts (rounding, anti-aliasing).
    float tolerance = 2.0f;
    /// Subtrees left out (pages waiting off screen in a page row, say).
    std::vector<const GameObject*> skip;
};

/// The faults of the active, visible controls under `root` (root included).
std::vector<LayoutFault> CheckLayout(GameObject& root, const LayoutCheckOptions& options = {});

/// The faults as lines, for test messages; "" when there are none.
std::string DescribeFaults(const std::vector<LayoutFault>& faults);

/// How far apart two opaque colours read, from 1 (the same) to 21 (black on white), by their relative
/// luminance; text wants at least 4.5 against what is behind it.
float ContrastRatio(Color a, Color b);

}  // namespace engine::ui
