/*
 * Turns content files into parsed JSON and supplies the pointer and value wording used in
 * messages. ReadJsonFile loads the bytes and hands them to ParseJsonText, which scans the raw text
 * for nesting first and only then runs the parser, with a callback that notes repeated keys. A
 * failure comes back as a Result whose text starts with the file name, while a repeated key goes
 * to the caller's warnings and does not fail the parse.
 */
#include "engine/content/JsonText.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <set>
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
    // One pass over the input, so the '~' that an escape adds is not escaped again: "a~/b" becomes
    // "a~0~1b".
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
    // is_number() is also true for integers, so the integer test has to come first. 3 reads as
    // "integer", while 3.0 is stored as floating point and reads as "number".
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
    // A string of 50 plain letters dumps to 52 characters with its quotes; the opening quote and
    // 39 letters are kept. The size test also keeps shown[cut] in range below.
    if (shown.size() > kMaxShownChars) {
        std::size_t cut = kMaxShownChars;
        // Never split a UTF-8 sequence: back up to the start of the character.
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
        shown = shown.substr(0, cut) + "...";
    }
    return name + " " + shown;
}

// A malformed pointer, on which the constructor throws, and a path that matches nothing both end
// as null. The result points into `document`, so it is good only while that value stays in place.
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
        // from_chars stops at the first character that is no hex digit without reporting an error,
        // so only the `end` test catches "%4g". "%2F" passes and gives '/'.
        if (ec != std::errc() || end != first + 2) return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

std::string NormaliseRelative(const std::filesystem::path& name) {
    if (name.empty() || name.has_root_path()) return {};
    const std::filesystem::path normal = name.lexically_normal();
    // In a normalised relative path ".." can stand only at the front, so the first part decides:
    // "a/../b.json" becomes "b.json", while "a/../../b.json" becomes "../b.json" and is refused.
    if (normal.empty() || *normal.begin() == "..") return {};
    return normal.generic_string();
}

namespace {

// Finds nesting deeper than kMaxJsonDepth before the parser builds it, naming where it starts.
std::optional<std::string> TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    std::size_t line = 1;
    std::size_t column = 0;
    for (const char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        // Brackets inside a string are not nesting, and an escaped quote does not end the string,
        // hence the two flags.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return fmt::format("line {}, column {}: nested deeper than {} levels", line, column,
                                   kMaxJsonDepth);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer in malformed text must not push the depth below zero; the parser
            // reports it later.
            --depth;
        }
    }
    return std::nullopt;
}

// Follows the parser through the document to know the pointer of every key it reads.
class DuplicateKeyFinder {
  public:
    DuplicateKeyFinder(const std::string& name, std::vector<std::string>* warnings)
        : _name(name), _warnings(warnings) {}

    bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // A container is itself an element of the array around it, so that array's index
                // has to move before the new frame goes on top. Starting at -1 makes the first
                // element 0.
                NextElement();
                _frames.push_back(Frame{event == Event::array_start, -1, {}, {}});
                break;
            case Event::object_end:
            case Event::array_end:
                if (!_frames.empty()) _frames.pop_back();
                break;
            case Event::key:
                if (!_frames.empty() && parsed.is_string()) Key(parsed.get<std::string>());
                break;
            case Event::value:
                NextElement();
                break;
        }
        return true;
    }

  private:
    struct Frame {
        bool array;
        long index;
        std::string key;
        std::set<std::string, std::less<>> seen;
    };

    void NextElement() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
    }

    void Key(std::string key) {
        Frame& object = _frames.back();
        object.key = key;
        if (object.seen.insert(key).second || !_warnings) return;
        std::string pointer;
        // Each frame but the innermost gives one token, then the repeated key ends the pointer.
        // For {"a":[{"x":1},{"y":1,"y":2}]} the outer frames give "a" and 1, so the result is
        // "/a/1/y".
        for (std::size_t i = 0; i + 1 < _frames.size(); ++i) {
            pointer += "/" + (_frames[i].array ? std::to_string(_frames[i].index)
                                               : EscapePointerToken(_frames[i].key));
        }
        pointer += "/" + EscapePointerToken(key);
        _warnings->push_back(
            fmt::format("{}: {}: duplicate key; only the last of its values counts", _name, pointer));
    }

    const std::string& _name;
    std::vector<std::string>* _warnings;
    std::vector<Frame> _frames;
};

}  // namespace

Result<nlohmann::json> ParseJsonText(std::string_view text, const std::string& name,
                                     std::vector<std::string>* warnings) {
    if (auto deep = TooDeep(text)) return Fail(fmt::format("{}: {}", name, *deep));
    try {
        // The finder keeps a reference to `name`, which is valid here because parsing ends within
        // this call. Warnings found ahead of a parse error stay in the list.
        return nlohmann::json::parse(text.begin(), text.end(), DuplicateKeyFinder(name, warnings));
    } catch (const nlohmann::json::exception& e) {
        // The library's text already carries "parse error at line L, column C: ..." (or "number overflow
        // parsing '1e400'"); drop its id tag.
        std::string_view what = e.what();
        if (const auto tagEnd = what.find("] "); what.starts_with("[json.exception") && tagEnd != what.npos) {
            what.remove_prefix(tagEnd + 2);
        }
        return Fail(fmt::format("{}: {}", name, what));
    }
}

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& root, const std::string& name,
                                    std::vector<std::string>* warnings) {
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
    // Inserting an empty file sets the fail bit on `text`, not on `in`, so it passes the check
    // below and gets its error from the parser.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        return Fail(fmt::format("{}: cannot be read: {}", name, std::strerror(errno)));
    }
    return ParseJsonText(text.str(), name, warnings);
}

}  // namespace engine::content
