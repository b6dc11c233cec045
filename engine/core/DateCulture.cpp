/*
 * Turns times into regional text and back by walking a pattern token by token, so Format and Parse
 * share one tokenizer and can't drift apart on what a token is. The cultures live in one static
 * table, and the pointers and references handed out point into it and stay valid while the program
 * runs. Find looks names up in that table, and Current feeds it the environment's locale name
 * once. ParseInAnyCulture tries the preferred culture first, then the whole table, and uses the
 * current time to choose between readings.
 */
#include "engine/core/DateCulture.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace engine {

namespace {

// The general date-and-long-time patterns of the regions players most often set.
const std::array<DateCulture, 11>& Table() {
    // The order matters. Invariant() returns the first entry, a language alone resolves to its
    // first region ("en" gives en-US, not en-GB), and ParseInAnyCulture keeps the earlier entry
    // when two cultures read the same time.
    static const std::array<DateCulture, 11> table{
        DateCulture("", "MM/dd/yyyy HH:mm:ss"),      DateCulture("en-US", "M/d/yyyy h:mm:ss tt"),
        DateCulture("en-GB", "dd/MM/yyyy HH:mm:ss"), DateCulture("de-DE", "dd.MM.yyyy HH:mm:ss"),
        DateCulture("fr-FR", "dd/MM/yyyy HH:mm:ss"), DateCulture("ru-RU", "dd.MM.yyyy H:mm:ss"),
        DateCulture("nl-NL", "d-M-yyyy HH:mm:ss"),   DateCulture("sv-SE", "yyyy-MM-dd HH:mm:ss"),
        DateCulture("ja-JP", "yyyy/MM/dd H:mm:ss"),  DateCulture("zh-CN", "yyyy/M/d H:mm:ss"),
        DateCulture("iso", "yyyy-MM-ddTHH:mm:ss"),
    };
    return table;
}

struct Fields {
    // -1 marks a field the pattern has not filled yet; ReadDigits itself yields nothing below 0.
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    int pm = -1;  // -1: no AM/PM field
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The run of equal letters starting at `at` (a token such as "yyyy"), or one literal character.
std::string_view TokenAt(std::string_view pattern, size_t at) {
    // `at` must lie inside the pattern. Letter case separates tokens, so "MM" (month) and "mm"
    // (minute) stay distinct.
    const char c = pattern[at];
    if (!std::isalpha(static_cast<unsigned char>(c))) return pattern.substr(at, 1);
    size_t end = at;
    while (end < pattern.size() && pattern[end] == c) ++end;
    return pattern.substr(at, end - at);
}

// Takes digits greedily up to `maxDigits`, which also keeps the value from overflowing. With a
// limit of 2, "2026" yields 20 and leaves `at` on the "26", so the literal expected next fails to
// match. On failure `out` keeps its value, though `at` may have moved.
bool ReadDigits(std::string_view text, size_t& at, size_t minDigits, size_t maxDigits, int& out) {
    size_t count = 0;
    int value = 0;
    while (at < text.size() && count < maxDigits && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    if (count < minDigits) return false;
    out = value;
    return true;
}

// `month` must be 1 to 12, since it indexes the array. 2000 and 2024 have a 29-day February, 1900
// does not.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Pads on the left and doesn't cut: 7 at width 2 gives "07", 12 at width 1 stays "12".
std::string Padded(int value, size_t width) {
    std::string text = std::to_string(value);
    while (text.size() < width) text.insert(text.begin(), '0');
    return text;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    // tolower needs a value in the unsigned char range; a plain char may be negative for non-ASCII
    // bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string DateCulture::Format(WallClock::TimePoint when) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::string out;
    const std::string_view pattern = _pattern;
    for (size_t at = 0; at < pattern.size();) {
        const std::string_view token = TokenAt(pattern, at);
        at += token.size();
        // A single letter writes the number as it is, a longer run pads it to two digits: March is
        // "3" for M and "03" for MM.
        const size_t width = token.size() > 1 ? 2 : 1;
        switch (token[0]) {
            case 'd':
                out += Padded(local.tm_mday, width);
                break;
            case 'M':
                out += Padded(local.tm_mon + 1, width);
                break;
            case 'y':
                out += Padded(local.tm_year + 1900, 4);
                break;
            case 'H':
                out += Padded(local.tm_hour, width);
                break;
            case 'h':
                // The 12-hour clock has no 0: hour 0 becomes 12 (AM), 12 stays 12 (PM) and 15
                // becomes 3.
                out += Padded(local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12, width);
                break;
            case 'm':
                out += Padded(local.tm_min, width);
                break;
            case 's':
                out += Padded(local.tm_sec, width);
                break;
            case 't':
                out += local.tm_hour < 12 ? "AM" : "PM";
                break;
            default:
                out += token;
                break;
        }
    }
    return out;
}

std::optional<WallClock::TimePoint> DateCulture::Parse(std::string_view text) const {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const std::string_view pattern = _pattern;
    Fields f;
    size_t at = 0;
    for (size_t p = 0; p < pattern.size();) {
        const std::string_view token = TokenAt(pattern, p);
        p += token.size();
        bool ok = true;
        switch (token[0]) {
            case 'd':
                ok = ReadDigits(text, at, 1, 2, f.day);
                break;
            case 'M':
                ok = ReadDigits(text, at, 1, 2, f.month);
                break;
            case 'y':
                ok = ReadDigits(text, at, 4, 4, f.year);
                break;
            case 'H':
            case 'h':
                ok = ReadDigits(text, at, 1, 2, f.hour);
                break;
            case 'm':
                ok = ReadDigits(text, at, 1, 2, f.minute);
                break;
            case 's':
                ok = ReadDigits(text, at, 1, 2, f.second);
                break;
            case 't': {
                // While the fields match, `at` can't pass the end of the text, so substr doesn't
                // throw; a missing or cut-off marker is just too short to match.
                const std::string marker = LowerAscii(text.substr(at, 2));
                ok = marker == "am" || marker == "pm";
                f.pm = marker == "pm" ? 1 : 0;
                at += 2;
                break;
            }
            default:
                if (IsBlank(token[0])) {
                    ok = at < text.size() && IsBlank(text[at]);
                    while (at < text.size() && IsBlank(text[at])) ++at;
                } else {
                    ok = at < text.size() && text[at] == token[0];
                    ++at;
                }
                break;
        }
        if (!ok) return std::nullopt;
    }
    // Text left over after the pattern means it was written some other way.
    if (at != text.size()) return std::nullopt;
    // The month is checked before DaysInMonth uses it as an index; the order of these conditions
    // must stay.
    if (f.year < 1 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysInMonth(f.year, f.month))
        return std::nullopt;
    if (f.minute > 59 || f.second > 59 || f.hour < 0) return std::nullopt;
    if (f.pm >= 0) {
        if (f.hour < 1 || f.hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        f.hour = f.hour % 12 + (f.pm == 1 ? 12 : 0);
    } else if (f.hour > 23) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = f.year - 1900;
    local.tm_mon = f.month - 1;
    local.tm_mday = f.day;
    local.tm_hour = f.hour;
    local.tm_min = f.minute;
    local.tm_sec = f.second;
    local.tm_isdst = -1;  // whatever daylight saving said on that day
    const std::time_t seconds = std::mktime(&local);
    // mktime reports failure as -1, which is also the real second just before the 1970 epoch. In
    // local time that second falls in 1969 or 1970, so -1 is accepted for those two years.
    if (seconds == static_cast<std::time_t>(-1) && f.year != 1969 && f.year != 1970) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

const DateCulture& DateCulture::Invariant() {
    return Table().front();
}

std::span<const DateCulture> DateCulture::Known() {
    return Table();
}

const DateCulture* DateCulture::Find(std::string_view name) {
    // "de_DE.UTF-8@euro" -> "de-DE"
    std::string wanted(name.substr(0, name.find_first_of(".@")));
    for (char& c : wanted) {
        if (c == '_') c = '-';
    }
    // "C" and "POSIX" need no case of their own: they match no entry below and end as nullptr.
    if (wanted.empty()) return nullptr;
    const std::string lower = LowerAscii(wanted);
    for (const DateCulture& culture : Table()) {
        if (!culture.name().empty() && LowerAscii(culture.name()) == lower) return &culture;
    }
    // Only a bare language falls back to a region. "de-AT" is not in the table and gives nullptr,
    // not de-DE.
    if (lower.find('-') == std::string::npos) {
        for (const DateCulture& culture : Table()) {
            if (LowerAscii(culture.name()).starts_with(lower + "-")) return &culture;
        }
    }
    return nullptr;
}

const DateCulture& DateCulture::Current() {
    // The first variable that is set and not empty decides, even if its culture is unknown:
    // LC_ALL=C with LANG=de_DE gives the invariant culture. Later changes to the environment have
    // no effect.
    static const DateCulture& current = []() -> const DateCulture& {
        for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value == nullptr || *value == '\0') continue;
            const DateCulture* found = Find(value);
            return found ? *found : Invariant();
        }
        return Invariant();
    }();
    return current;
}

std::optional<ParsedDate> ParseInAnyCulture(std::string_view text, const DateCulture& preferred,
                                            WallClock::TimePoint now) {
    const auto own = preferred.Parse(text);
    // With en-GB preferred, "03/04/2026 10:00:00" is 3 April. If now is 20 March, that lies ahead,
    // so the search below finds the invariant reading, 4 March.
    if (own && *own <= now) return ParsedDate{*own, &preferred};
    // The text was written in the past: a reading in the past beats one still to come.
    std::optional<ParsedDate> best;
    for (const DateCulture& culture : DateCulture::Known()) {
        const auto when = culture.Parse(text);
        if (!when || *when > now) continue;
        if (!best || *when > best->when) best = ParsedDate{*when, &culture};
    }
    if (best) return best;
    if (own) return ParsedDate{*own, &preferred};  // the device clock was set back
    // Here the preferred culture couldn't read the text and each reading found lies after `now`,
    // so the earliest is the one nearest to it.
    for (const DateCulture& culture : DateCulture::Known()) {
        const auto when = culture.Parse(text);
        if (when && (!best || *when < best->when)) best = ParsedDate{*when, &culture};
    }
    return best;
}

}  // namespace engine
