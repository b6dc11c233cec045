#pragma once
// Short numbers for reward labels: "999", "12.3", "1.5K", "999K", "1M".
#include <array>
#include <string>

namespace Qorv {

class ValueClamper {
  public:
    /// Magnitude suffixes by group of three digits (index 0: below a thousand). "K", "M" and "T" recur
    /// further up, as authored.
    static const std::array<const char*, 28> exes;
    /// Cut from the end of a shortened fraction ('0' first, then '.').
    static constexpr std::array<char, 2> trim{'0', '.'};

    /// Below 1000: the first four characters of the value's default text, with trailing zeros and then a
    /// trailing point removed when the text had a point. From 1000 on: the nearest whole number (halves to
    /// even) divided by its largest power of a thousand, cut to `numberCount` characters and trimmed the
    /// same way, followed by the group's suffix.
    static std::string ClamValue(float value, int numberCount);
};

}  // namespace Qorv
