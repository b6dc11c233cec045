#include "engine/store/PrefCodec.h"

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <sqlite3.h>

namespace engine::pref_codec {

namespace {

constexpr const char* kNaNFormat = "NaN(0x%08" PRIx32 ")";

std::string NaNText(float f) {
    char text[32];
    std::snprintf(text, sizeof text, kNaNFormat, std::bit_cast<uint32_t>(f));
    return text;
}

std::optional<float> ParseNaN(const std::string& text) {
    uint32_t bits = 0;
    int consumed = 0;
    if (text.size() != 15 || std::sscanf(text.c_str(), "NaN(0x%8" SCNx32 ")%n", &bits, &consumed) != 1 ||
        consumed != 15) {
        return std::nullopt;
    }
    const float f = std::bit_cast<float>(bits);
    if (!std::isnan(f)) return std::nullopt;
    return f;
}

// A real typed into the file by hand may lie beyond what a float holds; it reads as the infinity it
// rounds towards rather than as undefined behaviour.
float ToFloat(double d) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (d > kMax) return std::numeric_limits<float>::infinity();
    if (d < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

}  // namespace

void Bind(SqliteStatement& stmt, int typeIndex, int valueIndex, const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
        stmt.BindInt64(typeIndex, static_cast<int64_t>(PrefType::Int));
        stmt.BindInt64(valueIndex, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        stmt.BindInt64(typeIndex, static_cast<int64_t>(PrefType::Float));
        // Every float, infinities and -0 included, is exact as a double; SQLite would turn a NaN into NULL.
        if (std::isnan(*f)) {
            stmt.BindText(valueIndex, NaNText(*f));
        } else {
            stmt.BindDouble(valueIndex, static_cast<double>(*f));
        }
    } else {
        stmt.BindInt64(typeIndex, static_cast<int64_t>(PrefType::String));
        stmt.BindText(valueIndex, std::get<std::string>(value));
    }
}

std::optional<PrefValue> Read(const SqliteStatement& row, int typeColumn, int valueColumn, int fileVersion) {
    const int64_t type = row.ColumnInt64(typeColumn);
    const int storage = row.ColumnType(valueColumn);
    if (type == static_cast<int64_t>(PrefType::Int)) {
        const int64_t number = row.ColumnInt64(valueColumn);
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(number);
    }
    if (type == static_cast<int64_t>(PrefType::Float)) {
        if (storage == SQLITE_TEXT) {
            if (auto nan = ParseNaN(row.ColumnText(valueColumn))) return *nan;
            return std::nullopt;
        }
        if (storage == SQLITE_INTEGER && fileVersion < kReadableFloatsVersion) {
            const int64_t bits = row.ColumnInt64(valueColumn);
            if (bits < 0 || bits > std::numeric_limits<uint32_t>::max()) return std::nullopt;
            return std::bit_cast<float>(static_cast<uint32_t>(bits));
        }
        // A whole number typed in by hand ("176") is stored as an integer; it means the number.
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return ToFloat(row.ColumnDouble(valueColumn));
        return std::nullopt;
    }
    if (type == static_cast<int64_t>(PrefType::String)) return row.ColumnText(valueColumn);
    return std::nullopt;
}

}  // namespace engine::pref_codec
