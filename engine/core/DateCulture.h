#pragma once
// Local dates and times as text, the way a device's regional settings write them ("12/26/2026 3:53:18 PM"
// in the US, "26.12.2026 15:53:18" in Germany). Each culture has one general date-and-long-time pattern
// built from d, dd, M, MM, yyyy, h, hh (12-hour), H, HH, mm, ss, tt (AM/PM) and literal characters.
// The current culture comes from the environment (LC_ALL, LC_TIME, LANG), not from the C library's
// installed locales, so every machine formats and reads the same culture the same way.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/WallClock.h"

namespace engine {

class DateCulture {
  public:
    DateCulture(std::string name, std::string pattern)
        : _name(std::move(name)), _pattern(std::move(pattern)) {}

    /// "en-US", "de-DE", ...; "" for the invariant culture.
    const std::string& name() const { return _name; }
    const std::string& pattern() const { return _pattern; }

    /// `when` in local time (whole seconds) with this culture's pattern.
    std::string Format(WallClock::TimePoint when) const;
    /// Reads text written with this culture's pattern as a local time. Surrounding blanks are ignored,
    /// a blank in the pattern takes any run of blanks, AM/PM in any case, one or two digits for the
    /// day, month and time fields. Empty for anything else (out-of-range fields included).
    std::optional<WallClock::TimePoint> Parse(std::string_view text) const;

    /// "MM/dd/yyyy HH:mm:ss".
    static const DateCulture& Invariant();
    /// Every culture this build knows, the invariant one first.
    static std::span<const DateCulture> Known();
    /// A known culture by name: "de-DE", a locale name such as "de_DE.UTF-8", or a language alone ("de",
    /// its first culture); nullptr when unknown.
    static const DateCulture* Find(std::string_view name);
    /// The culture the environment names (LC_ALL, then LC_TIME, then LANG); invariant for "C", "POSIX",
    /// nothing or an unknown name. Read once.
    static const DateCulture& Current();

  private:
    std::string _name;
    std::string _pattern;
};

/// A time read by ParseInAnyCulture, with the culture whose pattern read it.
struct ParsedDate {
    WallClock::TimePoint when;
    const DateCulture* culture = nullptr;
};

/// Reads `text` with `preferred` when that gives a time not after `now`. Otherwise the text was likely
/// written under another region setting (03/04 is March in one, April in another): the latest reading
/// of any known culture that is not after `now` wins; when every reading lies ahead (the device clock
/// was set back), the preferred one, else the earliest. Empty when no culture can read it.
std::optional<ParsedDate> ParseInAnyCulture(std::string_view text, const DateCulture& preferred,
                                            WallClock::TimePoint now);

}  // namespace engine
