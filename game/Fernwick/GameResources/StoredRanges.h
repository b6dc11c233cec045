#pragma once
// The ranges the game reads its saved numbers within. A damaged or hand-edited save may hold any integer
// or float; outside these a negative progress locks every chapter, a huge one overflows the next +1, and
// a NaN amount can never pay for anything. The values are far beyond what play reaches.
#include <climits>

namespace stored_range {

/// Chapter progress ("PlayerMoney", "LevelNumber"): small enough that adding one never overflows.
inline constexpr int kMaxChapterProgress = 1'000'000;
/// Base levels of skills and talents, levels and prestiges of leveling systems.
inline constexpr int kMaxLevel = 100'000;
/// Counters that only ever go up by one (launches): one below the largest int, so +1 stays an int.
inline constexpr int kMaxCount = INT_MAX - 1;
/// Currency amounts and all-time statistics, either sign for amounts (spenders check before they pay).
inline constexpr float kMaxAmount = 1e12f;

}  // namespace stored_range
