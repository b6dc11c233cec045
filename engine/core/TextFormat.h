#pragma once
// Player-facing text in the composite-format style the game's strings are written in ("Round {0}/{1}",
// "{0:0}/{1:0}", "x{0}"). Every number is written the same way on every machine: a '.' decimal point and ','
// group separator, whatever the process locale says.
//
// Placeholders: {index[,alignment][:format]}. "{{" and "}}" are literal braces. A positive alignment pads on
// the left to that many characters, a negative one on the right.
//
// Formats for numbers (ignored for strings and bools):
//  - custom patterns of '0' (digit, always shown), '#' (digit, shown when significant), '.', ',' (grouping
//    between placeholders; right before the point or at the end it divides by 1000 instead), '%' (×100),
//    quoted 'text' or "text", \x escapes and other literal characters; up to three ';'-separated sections
//    (positive;negative;zero). Exponent patterns ("0E+0") are not supported: 'E' is a literal there.
//  - standard ones: F[n] fixed, N[n] fixed with grouping, P[n] percent ("50.00%"), n decimals (default 2);
//    D[n] integers padded to n digits; E[n] scientific ("1.23E+003"); G[n] n significant digits. G alone
//    (or G0) is the default text, as with no format: a float cut to 7 significant digits, so 0.6f * 3 is
//    "1.8". R (whatever its digits) is the shortest text that reads back as the same number, as ToText
//    writes it: "1.8000001".
// Rounding is half away from zero on the decimal digits, after a float is cut to 7 significant digits and a
// double to 15 (so 12.6f with "0" is "13", 99.5 is "100", 0.125f with "0.00" is "0.13"). A value that rounds
// to zero prints without a minus sign. NaN and infinities print "NaN", "Infinity", "-Infinity".
// Every call is safe from any thread.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// The shortest text that reads back (std::from_chars) as the same float; fixed notation for
/// 1e-4 <= |value| < 1e7, otherwise scientific like "1E+07" or "1.5E-05". Negative zero prints "0".
std::string ToText(float value);
/// As ToText(float) for doubles, with fixed notation for 1e-4 <= |value| < 1e15.
std::string ToText(double value);
std::string ToText(int value);
std::string ToText(long value);
std::string ToText(long long value);

/// `value` written with one format (custom pattern or standard letter, see above), like a number's
/// ToString(format). An empty pattern gives the default text; an unknown standard letter (or D for a
/// fraction) asserts in debug builds and gives the ToText form in release builds.
std::string FormatNumber(int value, std::string_view pattern);
std::string FormatNumber(long value, std::string_view pattern);
std::string FormatNumber(long long value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern);

namespace detail {

/// One argument of Format, viewed without copying; valid only during the Format call.
struct FormatArg {
    enum class Kind { Signed, Unsigned, Float, Double, Text, Bool };
    Kind kind = Kind::Text;
    long long i = 0;
    unsigned long long u = 0;
    float f = 0.f;
    double d = 0.0;
    bool b = false;
    std::string_view text;
};

template <class>
inline constexpr bool kUnsupportedFormatArg = false;

template <class T>
FormatArg MakeFormatArg(const T& value) {
    using U = std::remove_cvref_t<T>;
    FormatArg arg;
    if constexpr (std::is_same_v<U, bool>) {
        arg.kind = FormatArg::Kind::Bool;
        arg.b = value;
    } else if constexpr (std::is_same_v<U, char>) {
        arg.kind = FormatArg::Kind::Text;
        arg.text = std::string_view(&value, 1);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        arg.kind = FormatArg::Kind::Signed;
        arg.i = value;
    } else if constexpr (std::is_integral_v<U>) {
        arg.kind = FormatArg::Kind::Unsigned;
        arg.u = value;
    } else if constexpr (std::is_same_v<U, float>) {
        arg.kind = FormatArg::Kind::Float;
        arg.f = value;
    } else if constexpr (std::is_same_v<U, double>) {
        arg.kind = FormatArg::Kind::Double;
        arg.d = value;
    } else if constexpr (std::is_pointer_v<U> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<U>>, char>) {
        arg.kind = FormatArg::Kind::Text;
        arg.text = value != nullptr ? std::string_view(value) : std::string_view();
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        arg.kind = FormatArg::Kind::Text;
        arg.text = std::string_view(value);
    } else {
        static_assert(kUnsupportedFormatArg<U>,
                      "engine::Format takes integers, float, double, bool and strings; convert other types "
                      "to one of those (or to text with ToText) first");
    }
    return arg;
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

}  // namespace detail

/// Fills the placeholders of `pattern` with `args`. A malformed pattern (unclosed '{', stray '}', index
/// without argument, unknown format letter) asserts in debug builds; release builds log an error and leave
/// the bad placeholder in the text as written.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<detail::FormatArg, sizeof...(Args)> packed{detail::MakeFormatArg(args)...};
    return detail::FormatArgs(pattern, packed);
}

}  // namespace engine
