#pragma once
// Helpers shared by the content loaders: reading JSON files with useful parse errors, JSON pointers as
// authors read them, and short descriptions of values for "expected ..., got ..." messages.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// Deeper nesting than this is no content anyone wrote by hand; copying or walking such a document
/// would run out of stack long before it ran out of data.
inline constexpr int kMaxJsonDepth = 64;

/// Parses `text`, the whole of the file `name`. Errors name `name` and say what went wrong: the parse
/// error with its line and column, a number too large for a double, nesting deeper than
/// `kMaxJsonDepth`. A key repeated within one object keeps its last value (as JSON parsers do) and adds
/// "name: /pointer: ..." to `warnings`, when given: the author most likely edited the wrong copy.
Result<nlohmann::json> ParseJsonText(std::string_view text, const std::string& name,
                                     std::vector<std::string>* warnings = nullptr);

/// Reads and parses `root/name` (`name` relative to the root, '/'-separated) as `ParseJsonText` does.
/// Errors also name a missing or unreadable file.
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& root, const std::string& name,
                                    std::vector<std::string>* warnings = nullptr);

/// `name` (a path relative to the content root) normalised to '/'-separated form, or empty when it
/// leaves the root ("../x", "/etc/x").
std::string NormaliseRelative(const std::filesystem::path& name);

}  // namespace engine::content
