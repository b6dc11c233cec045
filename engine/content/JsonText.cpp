#include "engine/content/JsonText.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace engine::content {

namespace {
// Enough of a value to recognise it in the file without flooding the message.
constexpr std::size_t kMaxShownChars = 40;
}  // namespace

std::string EscapePointerToken(std::string_view token) {
    std::string out;
    out.reserve(token.size());
    for (char c : token) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string DisplayPointer(std::string_view pointer) {
    return pointer.empty() ? std::string("/") : std::string(pointer);
}

std::string_view JsonTypeName(const nlohmann::json& value) {
    if (value.is_number_integer()) return "integer";
    if (value.is_number()) return "number";
    if (value.is_string()) return "string";
    if (value.is_boolean()) return "boolean";
    if (value.is_null()) return "null";
    if (value.is_object()) return "object";
    if (value.is_array()) return "array";
    return "value";
}

std::string DescribeValue(const nlohmann::json& value) {
    std::string name(JsonTypeName(value));
    if (value.is_structured() || value.is_null()) return name;
    std::string shown = value.dump();
    if (shown.size() > kMaxShownChars) {
        std::size_t cut = kMaxShownChars;
        // Never split a UTF-8 sequence: back up to the start of the character.
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
        shown = shown.substr(0, cut) + "...";
    }
    return name + " " + shown;
}

const nlohmann::json* FindPointer(const nlohmann::json& document, const std::string& pointer) {
    try {
        const nlohmann::json::json_pointer p(pointer);
        return document.contains(p) ? &document.at(p) : nullptr;
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

std::optional<std::string> DecodeUriFragment(std::string_view fragment) {
    std::string out;
    for (std::size_t i = 0; i < fragment.size(); ++i) {
        if (fragment[i] != '%') {
            out += fragment[i];
            continue;
        }
        unsigned value = 0;
        if (i + 2 >= fragment.size()) return std::nullopt;
        const char* first = fragment.data() + i + 1;
        const auto [end, ec] = std::from_chars(first, first + 2, value, 16);
        if (ec != std::errc() || end != first + 2) return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

std::string NormaliseRelative(const std::filesystem::path& name) {
    if (name.empty() || name.has_root_path()) return {};
    const std::filesystem::path normal = name.lexically_normal();
    if (normal.empty() || *normal.begin() == "..") return {};
    return normal.generic_string();
}

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& root, const std::string& name) {
    const std::filesystem::path path = root / name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return Fail(fmt::format("{}: no such file in {}", name, root.string()));
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        return Fail(fmt::format("{}: is not a regular file", name));
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        return Fail(fmt::format("{}: cannot be read: {}", name, std::strerror(errno)));
    }
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // The library's text already carries "parse error at line L, column C: ..."; drop its id tag.
        std::string_view what = e.what();
        if (const auto tagEnd = what.find("] "); what.starts_with("[json.exception") && tagEnd != what.npos) {
            what.remove_prefix(tagEnd + 2);
        }
        return Fail(fmt::format("{}: {}", name, what));
    }
}

}  // namespace engine::content
