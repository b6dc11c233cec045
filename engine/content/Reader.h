#pragma once
// Typed reading of a loaded content document. Each read that finds a value missing or of the wrong kind
// records "file: /pointer: what was expected", so a loader reads everything it needs in straight-line
// code and reports every fault at once, including the semantic ones a schema cannot express.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/core/Result.h"

namespace engine::content {

namespace detail {

// Converts one JSON value to T: bool, integers (range-checked), floating point, std::string, and
// std::vector / std::array of those.
template <class T, class = void>
struct ValueReader;

}  // namespace detail

/// A position in a document. Readers made from another (Child, At, Items, Members) share one list of
/// errors, so `Finish()` on any of them reports all. The document must outlive every Reader made
/// from it. A Reader for something missing reads as empty and records nothing further: the missing
/// value was reported once already.
class Reader {
  public:
    /// `file` names the document in messages (e.g. its path relative to the content root).
    Reader(std::string file, const nlohmann::json& document);

    /// The member `key` as T; records an error and returns T{} when it is missing or of the wrong kind.
    template <class T>
    T Require(std::string_view key) const;

    /// The member `key` as T, or `fallback` when it is absent or null; a wrong kind is an error.
    template <class T>
    T Optional(std::string_view key, T fallback) const;

    /// This value itself as T; records an error and returns T{} when it is of the wrong kind.
    template <class T>
    T As() const;

    /// The member `key`, which must exist.
    Reader Child(std::string_view key) const;
    /// Element `index` of this array, which must exist.
    Reader At(std::size_t index) const;
    /// Every element of this array (an error when this is not an array).
    std::vector<Reader> Items() const;
    /// Every member of this object, sorted by key as the JSON library keeps them (an error when this is
    /// not an object); content whose order matters belongs in an array.
    std::vector<std::pair<std::string, Reader>> Members() const;

    bool Has(std::string_view key) const;
    /// Elements of an array or members of an object; 0 otherwise.
    std::size_t Size() const;
    /// True for a Reader standing in for a value that was missing.
    bool IsMissing() const { return _value == nullptr; }
    /// The value read here (null when missing).
    const nlohmann::json& Json() const;

    const std::string& File() const;
    /// This value's JSON pointer; "" is the document itself.
    const std::string& Pointer() const { return _pointer; }

    /// Records "file: /pointer: expected" and returns it as an Error, for `return reader.Fail(...)`.
    Error Fail(std::string_view expected) const;

    bool Ok() const;
    const std::vector<std::string>& Errors() const;
    /// Every recorded error, one line each; success when there is none.
    Result<void> Finish() const;

  private:
    struct Shared {
        std::string file;
        std::vector<std::string> errors;
    };
    Reader(std::shared_ptr<Shared> shared, const nlohmann::json* value, std::string pointer);
    void Record(const std::string& pointer, std::string_view what) const;
    const nlohmann::json* Member(std::string_view key) const;
    std::string ChildPointer(std::string_view key) const;
    bool ExpectObject() const;

    template <class T>
    T Convert(const nlohmann::json& value, const std::string& pointer, T fallback) const {
        T out{};
        std::string where;
        std::string why;
        if (detail::ValueReader<T>::Read(value, out, where, why)) return out;
        Record(pointer + where, why);
        return fallback;
    }

    std::shared_ptr<Shared> _shared;
    const nlohmann::json* _value;
    std::string _pointer;
};

template <class T>
T Reader::Require(std::string_view key) const {
    if (IsMissing() || !ExpectObject()) return T{};
    const nlohmann::json* member = Member(key);
    if (!member) {
        Record(_pointer, "missing required property '" + std::string(key) + "'");
        return T{};
    }
    return Convert<T>(*member, ChildPointer(key), T{});
}

template <class T>
T Reader::Optional(std::string_view key, T fallback) const {
    if (IsMissing() || !ExpectObject()) return fallback;
    const nlohmann::json* member = Member(key);
    if (!member || member->is_null()) return fallback;
    return Convert<T>(*member, ChildPointer(key), std::move(fallback));
}

template <class T>
T Reader::As() const {
    if (IsMissing()) return T{};
    return Convert<T>(*_value, _pointer, T{});
}

namespace detail {

// On failure: `why` says what was expected and what was found; `where` gets the pointer below the
// value read at which it was found (for an element of a list).
inline bool Reject(std::string& why, std::string_view expected, const nlohmann::json& got) {
    why = "expected " + std::string(expected) + ", got " + DescribeValue(got);
    return false;
}

template <>
struct ValueReader<bool> {
    static bool Read(const nlohmann::json& j, bool& out, std::string&, std::string& why) {
        if (!j.is_boolean()) return Reject(why, "boolean", j);
        out = j.get<bool>();
        return true;
    }
};

template <class T>
struct ValueReader<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& out, std::string&, std::string& why) {
        if (!j.is_number_integer()) return Reject(why, "integer", j);
        const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                                 : std::in_range<T>(j.get<std::int64_t>());
        if (!fits) {
            return Reject(why,
                          "integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                              std::to_string(std::numeric_limits<T>::max()),
                          j);
        }
        out = j.get<T>();
        return true;
    }
};

template <class T>
struct ValueReader<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const nlohmann::json& j, T& out, std::string&, std::string& why) {
        if (!j.is_number()) return Reject(why, "number", j);
        out = static_cast<T>(j.get<double>());
        return true;
    }
};

template <>
struct ValueReader<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, std::string&, std::string& why) {
        if (!j.is_string()) return Reject(why, "string", j);
        out = j.get<std::string>();
        return true;
    }
};

// `out` already has one slot per element of `j`.
template <class Container>
bool ReadItems(const nlohmann::json& j, Container& out, std::string& where, std::string& why) {
    using T = typename Container::value_type;
    for (std::size_t i = 0; i < out.size(); ++i) {
        T item{};
        std::string below;
        if (!ValueReader<T>::Read(j[i], item, below, why)) {
            where = "/" + std::to_string(i) + below;
            return false;
        }
        out[i] = std::move(item);
    }
    return true;
}

template <class T>
struct ValueReader<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, std::string& where, std::string& why) {
        if (!j.is_array()) return Reject(why, "array", j);
        out.assign(j.size(), T{});
        return ReadItems(j, out, where, why);
    }
};

template <class T, std::size_t N>
struct ValueReader<std::array<T, N>> {
    static bool Read(const nlohmann::json& j, std::array<T, N>& out, std::string& where, std::string& why) {
        if (!j.is_array()) return Reject(why, "array of " + std::to_string(N), j);
        if (j.size() != N) {
            why = "expected array of " + std::to_string(N) + ", got array of " + std::to_string(j.size());
            return false;
        }
        return ReadItems(j, out, where, why);
    }
};

}  // namespace detail

}  // namespace engine::content
