/*
 * Pins down the exact text that Format, FormatNumber and ToText produce, mostly through tables
 * that set a call beside its expected string. Format fills placeholders in a pattern, FormatNumber
 * applies one number pattern, and ToText gives a number's default text. Random values are also
 * checked against std::from_chars and std::to_chars, which serve as an independent reference for
 * the shortest text that reads back. One test switches the process locale and relies on a guard to
 * restore it. Malformed patterns share one table, whose expected outcome depends on NDEBUG: text
 * left in place and a log line, or an assertion that ends the process.
 */
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"

namespace {

using engine::Format;
using engine::FormatNumber;
using engine::ToText;

struct TextCase {
    const char* what;
    // Filled while the table is being built, so every call in a table has run before its first row
    // is compared.
    std::string actual;
    const char* expected;
};

// Uses EXPECT so that one wrong row does not hide the rows after it; the label says which one
// failed.
void ExpectAll(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// In "{{{0}}}" the outer pairs are literal braces around the placeholder {0}, which gives "{5}".
// Alignment counts characters: the two bytes C3 A9 are one character, so a width of 3 adds two
// spaces.
TEST(TextFormat, FillsPlaceholdersTheWayTheGameStringsUseThem) {
    const std::string name = "Damage";
    // A float is rounded to seven significant digits unless R is asked for: 1.80000007f becomes
    // 1.800000 and prints as "1.8", while R gives "1.8000001". In the same way 2.99999976f carries
    // up to "3", but 0.99999994f stays at "0.9999999" because its eighth digit is 4.
    ExpectAll({
        {"wave counter", Format("Round {0}/{1}", 3, 10), "Round 3/10"},
        {"health bar, floats rounded half away", Format("{0:0}/{1:0}", 12.6f, 99.5f), "13/100"},
        {"reward amount with a fraction", Format("x{0}", 2.5f), "x2.5"},
        {"whole reward amount", Format("x{0}", 3.f), "x3"},
        {"percent literal after a pattern", Format("{0:0}%", 45.5f), "46%"},
        {"string and one-decimal pattern", Format("{0} {1:0.0}", name, 12.25f), "Damage 12.3"},
        {"sign then default float", Format("{0}{1}", "+", 0.1f), "+0.1"},
        {"a float's default keeps seven significant digits", Format("x{0}", 1.80000007f), "x1.8"},
        {"G alone is the same general text", Format("{0:G}", 2.66666675f), "2.666667"},
        {"R keeps the round-trip text", Format("{0:R}", 1.80000007f), "1.8000001"},
        {"seven digits carry into the next", Format("{0}", 2.99999976f), "3"},
        {"an eighth digit below five is cut", Format("{0}", 0.99999994f), "0.9999999"},
        {"ten million and more goes scientific", Format("{0}", 12345678.f), "1.234568E+07"},
        {"timer", Format("{0}h {1}m {2}s remained", 1, 5, 30), "1h 5m 30s remained"},
        {"rich text passes through", Format("Rescue <color=red>{0}</color> more time", 2),
         "Rescue <color=red>2</color> more time"},
        {"escaped braces", Format("{{{0}}}", 5), "{5}"},
        {"index used twice, out of order", Format("{1}{0}{1}", "a", "b"), "bab"},
        {"right alignment", Format("[{0,5}]", 42), "[   42]"},
        {"left alignment", Format("[{0,-5}]", 42), "[42   ]"},
        {"alignment shorter than text", Format("[{0,2}]", 12345), "[12345]"},
        {"alignment and pattern", Format("[{0,6:0.0}]", 3.14159), "[   3.1]"},
        {"spaces around index and alignment", Format("[{ 0 , 3 }]", 7), "[  7]"},
        {"alignment counts characters, not bytes", Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"},
        {"bools", Format("{0}/{1}", true, false), "True/False"},
        {"format ignored for strings", Format("{0:0.00}", "text"), "text"},
        {"double default text", Format("{0}", 0.1), "0.1"},
        {"long and unsigned", Format("{0} {1}", 1234567890123L, 4000000000u), "1234567890123 4000000000"},
        {"char is a character", Format("{0}", 'k'), "k"},
        {"null C string is empty", Format("[{0}]", static_cast<const char*>(nullptr)), "[]"},
        {"no placeholders", Format("plain"), "plain"},
        {"negative rounding to zero drops the sign", Format("{0:0}", -0.4f), "0"},
        {"negative half rounds away", Format("{0:0}", -0.5f), "-1"},
    });
}

// Each row: value, pattern, expected text.
struct NumberCase {
    // Held as a double, so each row takes the double path, even where a whole number is written.
    // The float and integer paths have their own tests.
    double value;
    const char* pattern;
    const char* expected;
};

TEST(TextFormat, DoublePatternsMatchTheCompositeFormatRules) {
    // Commas directly before the point each divide by 1000, so "0,,.0M" turns 1500000 into "1.5M".
    // The section is chosen with rounding in mind: 0.2 rounds to 0 under "0;(0);zero" and so shows
    // "zero". A negative section supplies its own sign, giving "(5)" for -5, while an empty one
    // falls back to the first section with a minus. P multiplies by 100 before it rounds: 12.3456
    // with P1 gives "1,234.6%".
    const NumberCase cases[] = {
        // whole-number pattern: half away from zero, never to even
        {12.6, "0", "13"},
        {12.5, "0", "13"},
        {-12.5, "0", "-13"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {0.49, "0", "0"},
        {1e20, "0", "100000000000000000000"},
        // fixed decimals
        {12.6, "0.0", "12.6"},
        {2, "0.0", "2.0"},
        {0.05, "0.0", "0.1"},
        {9.96, "0.0", "10.0"},
        {3.14159, "0.00", "3.14"},
        {2.675, "0.00", "2.68"},  // 15 significant digits first, so the binary 2.67499999... counts as 2.675
        {0, "0.00", "0.00"},
        {5, "00.0", "05.0"},
        {7, "000", "007"},
        // optional digits
        {1.5, "#.##", "1.5"},
        {0.5, "#.##", ".5"},
        {12, "#.##", "12"},
        {0, "#", ""},
        {0, "#.##", ""},
        {12, "0.##", "12"},
        {123, "#0", "123"},
        // percent and grouping
        {0.256, "0%", "26%"},
        {0.5, "0.0%", "50.0%"},
        {1234567, "#,##0", "1,234,567"},
        {1234567, "#,0", "1,234,567"},
        {-1234567.891, "#,##0.00", "-1,234,567.89"},
        {999, "#,##0", "999"},
        {1234567, "0,,", "1"},
        {1500000, "0,,.0M", "1.5M"},
        {1500000, "0.0,,", "1500000.0"},  // commas after the point neither group nor scale
        // literals
        {5, "'x'0", "x5"},
        {7, "0 pts", "7 pts"},
        {3, "\\#0", "#3"},
        {4, "\"#\"0", "#4"},
        // sections: positive;negative;zero
        {5, "0;(0);zero", "5"},
        {-5, "0;(0);zero", "(5)"},
        {0, "0;(0);zero", "zero"},
        {0.2, "0;(0);zero", "zero"},
        {-5, "0;;zero", "-5"},
        // standard formats
        {3.14159, "F", "3.14"},
        {3.14159, "F2", "3.14"},
        {2.5, "F0", "3"},
        {-0.001, "F2", "0.00"},
        {1234567, "N0", "1,234,567"},
        {1234.5, "N2", "1,234.50"},
        {999.5, "N0", "1,000"},
        {-1234567.891, "N", "-1,234,567.89"},
        {0.256, "P0", "26%"},
        {0.5, "P", "50.00%"},
        {12.3456, "P1", "1,234.6%"},
        {1234.5678, "G3", "1.23E+03"},
        {0.0001234, "G2", "0.00012"},
        {0.1, "G", "0.1"},
        {1234.5678, "E2", "1.23E+003"},
        {0, "e1", "0.0e+000"},
        // not numbers
        {std::numeric_limits<double>::quiet_NaN(), "0.0", "NaN"},
        {std::numeric_limits<double>::infinity(), "N2", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "0", "-Infinity"},
    };
    for (const NumberCase& c : cases) {
        // The rows have no names, so the message prints the value and the pattern to identify the
        // one that failed.
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
    }
}

TEST(TextFormat, FloatsKeepSevenDigitsBeforeThePatternRounds) {
    // The float 12.6f is cut to 12.60000 first, so seven decimals are filled with zeros; cast to
    // double, it shows its stored value, 12.6000004. The type of the argument thus decides the
    // text, and a stray promotion to double would change it.
    ExpectAll({
        {"12.6f is 12.6000004 as a double; as a float it is 12.6", FormatNumber(12.6f, "0.0000000"),
         "12.6000000"},
        {"the same value promoted to double", FormatNumber(static_cast<double>(12.6f), "0.0000000"),
         "12.6000004"},
        {"exact binary half rounds away", FormatNumber(0.125f, "0.00"), "0.13"},
        {"the same on 12.25f", FormatNumber(12.25f, "0.0"), "12.3"},
        {"bare pattern 0", FormatNumber(12.6f, "0"), "13"},
        {"empty pattern is the default text", FormatNumber(2.5f, ""), "2.5"},
        {"empty pattern cuts a float to seven digits", FormatNumber(1.0f / 3.0f, ""), "0.3333333"},
        {"G alone is the default text", FormatNumber(0.6f * 3.0f, "G"), "1.8"},
        {"G0 too", FormatNumber(0.6f * 3.0f, "G0"), "1.8"},
        {"R reads back as the same float", FormatNumber(0.6f * 3.0f, "R"), "1.8000001"},
    });
}

TEST(TextFormat, IntegersFormatExactly) {
    // The width of D counts digits without the sign, so -5 with D3 is "-005". The smallest int and
    // long long have no positive counterpart in their own type, so negating them there to get at
    // the digits would overflow.
    ExpectAll({
        {"D pads", FormatNumber(5, "D3"), "005"},
        {"D pads after the sign", FormatNumber(-5, "D3"), "-005"},
        {"D never cuts", FormatNumber(12345, "D3"), "12345"},
        {"D alone", FormatNumber(0, "D"), "0"},
        {"F on an integer", FormatNumber(5, "F3"), "5.000"},
        {"N0 on an integer", FormatNumber(1234567, "N0"), "1,234,567"},
        {"smallest int", FormatNumber(std::numeric_limits<int>::min(), "0"), "-2147483648"},
        {"smallest long long", ToText(std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {"grouping a long", FormatNumber(1234567890123L, "#,##0"), "1,234,567,890,123"},
        {"percent of an integer", FormatNumber(3, "0%"), "300%"},
        {"negative int default", ToText(-42), "-42"},
    });
}

TEST(TextFormat, DefaultTextIsTheShortestThatReadsBack) {
    // Unlike a bare {0} in Format, ToText does not cut floats to seven digits: 12345678.f gives
    // "1.2345678E+07" here and "1.234568E+07" there. Fixed notation starts at 0.0001 and ends
    // below 1E+07 for floats and 1E+15 for doubles. The smallest subnormal is about 1.4E-45, but
    // "1E-45" already reads back as the same float, so one digit is enough.
    ExpectAll({
        {"2.5f", ToText(2.5f), "2.5"},
        {"3.f", ToText(3.f), "3"},
        {"0.1f", ToText(0.1f), "0.1"},
        {"12.6f", ToText(12.6f), "12.6"},
        {"1/3 as float", ToText(1.f / 3.f), "0.33333334"},
        {"negative", ToText(-7.25f), "-7.25"},
        {"negative zero", ToText(-0.f), "0"},
        {"zero", ToText(0.f), "0"},
        {"largest fixed float", ToText(9999999.f), "9999999"},
        {"ten million goes scientific", ToText(1e7f), "1E+07"},
        {"more digits in scientific", ToText(12345678.f), "1.2345678E+07"},
        {"smallest fixed exponent", ToText(0.0001f), "0.0001"},
        {"below it", ToText(0.00001f), "1E-05"},
        {"with a fraction", ToText(1.5e-5f), "1.5E-05"},
        {"largest float", ToText(std::numeric_limits<float>::max()), "3.4028235E+38"},
        {"smallest subnormal", ToText(std::numeric_limits<float>::denorm_min()), "1E-45"},
        {"double 0.1", ToText(0.1), "0.1"},
        {"double 1/3", ToText(1.0 / 3.0), "0.3333333333333333"},
        {"double fixed up to 15 digits", ToText(123456789012345.0), "123456789012345"},
        {"double 1e15", ToText(1e15), "1E+15"},
        {"double three-digit exponent", ToText(1e300), "1E+300"},
        {"NaN", ToText(std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {"infinity", ToText(std::numeric_limits<float>::infinity()), "Infinity"},
        {"minus infinity", ToText(-std::numeric_limits<double>::infinity()), "-Infinity"},
    });
}

// Significant digits in a default text ("1.25E-05" has 3, "0.001" has 1).
int SignificantDigits(const std::string& text) {
    // Gathers the digits without sign and point, then measures from the first to the last nonzero
    // one. Zeros at either end only hold places: "20000" counts as 1 digit and "0.0105" as 3.
    std::string digits;
    for (char c : text) {
        // The exponent's digits do not belong to the number's precision.
        if (c == 'E') break;
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    const size_t first = digits.find_first_not_of('0');
    // Text with no nonzero digit, such as "0", has no significant digits; subtracting the
    // positions would be meaningless here.
    if (first == std::string::npos) return 0;
    const size_t last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1);
}

// Takes raw bits so that any value can be tested. F is named by the caller and Bits is deduced
// from the argument; both must have the same size or std::bit_cast does not compile.
template <class F, class Bits>
void ExpectShortestRoundTrip(Bits bits) {
    const F value = std::bit_cast<F>(bits);
    // Random bits also produce infinities and NaNs, which have no shortest number text to check.
    if (!std::isfinite(value)) return;
    const std::string text = ToText(value);
    F back{};
    // std::from_chars ignores the locale, so the check does not depend on process settings.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), back);
    // ASSERT leaves only this function, so the caller's loop goes on with the next value.
    ASSERT_EQ(parsed.ec, std::errc()) << text;
    // The whole text must be consumed. With a comma as decimal point, parsing "0,5" would stop
    // after the 0.
    ASSERT_EQ(parsed.ptr, text.data() + text.size()) << text;
    if (value == 0) {
        EXPECT_EQ(back, 0) << text;  // zero prints without its sign
        return;
    }
    // Comparing bits demands the same sign and the same last bit, not merely a close value.
    EXPECT_EQ(std::bit_cast<Bits>(back), bits) << text;
    // One digit fewer, correctly rounded, must read back as something else.
    const int digits = SignificantDigits(text);
    // A single digit cannot be shortened, and the precision below would become -1.
    if (digits > 1) {
        char shorter[64];
        // Scientific precision counts the digits after the point, so digits - 2 writes one
        // significant digit fewer. For "0.33333334", with 8 digits, the precision is 6 and the
        // text is 3.333333e-01, which reads back as a different float.
        const auto written = std::to_chars(shorter, shorter + sizeof shorter, std::fabs(value),
                                           std::chars_format::scientific, digits - 2);
        // If rounding up pushes the shorter text beyond the largest finite value, from_chars
        // leaves this at zero, which still counts as different.
        F shorterBack{};
        std::from_chars(shorter, written.ptr, shorterBack);
        EXPECT_NE(shorterBack, std::fabs(value)) << text << " is not the shortest";
    }
}

TEST(TextFormat, RandomFloatsAndDoublesRoundTripThroughTheShortestText) {
    // Starts from a constant and not from the clock, so that a failing value can come up again on
    // the next run.
    engine::RandomStream random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Raw bits spread the values over the whole exponent range, so most of them come out in
        // scientific notation.
        ExpectShortestRoundTrip<float>(random.NextU32());
        // Also values in the range the game shows, where the fixed layout is used.
        ExpectShortestRoundTrip<float>(std::bit_cast<uint32_t>(random.Range(-20000.f, 20000.f)));
        ExpectShortestRoundTrip<double>(random.NextU64());
    }
}

// Puts the process back in its previous locale however the test ends.
class LocaleGuard {
  public:
    // With a null name, setlocale only reports the current locale. The result is copied into a
    // string because a later setlocale call may overwrite the buffer it points to.
    LocaleGuard() : _previous(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() { std::setlocale(LC_ALL, _previous.c_str()); }
    // Copying is disabled so that the previous locale is restored once, when the one guard goes
    // out of scope.
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

  private:
    std::string _previous;
};

TEST(TextFormat, OutputIgnoresTheProcessLocale) {
    // Has to exist before the locale changes. The skip and the assertion below both return early,
    // and the destructor then still restores the locale.
    LocaleGuard guard;
    // On failure setlocale returns null and leaves the locale as it was, so the test is skipped
    // instead of passing without having tested anything.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // Confirms that the C library now uses a comma; otherwise the rows below would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale did not take effect";
    ExpectAll({
        {"default float", ToText(2.5f), "2.5"},
        {"default double", ToText(1234.5), "1234.5"},
        {"pattern", FormatNumber(12.25, "0.0"), "12.3"},
        {"grouping", FormatNumber(1234567.5, "N1"), "1,234,567.5"},
        {"composite", Format("{0}/{1:0.00}", 0.1, 2.5f), "0.1/2.50"},
    });
}

// Each row: pattern and what a release build shows for it with the arguments (7, 1.5f).
struct BadPatternCase {
    const char* pattern;
    // Valid placeholders beside a bad one are still filled: "{1:D2} {0:D2}" becomes "{1:D2} 07",
    // since D takes integers and argument 1 is 1.5f. Index 2 is out of range with two arguments,
    // so "{2}" stays as written.
    const char* shown;
};
// Shared by the release and the debug test below, so a new row is checked under whichever of the
// two is built.
const BadPatternCase kBadPatterns[] = {
    {"a {0", "a {0"},
    {"a}b {0}", "a}b 7"},
    {"{2} and {0}", "{2} and 7"},
    {"{x}", "{x}"},
    {"{}", "{}"},
    {"{0,}", "{0,}"},
    {"{0,-}", "{0,-}"},
    {"{0 1}", "{0 1}"},
    {"{0:Z}", "{0:Z}"},
    {"{1:D2} {0:D2}", "{1:D2} 07"},
    {"{0:F100}", "{0:F100}"},
    {"{0:0{1}}", "{0:0{1}}"},
};

#ifdef NDEBUG
TEST(TextFormat, ReleaseBuildsLeaveBadPlaceholdersAsWrittenAndLogThem) {
    for (const BadPatternCase& c : kBadPatterns) {
        // A new capture for each row, so a line logged for an earlier pattern cannot satisfy this
        // one.
        engine::Log::Capture log;
        EXPECT_EQ(Format(c.pattern, 7, 1.5f), c.shown) << c.pattern;
        EXPECT_TRUE(log.Contains(c.pattern)) << "no log line names " << c.pattern;
    }
    engine::Log::Capture log;
    // An unknown format, or D on a float, falls back to the number's default text, so a value is
    // still shown.
    EXPECT_EQ(FormatNumber(1.5f, "Z"), "1.5");
    EXPECT_EQ(FormatNumber(1.5f, "D2"), "1.5");
    EXPECT_TRUE(log.Contains("unknown number format"));
}
#else
TEST(TextFormatDeathTest, DebugBuildsAssertOnBadPatterns) {
    for (const BadPatternCase& c : kBadPatterns) {
        // Each statement runs in a child process, so the assertion ends only the child and the
        // loop can go on to the next pattern. The cast to void marks the result as deliberately
        // unused.
        EXPECT_DEATH((void)Format(c.pattern, 7, 1.5f), "malformed text pattern") << c.pattern;
    }
    // Checks that calling FormatNumber directly asserts with the same message as going through
    // Format.
    EXPECT_DEATH((void)FormatNumber(1.5f, "D2"), "malformed text pattern");
}
#endif

}  // namespace
