/*
 * Builds CLI11 validators around lambdas that look at the typed text and return an empty string to
 * accept it or a message to refuse it. The numeric ones go through ParseAll and then compare with
 * bounds captured by value, so a validator can outlive the call that built it. CLI11 hands the
 * text over by mutable reference, but none of these lambdas changes it.
 */
#include "app/CommandLineChecks.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include <fmt/format.h>

namespace hordeway {

namespace {

// All of `text` as a T, or nothing: from_chars alone would take "12abc" as 12.
template <class T>
bool ParseAll(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, out);
    // A number too large for T sets `ec`, so it is refused and not clamped.
    return !text.empty() && ec == std::errc() && stop == end;
}

}  // namespace

CLI::Validator WholeNumberIn(int64_t min, int64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            int64_t value = 0;
            if (ParseAll(text, value) && value >= min && value <= max) return std::string();
            return fmt::format("expected a whole number from {} to {}, got \"{}\"", min, max, text);
        },
        fmt::format("{} to {}", min, max));
}

CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) {
            uint64_t value = 0;
            // For an unsigned type from_chars takes no minus sign, so "-1" fails here.
            if (ParseAll(text, value)) return std::string();
            return fmt::format("expected a whole number from 0 to {}, got \"{}\"",
                               std::numeric_limits<uint64_t>::max(), text);
        },
        "0 to 2^64-1");
}

CLI::Validator DecimalIn(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            double value = 0;
            // from_chars reads "nan" and "inf" without an error; isfinite turns them away.
            if (ParseAll(text, value) && std::isfinite(value) && value >= min && value <= max) {
                return std::string();
            }
            return fmt::format("expected a number from {} to {}, got \"{}\"", min, max, text);
        },
        fmt::format("{} to {}", min, max));
}

CLI::Validator PathValue() {
    return CLI::Validator(
        [](std::string& text) {
            if (text.empty()) return std::string("expected a path, got nothing");
            if (text.size() > kMaxPathLength) {
                return fmt::format("the path is {} characters long; the system takes at most {}", text.size(),
                                   kMaxPathLength);
            }
            return std::string();
        },
        "PATH");
}

CLI::Validator ExistingFolder() {
    return CLI::Validator(
        [](std::string& text) {
            std::error_code ec;
            // The error_code overload does not throw, so a path that cannot be examined counts as
            // no folder.
            if (std::filesystem::is_directory(text, ec)) return std::string();
            return fmt::format("no such folder: {}", text);
        },
        "DIR");
}

}  // namespace hordeway
