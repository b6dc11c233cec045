/*
 * Turns numbers into text, by default rules or by a pattern, and fills numbered placeholders in a
 * string with such text. A value is wrapped in a Number that remembers its source type, then
 * floating-point values and patterned integers become a Decimal, a string of decimal digits that
 * is rounded and laid out without binary arithmetic. TryFormatNumber chooses the layout from the
 * format: empty, a letter with an optional precision, or a custom pattern of sections.
 * FormatNumber and FormatArgs both go through it, while ToText goes straight to the default text.
 * A bad pattern is logged and asserted, and with asserts compiled out the caller still gets text
 * back.
 */
#include "engine/core/TextFormat.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Significant digits a float and a double carry into a formatted pattern before that pattern's own rounding;
// the same cut the game's texts were authored against, so 12.6f reads as 12.60000 and not 12.6000003814.
constexpr int kFloatPatternDigits = 7;
constexpr int kDoublePatternDigits = 15;
// Default text switches to scientific at these decimal exponents: below 1e-4 and from 1e7 (float) or 1e15
// (double) on.
constexpr int kMinFixedExponent = -4;
// Compared with the scientific exponent, which is one less than the count of whole digits: 1234567
// has exponent 6 and stays fixed, while 10000000 as a float becomes 1E+07.
constexpr int kFloatMaxFixedExponent = 6;
constexpr int kDoubleMaxFixedExponent = 14;
// Highest precision a letter format accepts; TryFormatNumber also refuses more than two precision
// digits, so "F007" fails although its value is small.
constexpr int kMaxPrecision = 99;
constexpr long kMaxAlignment = 1'000'000;

// A number as decimal digits: value = 0.digits × 10^exponent, so `exponent` is the count of digits before the
// point. No leading zeros; trailing zeros trimmed; empty digits mean zero.
struct Decimal {
    // Kept for a negative zero as well; Sign() decides whether a minus is written.
    bool negative = false;
    bool nan = false;
    bool infinite = false;
    // 1250 is stored as "125" with exponent 4, and 0.05 as "5" with exponent -1.
    std::string digits;
    int exponent = 0;

    // Also true for NaN and infinity, which carry no digits, so text builders must test Special()
    // before they treat a value as zero.
    bool IsZero() const { return digits.empty(); }
    bool Special() const { return nan || infinite; }
};

// The value behind a placeholder or a FormatNumber call, remembering what type it came from: a float and
// a double format differently, and D only accepts integers.
struct Number {
    enum class Kind { Integer, Float, Double };
    // Selects the fields that count: negative and magnitude for Integer, f for Float, d for
    // Double. The sign of a floating value stays inside f or d.
    Kind kind = Kind::Integer;
    bool negative = false;
    unsigned long long magnitude = 0;
    float f = 0.f;
    double d = 0.0;
};

Number FromSigned(long long v) {
    Number n;
    n.negative = v < 0;
    // Negate in unsigned arithmetic so the most negative value has a magnitude too.
    n.magnitude = n.negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    return n;
}
Number FromUnsigned(unsigned long long v) {
    Number n;
    n.magnitude = v;
    return n;
}
// The float is not widened to double here: the shortest digits of 0.1f are "0.1", but those of the
// same value as a double are "0.10000000149011612".
Number FromFloat(float v) {
    Number n;
    n.kind = Number::Kind::Float;
    n.f = v;
    return n;
}
Number FromDouble(double v) {
    Number n;
    n.kind = Number::Kind::Double;
    n.d = v;
    return n;
}

// Dropping trailing zeros leaves the value alone because the exponent counts from the front:
// "1200" and "12" with exponent 4 are both 1200. When no digit is left the exponent goes back to
// 0, the one form zero has here.
void TrimTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// Reads the "d.ddde±xx" that std::to_chars writes in scientific form.
Decimal ParseScientific(std::string_view text, bool negative) {
    Decimal d;
    d.negative = negative;
    size_t pos = 0;
    while (pos < text.size() && text[pos] != 'e') {
        if (text[pos] != '.') d.digits.push_back(text[pos]);
        ++pos;
    }
    int exp10 = 0;
    if (pos < text.size()) {
        const char* first = text.data() + pos + 1;
        // std::from_chars reads a minus sign but rejects a plus, so the plus has to be stepped
        // over.
        if (*first == '+') ++first;
        std::from_chars(first, text.data() + text.size(), exp10);
    }
    // The text has one digit before its point and Decimal has none, hence the extra one:
    // "1.25e+03" gives digits "125" and exponent 4.
    d.exponent = exp10 + 1;
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    // Zero arrives as a run of '0' digits and is reduced to the empty form that IsZero() looks
    // for.
    if (lead == d.digits.size()) {
        d.digits.clear();
        d.exponent = 0;
        return d;
    }
    d.digits.erase(0, lead);
    // A dropped leading zero moves the point one place, so the exponent falls by the same count.
    d.exponent -= static_cast<int>(lead);
    TrimTrailingZeros(d);
    return d;
}

// Gives the digits of a float or double, rounded to `significant` digits or the shortest that read
// back. The sign is taken with signbit, which also sees a negative zero, and to_chars then works
// on the absolute value so that no minus reaches the parser. The precision passed is one less
// because it counts digits after the point: 12.6f at 7 digits is written "1.260000e+01" and
// becomes "126" with exponent 2.
template <class F>
Decimal FloatingDigits(F value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    if (std::isnan(value)) {
        d.nan = true;
        return d;
    }
    if (std::isinf(value)) {
        d.infinite = true;
        return d;
    }
    char buf[64];
    const F magnitude = std::fabs(value);
    // significant <= 0 asks for the shortest digits that read back as the same value.
    const auto result =
        significant > 0
            ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1)
            : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    assert(result.ec == std::errc() && "TextFormat: the digit buffer is too small for this precision");
    return ParseScientific(std::string_view(buf, static_cast<size_t>(result.ptr - buf)), d.negative);
}

Decimal IntegerDigits(bool negative, unsigned long long magnitude) {
    Decimal d;
    d.negative = negative;
    // Zero must leave with empty digits; the conversion below would give it the digit "0".
    if (magnitude == 0) return d;
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, magnitude);
    d.digits.assign(buf, result.ptr);
    // The exponent has to be read before trimming: 1200 has four digits and keeps exponent 4 after
    // its digits shrink to "12".
    d.exponent = static_cast<int>(d.digits.size());
    TrimTrailingZeros(d);
    return d;
}

// Digits a pattern starts from: exact for integers, cut to 7 or 15 significant digits for floating point.
Decimal PatternDigits(const Number& n) {
    switch (n.kind) {
        case Number::Kind::Float:
            return FloatingDigits(n.f, kFloatPatternDigits);
        case Number::Kind::Double:
            return FloatingDigits(n.d, kDoublePatternDigits);
        case Number::Kind::Integer:
            break;
    }
    return IntegerDigits(n.negative, n.magnitude);
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void RoundDigits(Decimal& d, int keep) {
    // With no digit beyond `keep` there is nothing to round; padding with zeros is left to the
    // text builders.
    if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return;
    // The cut lies at least one place before the first digit, so the value is under a tenth of the
    // last kept unit and becomes zero: 0.05 to no decimals has keep -1. A keep of 0 goes on below,
    // as its first digit can still round up: 0.6 becomes 1.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        // Carries through trailing nines. For 9.96 to one decimal, "99" turns into "00", a '1'
        // goes in front and the exponent rises from 1 to 2, which reads as 10 after trimming.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    TrimTrailingZeros(d);
}

// The digits to keep are those before the point plus the wanted decimals: 123.456 has exponent 3,
// so two decimals keep five digits.
void RoundToDecimals(Decimal& d, int decimals) {
    if (!d.IsZero()) RoundDigits(d, d.exponent + decimals);
}

std::string IntegerPart(const Decimal& d) {
    // A value below 1 gives an empty string, not "0". GeneralText and FixedText put the zero in
    // themselves, while FormatSection lets the pattern decide.
    if (d.exponent <= 0) return {};
    const size_t count = static_cast<size_t>(d.exponent);
    std::string out = d.digits.substr(0, count);
    // Puts back the zeros that trimming removed: "12" with exponent 4 becomes "1200".
    out.append(count - out.size(), '0');
    return out;
}

// Returns the digits after the point, without padding at the end. A negative exponent stands for
// zeros between the point and the first digit, so 0.05, stored as "5" with exponent -1, gives
// "05".
std::string FractionPart(const Decimal& d) {
    if (d.IsZero() || d.exponent >= static_cast<int>(d.digits.size())) return {};
    if (d.exponent >= 0) return d.digits.substr(static_cast<size_t>(d.exponent));
    return std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        out.push_back(digits[i]);
        // Groups are counted from the right: in 1234567 six digits are left after the '1' and
        // three after the '4', giving 1,234,567.
        const size_t left = digits.size() - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

std::string SpecialText(const Decimal& d) {
    if (d.nan) return "NaN";
    return d.negative ? "-Infinity" : "Infinity";
}

// Drops the minus of a zero, so it must be called after rounding: -0.001 with two decimals reads
// "0.00".
std::string Sign(const Decimal& d) {
    return d.negative && !d.IsZero() ? "-" : "";
}

// Fixed or scientific like the platform's general format: fixed while the scientific exponent e satisfies
// kMinFixedExponent <= e <= maxFixedExponent.
std::string GeneralText(const Decimal& d, int maxFixedExponent) {
    if (d.Special()) return SpecialText(d);
    if (d.IsZero()) return "0";
    std::string out = Sign(d);
    // Decimal puts the point before the first digit and scientific notation puts it after, hence
    // the one less. 0.0001 has exponent -4 here and stays fixed, while 0.00001 becomes "1E-05".
    const int sciExponent = d.exponent - 1;
    if (sciExponent >= kMinFixedExponent && sciExponent <= maxFixedExponent) {
        const std::string whole = IntegerPart(d);
        out += whole.empty() ? "0" : whole;
        const std::string fraction = FractionPart(d);
        if (!fraction.empty()) out += "." + fraction;
        return out;
    }
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += sciExponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(sciExponent);
    // The exponent has at least two digits here, unlike in ScientificText, which pads to three.
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
    return out;
}

std::string DefaultText(const Number& n) {
    switch (n.kind) {
        case Number::Kind::Float:
            // Asking for 0 digits selects the shortest text that reads back as the same value.
            return GeneralText(FloatingDigits(n.f, 0), kFloatMaxFixedExponent);
        case Number::Kind::Double:
            return GeneralText(FloatingDigits(n.d, 0), kDoubleMaxFixedExponent);
        case Number::Kind::Integer:
            break;
    }
    // Integers do not pass through GeneralText, so even the largest is written in full and not in
    // scientific form.
    return (n.negative && n.magnitude != 0 ? "-" : "") + std::to_string(n.magnitude);
}

// The text a player reads for a number without a pattern: the general format, which writes a float with
// seven significant digits (0.6f * 3 is "1.8", not the "1.8000001" that reads back exactly).
std::string GeneralDefaultText(const Number& n) {
    if (n.kind == Number::Kind::Float)
        return GeneralText(FloatingDigits(n.f, kFloatPatternDigits), kFloatMaxFixedExponent);
    return DefaultText(n);
}

// Takes the Decimal by value because rounding changes it, and rounds before anything is read from
// it, since rounding can add a whole digit or turn the value into zero. 1234.5 with two decimals
// and grouping gives "1,234.50".
std::string FixedText(Decimal d, int decimals, bool grouping) {
    if (d.Special()) return SpecialText(d);
    RoundToDecimals(d, decimals);
    std::string whole = IntegerPart(d);
    if (whole.empty()) whole = "0";
    std::string out = Sign(d) + (grouping ? Grouped(whole) : whole);
    if (decimals > 0) {
        std::string fraction = FractionPart(d);
        // The rounding above leaves at most `decimals` fraction digits, so this unsigned
        // subtraction cannot wrap.
        fraction.append(static_cast<size_t>(decimals) - fraction.size(), '0');
        out += "." + fraction;
    }
    return out;
}

std::string ScientificText(Decimal d, int decimals, bool upper) {
    if (d.Special()) return SpecialText(d);
    // One digit stands before the point, so one more than `decimals` is kept.
    RoundDigits(d, decimals + 1);
    std::string digits = d.IsZero() ? std::string("0") : d.digits;
    digits.resize(static_cast<size_t>(decimals) + 1, '0');
    std::string out = Sign(d);
    out.push_back(digits[0]);
    if (decimals > 0) out += "." + digits.substr(1, static_cast<size_t>(decimals));
    // Read after rounding because a carry can raise it: 9.99 with one decimal becomes 1.0E+001.
    const int exp10 = d.IsZero() ? 0 : d.exponent - 1;
    out += upper ? 'E' : 'e';
    out += exp10 < 0 ? '-' : '+';
    std::string expDigits = std::to_string(std::abs(exp10));
    if (expDigits.size() < 3) expDigits.insert(0, 3 - expDigits.size(), '0');
    return out + expDigits;
}

// ---- custom patterns ----------------------------------------------------------------------------------

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// A digit token does not record whether it was '0' or '#'. That difference is held in firstZero
// and lastZero of the ParsedSection.
struct PatternToken {
    enum class Kind { IntDigit, FracDigit, Point, Literal };
    Kind kind;
    std::string text;  // Literal only
};

struct ParsedSection {
    std::vector<PatternToken> tokens;
    int intCount = 0;
    // Stays -1 when there are just '#' placeholders; a value below 1 then shows no whole digit.
    int firstZero = -1;  // index of the first '0' among the integer placeholders
    int fracCount = 0;
    // Position of the last '0' after the point, so a '#' before it is shown too: ".#0" gives 2.
    int lastZero = 0;  // fraction digits always shown
    bool grouping = false;
    int scale = 0;  // decimal exponent shift from '%', per mille and scaling commas
    bool hasPoint = false;
};

// Reads one section into tokens and totals, without looking at the value. The totals must be
// complete before output starts, because scaling and the split of digits over placeholders depend
// on the whole section.
ParsedSection ParseSection(std::string_view section) {
    ParsedSection p;
    // What a comma means depends on what follows it, so commas wait here. A further integer
    // placeholder turns them into grouping, as in "#,##0"; a point or the end of the section makes
    // each one divide by a thousand, so "0,," shows millions.
    int pendingCommas = 0;
    auto literal = [&p](std::string_view text) {
        if (!p.tokens.empty() && p.tokens.back().kind == PatternToken::Kind::Literal) {
            p.tokens.back().text += text;
        } else {
            p.tokens.push_back({PatternToken::Kind::Literal, std::string(text)});
        }
    };
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '0' || c == '#') {
            if (!p.hasPoint) {
                if (pendingCommas > 0 && p.intCount > 0) p.grouping = true;
                pendingCommas = 0;
                if (c == '0' && p.firstZero < 0) p.firstZero = p.intCount;
                ++p.intCount;
                p.tokens.push_back({PatternToken::Kind::IntDigit, {}});
            } else {
                ++p.fracCount;
                if (c == '0') p.lastZero = p.fracCount;
                p.tokens.push_back({PatternToken::Kind::FracDigit, {}});
            }
        } else if (c == ',') {
            // A comma before the first integer placeholder or after the point has no effect.
            if (!p.hasPoint && p.intCount > 0) ++pendingCommas;
        } else if (c == '.') {
            // Only the first point counts; later ones vanish.
            if (!p.hasPoint) {
                p.hasPoint = true;
                p.scale -= 3 * pendingCommas;
                pendingCommas = 0;
                p.tokens.push_back({PatternToken::Kind::Point, {}});
            }
        } else if (c == '%') {
            p.scale += 2;
            literal("%");
        } else if (section.substr(i, kPerMille.size()) == kPerMille) {
            p.scale += 3;
            literal(kPerMille);
            // The loop adds one more, so this ends just past the multi-byte sign.
            i += kPerMille.size() - 1;
        } else if (c == '\'' || c == '"') {
            // Quoted text is copied whole, so a '0', '%' or ',' inside it stays plain text. An
            // unclosed quote runs to the end of the section.
            const size_t close = section.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? section.size() : close;
            literal(section.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < section.size()) {
                literal(section.substr(i + 1, 1));
                ++i;
            }
        } else {
            // Works byte by byte; the bytes of a multi-byte character meet again because adjacent
            // literals are joined.
            literal(section.substr(i, 1));
        }
    }
    // Without a point the commas left over are known to be trailing only here.
    if (!p.hasPoint) p.scale -= 3 * pendingCommas;
    return p;
}

// Splits on ';' outside quotes and escapes.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
    // The views point into `pattern`, and there is at least one even for an empty pattern, which
    // CustomText relies on when it reads sections[0].
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

// Lays a value out over one section. `autoSign` is off when the section is expected to carry its
// own sign, and `roundedToZero`, which may be null, tells the caller whether anything was left
// after scaling and rounding.
std::string FormatSection(Decimal value, std::string_view section, bool autoSign, bool* roundedToZero) {
    const ParsedSection p = ParseSection(section);
    // Scaling comes before rounding, so 0.256 under "0.0%" is first moved to 25.6. Zero is skipped
    // to keep its exponent at 0.
    if (!value.IsZero()) value.exponent += p.scale;
    RoundToDecimals(value, p.fracCount);
    if (roundedToZero != nullptr) *roundedToZero = value.IsZero();

    std::string whole = IntegerPart(value);
    // The first '0' and all integer placeholders after it must show a digit: "#0#" has firstZero 1
    // and intCount 3, so at least two digits are written.
    const int minWhole = p.firstZero < 0 ? 0 : p.intCount - p.firstZero;
    if (static_cast<int>(whole.size()) < minWhole)
        whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');
    std::string fraction = FractionPart(value);
    if (static_cast<int>(fraction.size()) < p.lastZero)
        fraction.append(static_cast<size_t>(p.lastZero) - fraction.size(), '0');

    std::string out;
    // The minus goes before all literals: -5 under "$0" gives "-$5".
    if (autoSign) out = Sign(value);
    const int wholeLen = static_cast<int>(whole.size());
    auto emitWholeDigit = [&](int k) {
        out.push_back(whole[static_cast<size_t>(k)]);
        const int left = wholeLen - 1 - k;
        // Counts the digits still to come, not the placeholders, so commas also fall correctly
        // among digits that outnumber the pattern.
        if (p.grouping && left > 0 && left % 3 == 0) out.push_back(',');
    };
    int intIndex = 0;
    int fracIndex = 0;
    for (const PatternToken& token : p.tokens) {
        switch (token.kind) {
            case PatternToken::Kind::IntDigit: {
                // Digits beyond the placeholders all come out at the first one.
                const int k = wholeLen - p.intCount + intIndex;
                // Placeholders are matched to digits from the right. With 12345 under "00-00" the
                // first k is 1, so "12" comes out at once, then "3", the dash and "45". When the
                // number is shorter than the pattern k starts negative and those placeholders
                // write nothing.
                if (intIndex == 0) {
                    for (int j = 0; j <= k; ++j) emitWholeDigit(j);
                } else if (k >= 0) {
                    emitWholeDigit(k);
                }
                ++intIndex;
                break;
            }
            case PatternToken::Kind::Point:
                // With no integer placeholder nothing has written the whole digits yet, so they go
                // here: 12.5 under ".00" gives "12.50".
                if (p.intCount == 0) out += whole;
                // The point disappears when no fraction digit is left, so 3 under "0.##" is "3".
                if (!fraction.empty()) out.push_back('.');
                break;
            case PatternToken::Kind::FracDigit:
                if (fracIndex < static_cast<int>(fraction.size()))
                    out.push_back(fraction[static_cast<size_t>(fracIndex)]);
                ++fracIndex;
                break;
            case PatternToken::Kind::Literal:
                out += token.text;
                break;
        }
    }
    return out;
}

// Picks the section by sign: first for positive, second for negative, third for zero. A missing or
// empty second section falls back to the first with an automatic minus. Sections after the third
// are not used.
std::string CustomText(const Number& n, std::string_view pattern) {
    const Decimal value = PatternDigits(n);
    if (value.Special()) return SpecialText(value);
    const std::vector<std::string_view> sections = SplitSections(pattern);
    const bool negative = value.negative && !value.IsZero();
    std::string_view section = sections[0];
    bool autoSign = true;
    if (negative && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        autoSign = false;
    }
    bool zero = false;
    std::string out = FormatSection(value, section, autoSign, &zero);
    // Zero is judged after rounding, so 0.2 under "0;(0);none" gives "none". The section is laid
    // out again with a plain zero.
    if (zero && sections.size() >= 3 && !sections[2].empty())
        out = FormatSection(Decimal{}, sections[2], false, nullptr);
    return out;
}

// ---- standard formats ---------------------------------------------------------------------------------

bool IsStandardFormat(std::string_view format) {
    if (format.empty()) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return false;
    }
    return true;
}

// Writes `n` with `format`; false when the format is not one this helper knows (a programmer error).
bool TryFormatNumber(const Number& n, std::string_view format, std::string& out) {
    if (format.empty()) {
        out = GeneralDefaultText(n);
        return true;
    }
    if (!IsStandardFormat(format)) {
        out = CustomText(n, format);
        return true;
    }
    // Stays -1 when no precision was written, which lets the formats below tell "F" (two decimals)
    // from "F0".
    int precision = -1;
    if (format.size() > 1) {
        if (format.size() > 3) return false;
        precision = 0;
        for (size_t i = 1; i < format.size(); ++i) precision = precision * 10 + (format[i] - '0');
        if (precision > kMaxPrecision) return false;
    }
    const bool integer = n.kind == Number::Kind::Integer;
    switch (format[0]) {
        case 'F':
        case 'f':
            out = FixedText(PatternDigits(n), precision < 0 ? 2 : precision, false);
            return true;
        case 'N':
        case 'n':
            out = FixedText(PatternDigits(n), precision < 0 ? 2 : precision, true);
            return true;
        case 'P':
        case 'p': {
            Decimal d = PatternDigits(n);
            const bool special = d.Special();
            // Multiplies by 100 by moving the point, which adds no binary rounding error: 0.256
            // gives "25.60%".
            if (!d.IsZero()) d.exponent += 2;
            out = FixedText(std::move(d), precision < 0 ? 2 : precision, true);
            if (!special) out += "%";
            return true;
        }
        case 'E':
        case 'e':
            out = ScientificText(PatternDigits(n), precision < 0 ? 6 : precision, format[0] == 'E');
            return true;
        case 'D':
        case 'd': {
            if (!integer) return false;
            std::string digits = std::to_string(n.magnitude);
            // The precision is a minimum count of digits and leaves out the sign, so -5 with "D3"
            // is "-005".
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            out = (n.negative ? "-" : "") + digits;
            return true;
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            const bool roundTrip = format[0] == 'R' || format[0] == 'r';
            // The R formats ignore any precision and write the shortest text that reads back; "G0"
            // is the same as "G".
            if (precision <= 0 || roundTrip) {
                out = roundTrip ? DefaultText(n) : GeneralDefaultText(n);
                return true;
            }
            Decimal d = PatternDigits(n);
            RoundDigits(d, precision);
            // The precision also limits the fixed form: 1234.5 with "G3" keeps "123", and its
            // exponent 3 is above 2, so it is written "1.23E+03".
            out = GeneralText(d, precision - 1);
            return true;
        }
        default:
            return false;
    }
}

void ReportBadPattern(std::string_view pattern, std::string_view problem) {
    // Logged before the assert, which may end the program. Where asserts are compiled out the
    // function returns, so callers must go on to produce some text.
    Log::Error("Text pattern \"{}\": {}", pattern, problem);
    assert(false &&
           "malformed text pattern (the log line above names it): close every '{' with '}', write literal "
           "braces as '{{' and '}}', pass an argument for every {n} and use a known number format");
}

std::string FormatNumberChecked(const Number& n, std::string_view pattern) {
    std::string out;
    if (TryFormatNumber(n, pattern, out)) return out;
    ReportBadPattern(pattern, "unknown number format");
    return DefaultText(n);
}

size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a two-byte
        // letter counts as one.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Text of one argument with a format; false when the format is unknown for it.
bool ArgText(const detail::FormatArg& arg, std::string_view format, std::string& out) {
    using Kind = detail::FormatArg::Kind;
    switch (arg.kind) {
        case Kind::Text:
            // Text and bool arguments ignore the format, so a format on them is not reported as an
            // error.
            out.assign(arg.text);
            return true;
        case Kind::Bool:
            out = arg.b ? "True" : "False";
            return true;
        case Kind::Signed:
            return TryFormatNumber(FromSigned(arg.i), format, out);
        case Kind::Unsigned:
            return TryFormatNumber(FromUnsigned(arg.u), format, out);
        case Kind::Float:
            return TryFormatNumber(FromFloat(arg.f), format, out);
        case Kind::Double:
            return TryFormatNumber(FromDouble(arg.d), format, out);
    }
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Gives the shortest text that reads back exactly. An empty pattern in FormatNumber cuts a float
// to seven digits instead, so the two can differ for the same value.
std::string ToText(float value) {
    return DefaultText(FromFloat(value));
}
std::string ToText(double value) {
    return DefaultText(FromDouble(value));
}
std::string ToText(int value) {
    return DefaultText(FromSigned(value));
}
std::string ToText(long value) {
    return DefaultText(FromSigned(value));
}
std::string ToText(long long value) {
    return DefaultText(FromSigned(value));
}

std::string FormatNumber(int value, std::string_view pattern) {
    return FormatNumberChecked(FromSigned(value), pattern);
}
std::string FormatNumber(long value, std::string_view pattern) {
    return FormatNumberChecked(FromSigned(value), pattern);
}
std::string FormatNumber(long long value, std::string_view pattern) {
    return FormatNumberChecked(FromSigned(value), pattern);
}
std::string FormatNumber(float value, std::string_view pattern) {
    return FormatNumberChecked(FromFloat(value), pattern);
}
std::string FormatNumber(double value, std::string_view pattern) {
    return FormatNumberChecked(FromDouble(value), pattern);
}

namespace detail {

// Copies the pattern while replacing placeholders. Problems do not stop it: the faulty part is
// reported, kept in the output as written, and scanning goes on after it.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 8 * args.size());
    size_t i = 0;
    const size_t n = pattern.size();
    while (i < n) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out.push_back('}');
                i += 2;
            } else {
                ReportBadPattern(pattern, "'}' without '{' (write a literal one as '}}')");
                out.push_back('}');
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }

        // A placeholder: {index[,alignment][:format]}, spaces allowed around the index and alignment.
        const size_t start = i;
        // The first '}' ends the placeholder whatever stands before it, so a format cannot contain
        // one, even in quotes.
        const size_t close = pattern.find('}', start);
        const size_t end = close == std::string_view::npos ? n : close + 1;
        // Moves i past the placeholder, so the caller must `continue` straight after it. With no
        // closing brace `end` is the pattern's end and the whole rest is copied.
        auto leaveAsWritten = [&](std::string_view problem) {
            ReportBadPattern(pattern, problem);
            out.append(pattern.substr(start, end - start));
            i = end;
        };
        if (close == std::string_view::npos) {
            leaveAsWritten("'{' is never closed");
            continue;
        }
        size_t p = start + 1;
        auto skipSpaces = [&] {
            while (p < close && pattern[p] == ' ') ++p;
        };
        skipSpaces();
        if (p >= close || !IsDigit(pattern[p])) {
            leaveAsWritten("a placeholder needs an argument index such as {0}");
            continue;
        }
        size_t index = 0;
        // Stops adding digits once the index is past the argument count, so a long number cannot
        // overflow. With two arguments "{12345}" stops at 12, the loop below skips the rest, and
        // the range check rejects it.
        while (p < close && IsDigit(pattern[p]) && index <= args.size()) {
            index = index * 10 + static_cast<size_t>(pattern[p] - '0');
            ++p;
        }
        while (p < close && IsDigit(pattern[p])) ++p;
        skipSpaces();
        long alignment = 0;
        bool badAlignment = false;
        if (p < close && pattern[p] == ',') {
            ++p;
            skipSpaces();
            const bool left = p < close && pattern[p] == '-';
            if (left) ++p;
            if (p >= close || !IsDigit(pattern[p])) badAlignment = true;
            while (p < close && IsDigit(pattern[p])) {
                // Stops growing above the limit, so the value reaches at most 10000009 and fits a
                // long; the digits are still consumed.
                if (alignment <= kMaxAlignment) alignment = alignment * 10 + (pattern[p] - '0');
                ++p;
            }
            if (alignment > kMaxAlignment) badAlignment = true;
            if (left) alignment = -alignment;
            skipSpaces();
        }
        std::string_view format;
        if (p < close && pattern[p] == ':') {
            // Everything after the colon belongs to the format, spaces included.
            format = pattern.substr(p + 1, close - p - 1);
            p = close;
        }
        // p short of the closing brace means something unexpected is left, as in "{0 x}".
        if (badAlignment || p != close) {
            leaveAsWritten("expected {index,alignment:format}");
            continue;
        }
        // Catches a forgotten '}' that would swallow the next placeholder, as in "{0:N2 {1}".
        if (format.find('{') != std::string_view::npos) {
            leaveAsWritten("'{' inside a placeholder's format");
            continue;
        }
        if (index >= args.size()) {
            leaveAsWritten("the placeholder's index has no argument");
            continue;
        }
        std::string text;
        if (!ArgText(args[index], format, text)) {
            leaveAsWritten("unknown number format for this argument");
            continue;
        }
        // A positive alignment pads on the left and a negative one on the right: 42 in "{0,5}"
        // gets three spaces before it, in "{0,-5}" three after. Text longer than the width is not
        // cut.
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        const size_t length = CodePoints(text);
        if (alignment > 0 && length < width) out.append(width - length, ' ');
        out += text;
        if (alignment < 0 && length < width) out.append(width - length, ' ');
        i = end;
    }
    return out;
}

}  // namespace detail
}  // namespace engine
