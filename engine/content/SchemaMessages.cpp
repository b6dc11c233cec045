/*
 * Rewrites a schema validator's raw findings as short lines for authors. `DescribeFailures` first
 * turns every path into a JSON pointer, then skips the echoes, and for what remains walks the
 * schema along the path to the node that applies there. `Explain` combines that node with the
 * value found in the document, and falls back on the validator's own sentence, tidied, when the
 * schema gives no short answer. Schema lookups pass null along instead of failing, so an
 * unresolved ref only makes a line less specific.
 */
#include "engine/content/SchemaMessages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "engine/content/JsonText.h"

namespace engine::content {

namespace {

using nlohmann::json;

// The validator reports a failure inside a property or item twice: where it happened and, again, on
// every enclosing value. The enclosing copies say nothing new once the inner one is shown.
constexpr std::array kEchoPrefixes = {
    "Failed to validate item #",
    "Failed to validate against schema associated with",
    "Failed to validate against additional properties schema",
    "Failed to validate against additional items schema",
    "Failed to validate against child schema #",
    "Failed to validate against a conditional schema",
    "Failed to validate against dependent schema",
};
// The sentences below are compared with the validator's text letter for letter. If its wording
// changes, nothing fails: the line merely falls back to the tidied sentence.
constexpr std::string_view kTypeMessage = "Value type not permitted by 'type' constraint.";
constexpr std::string_view kEnumMessage = "Failed to match against any enum values.";
constexpr std::string_view kAnyOfMessage =
    "Failed to validate against any schemas allowed by anyOf constraint.";
constexpr std::string_view kOneOfMessage =
    "Failed to validate against any child schemas allowed by oneOf constraint.";
constexpr std::string_view kPatternMessage = "Failed to match regex specified by 'pattern' constraint.";
// Matched as a prefix, because the rest of the sentence varies and carries the property's name.
constexpr std::string_view kUnknownPropertyMessage = "Object contains a property that could not be validated";
// Enough allowed values to tell the author what fits without repeating a long list every time.
constexpr std::size_t kMaxListedValues = 8;
// Refs that only lead to more refs would otherwise be followed forever.
constexpr int kMaxRefHops = 32;

bool IsEcho(std::string_view description) {
    return std::any_of(kEchoPrefixes.begin(), kEchoPrefixes.end(),
                       [&](const char* prefix) { return description.starts_with(prefix); });
}

// True when `inner` is `outer` or lies below it. The '/' check keeps whole tokens apart: "/a/b" is
// inside "/a", "/ab" is not. The empty root pointer contains every other.
bool IsInside(const std::string& inner, const std::string& outer) {
    return inner.starts_with(outer) && (inner.size() == outer.size() || inner[outer.size()] == '/');
}

// Accepts null and non-object nodes (a schema may be plain `true` or `false`), so callers can
// chain lookups without checking each step.
const json* Member(const json* schema, const char* key) {
    if (!schema || !schema->is_object()) return nullptr;
    const auto it = schema->find(key);
    return it == schema->end() ? nullptr : &*it;
}

// Returns the first node without a string `$ref`, which is `node` itself when it has none. Null
// comes back for a null node, for a ref that `resolve` cannot find, and for a chain of 32 or more
// refs, which covers cycles.
const json* FollowRefs(const json* node, const RefResolver& resolve) {
    for (int hop = 0; hop < kMaxRefHops; ++hop) {
        const json* ref = Member(node, "$ref");
        if (!ref || !ref->is_string()) return node;
        node = resolve(ref->get<std::string>());
    }
    return nullptr;
}

// The subschema that applies to the value at `path`, as far as it can be told without choosing among
// allOf/anyOf/oneOf/if branches; null when it cannot.
const json* SubschemaAt(const json& root, const std::vector<std::string>& path, const RefResolver& resolve) {
    const json* node = FollowRefs(&root, resolve);
    for (const std::string& token : path) {
        if (!node || !node->is_object()) return nullptr;
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), index);
        // The whole token must be a number: "12" is an index, "12a" is not.
        const bool isIndex = ec == std::errc() && end == token.data() + token.size();
        const json* properties = Member(node, "properties");
        const json* items = Member(node, "items");
        const json* next = nullptr;
        // A declared property wins over the generic schemas, so `additionalProperties` is
        // consulted only for names that `properties` lacks.
        if (properties && properties->is_object() && properties->contains(token)) {
            next = &properties->at(token);
        } else if (items && items->is_object()) {
            next = items;
        } else if (items && items->is_array() && isIndex) {
            // An array of `items` gives one schema per position: with two entries, index 1 takes
            // the second and index 3 goes to `additionalItems`.
            next = index < items->size() ? &items->at(index) : Member(node, "additionalItems");
        } else if (const json* more = Member(node, "additionalProperties"); more && more->is_object()) {
            next = more;
        }
        // If nothing matched, `next` is null and stays null here; the next round, or the final
        // return, then reports that the subschema is unknown.
        node = FollowRefs(next, resolve);
    }
    return node;
}

std::string ListValues(const json& values) {
    std::string list;
    std::size_t shown = 0;
    for (const auto& value : values) {
        // The ninth value triggers the ellipsis, so a list of exactly eight is printed whole.
        if (shown++ == kMaxListedValues) return list + ", ...";
        list += (list.empty() ? "" : ", ") + value.dump();
    }
    return list;
}

// What `schema` accepts, in a few words: "number", "one of \"a\", \"b\"", "string or array"; empty
// when it says more than that.
std::string Expectation(const json* schema, const RefResolver& resolve, int depth = 0) {
    schema = FollowRefs(schema, resolve);
    // Limits recursion as well as ref hops: an `anyOf` branch may refer back to the schema that
    // holds it, and `FollowRefs` starts counting afresh at each level.
    if (!schema || depth > kMaxRefHops) return {};
    // `enum` and `const` come before `type` because they say more: a schema with both `type`
    // "string" and an `enum` is described by its values.
    if (const json* values = Member(schema, "enum"); values && values->is_array()) {
        return "one of " + ListValues(*values);
    }
    if (const json* value = Member(schema, "const")) return value->dump();
    if (const json* type = Member(schema, "type")) {
        std::string names;
        // A single type name is wrapped in an array so that one loop serves both forms.
        for (const auto& t : type->is_array() ? *type : json::array({*type})) {
            if (t.is_string()) names += (names.empty() ? "" : " or ") + t.get<std::string>();
        }
        return names;
    }
    for (const char* combination : {"anyOf", "oneOf"}) {
        const json* branches = Member(schema, combination);
        if (!branches || !branches->is_array()) continue;
        std::string all;
        for (const auto& branch : *branches) {
            const std::string one = Expectation(&branch, resolve, depth + 1);
            // One branch that can't be put briefly empties the whole answer, since listing only
            // the others would hide an accepted alternative.
            if (one.empty()) return {};
            all += (all.empty() ? "" : " or ") + one;
        }
        return all;
    }
    return {};
}

// A validator sentence as part of a line: lower-case start, no full stop, "1.000000" shown as "1".
std::string Tidy(std::string_view description) {
    const auto isDigit = [&](std::size_t i) {
        return i < description.size() && std::isdigit(static_cast<unsigned char>(description[i]));
    };
    std::string text;
    for (std::size_t i = 0; i < description.size(); ++i) {
        text += description[i];
        // Only a point between two digits starts a fraction; a full stop ending the sentence is
        // left for the step after the loop.
        if (description[i] != '.' || i == 0 || !isDigit(i - 1) || !isDigit(i + 1)) continue;
        std::size_t end = i + 1;
        while (isDigit(end)) ++end;
        // Trailing zeros go: "0.500000" becomes "0.5", while "1.000000" has no fraction left and
        // so loses its point too.
        std::string_view fraction = description.substr(i + 1, end - i - 1);
        while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
        if (fraction.empty()) {
            text.pop_back();
        } else {
            text += fraction;
        }
        // Resume after the last digit consumed; the loop's own increment makes up the one
        // subtracted here.
        i = end - 1;
    }
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (!text.empty())
        text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}

std::string Explain(std::string_view description, const json* schema, const json* value,
                    const RefResolver& resolve) {
    const std::string got = value ? DescribeValue(*value) : std::string("nothing");
    if (description == kTypeMessage || description == kEnumMessage || description == kAnyOfMessage ||
        description == kOneOfMessage) {
        // With no short expectation, control falls through to the tidied sentence below.
        if (const std::string expected = Expectation(schema, resolve); !expected.empty()) {
            return fmt::format("expected {}, got {}", expected, got);
        }
    }
    if (description == kPatternMessage) {
        if (const json* pattern = Member(schema, "pattern"); pattern && pattern->is_string()) {
            return fmt::format("expected a string matching {}, got {}", pattern->dump(), got);
        }
    }
    std::string text = Tidy(description);
    // Limits and lengths read better with the offending value beside them.
    if (value && value->is_primitive()) text += ", got " + got;
    return text;
}

}  // namespace

std::vector<std::string> DescribeFailures(const std::vector<SchemaFailure>& failures, const json& document,
                                          std::string_view file, const json& schemaRoot,
                                          const RefResolver& resolve) {
    std::vector<std::string> pointers;
    for (const SchemaFailure& failure : failures) {
        std::string pointer;
        for (const std::string& token : failure.path) pointer += "/" + EscapePointerToken(token);
        pointers.push_back(std::move(pointer));
    }
    // An echo is dropped only if a failure that is not an echo sits at its pointer or deeper. One
    // without such a cause is kept, as it is then the only trace of the fault.
    const auto echoesAnother = [&](std::size_t i) {
        if (!IsEcho(failures[i].description)) return false;
        for (std::size_t j = 0; j < failures.size(); ++j) {
            if (!IsEcho(failures[j].description) && IsInside(pointers[j], pointers[i])) return true;
        }
        return false;
    };

    std::vector<std::string> lines;
    for (std::size_t i = 0; i < failures.size(); ++i) {
        // Tested before the failure is examined, so the result holds at most 100 fault lines plus
        // the closing count.
        if (lines.size() == kMaxReportedFaults) {
            // Counting what is left costs no more than a glance at each: echoes are left out of it.
            const auto more = std::count_if(failures.begin() + static_cast<std::ptrdiff_t>(i), failures.end(),
                                            [](const SchemaFailure& f) { return !IsEcho(f.description); });
            if (more > 0) lines.push_back(fmt::format("{}: {} more faults not shown", file, more));
            break;
        }
        if (echoesAnother(i)) continue;
        const std::string& description = failures[i].description;
        std::string pointer = pointers[i];
        std::string explained;
        if (description.starts_with(kUnknownPropertyMessage)) {
            // "...constraints: 'name'." names the property; point at it rather than at its object.
            const auto open = description.rfind(": '");
            const auto close = description.rfind('\'');
            // `open + 3` is where the name starts, past the colon, space and quote. An empty name
            // fails the test and is explained like other failures.
            if (open != std::string::npos && close > open + 3) {
                pointer += "/" + EscapePointerToken(description.substr(open + 3, close - open - 3));
                explained = "unknown property (the schema allows no such member here)";
            }
        }
        if (explained.empty()) {
            explained = Explain(description, SubschemaAt(schemaRoot, failures[i].path, resolve),
                                FindPointer(document, pointer), resolve);
        }
        std::string line = fmt::format("{}: {}: {}", file, DisplayPointer(pointer), explained);
        // Separate failures can end up as the same text; only the first is kept, in the
        // validator's order.
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace engine::content
