#pragma once
// Checks of the command line's values, run on the text as typed before anything converts it: the
// conversions alone would wrap "-1" into a huge seed, clamp a 20-digit one, or take "nan" as a time.
#include <cstdint>
#include <string>

#include <CLI/CLI.hpp>

namespace hordeway {

/// A whole number from `min` to `max`, digits only (no sign for a positive range, no fraction, no
/// exponent). The message names the range in digits a person can read.
CLI::Validator WholeNumberIn(int64_t min, int64_t max);

/// A seed: any whole number a 64-bit unsigned integer holds.
CLI::Validator SeedNumber();

/// A finite decimal number from `min` to `max` (so not "nan" or "inf").
CLI::Validator DecimalIn(double min, double max);

/// A path short enough for the file system to take (at most `kMaxPathLength` characters) and not empty.
CLI::Validator PathValue();

/// The longest path the system opens (PATH_MAX, terminator excluded).
inline constexpr std::size_t kMaxPathLength = 4095;

/// A folder that exists (for content to read).
CLI::Validator ExistingFolder();

}  // namespace hordeway
