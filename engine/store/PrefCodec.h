#pragma once
// How one stored value sits in the prefs table's `type` and `value` columns. Integers and strings are
// stored as themselves and floats as SQLite reals, so a person looking into the file sees 176.0; NaNs,
// which SQLite cannot hold as numbers, are kept as text naming their bits ("NaN(0x7fc00000)"). Files of
// format 1 held every float as its bit pattern in an integer; those still read.
#include <optional>

#include "engine/store/PrefOp.h"
#include "engine/store/SqliteDb.h"

namespace engine::pref_codec {

/// The first format that stores floats as reals.
constexpr int kReadableFloatsVersion = 2;

/// Binds `value` to the statement's parameters `typeIndex` and `valueIndex`.
void Bind(SqliteStatement& stmt, int typeIndex, int valueIndex, const PrefValue& value);

/// The value in the row's columns `typeColumn` and `valueColumn` of a file of `fileVersion`, or nullopt
/// for a row this build cannot make sense of.
std::optional<PrefValue> Read(const SqliteStatement& row, int typeColumn, int valueColumn, int fileVersion);

}  // namespace engine::pref_codec
