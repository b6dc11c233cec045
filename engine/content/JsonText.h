#pragma once
// Helpers shared by the content loaders: reading JSON files with useful parse errors, JSON pointers as
// authors read them, and short descriptions of values for "expected ..., got ..." messages.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine::content {

/// One reference token escaped for a JSON pointer ("a/b" -> "a~1b", "x~" -> "x~0").
std::string EscapePointerToken(std::string_view token);

/// `pointer` as shown in messages: the document itself ("") reads as "/".
std::string DisplayPointer(std::string_view pointer);

/// "string \"abc\"", "number 2.5", "boolean true", "null", "object", "array"; long text is shortened.
std::string DescribeValue(const nlohmann::json& value);

/// The JSON type name used in messages: string, number, integer, boolean, null, object, array.
std::string_view JsonTypeName(const nlohmann::json& value);

/// The value at `pointer` inside `document`, or null when there is none or the pointer is malformed.
const nlohmann::json* FindPointer(const nlohmann::json& document, const std::string& pointer);

/// A URI fragment with its %-escapes decoded (how a "$ref" spells a pointer); empty when malformed.
std::optional<std::string> DecodeUriFragment(std::string_view fragment);

/// Reads and parses `root/name` (`name` relative to the root, '/'-separated). Errors name `name` and say
/// what went wrong: no such file, unreadable, or the parse error with its line and column.
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& root, const std::string& name);

/// `name` (a path relative to the content root) normalised to '/'-separated form, or empty when it
/// leaves the root ("../x", "/etc/x").
std::string NormaliseRelative(const std::filesystem::path& name);

}  // namespace engine::content
