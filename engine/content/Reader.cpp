/*
 * Walks a parsed document through small Readers, each holding the address of a JSON value, its
 * pointer text and a share of one error list. A step down that fails yields a Reader with a null
 * value, which later calls test for before they touch the value. Finish joins the list into one
 * Result, so it belongs after the last read.
 */
#include "engine/content/Reader.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine::content {

namespace {
// Json() returns a reference, so a missing value needs an object that outlives the call.
const nlohmann::json kNull;
}  // namespace

Reader::Reader(std::string file, const nlohmann::json& document)
    : _shared(std::make_shared<Shared>(Shared{std::move(file), {}})), _value(&document) {}

Reader::Reader(std::shared_ptr<Shared> shared, const nlohmann::json* value, std::string pointer)
    : _shared(std::move(shared)), _value(value), _pointer(std::move(pointer)) {}

void Reader::Record(const std::string& pointer, std::string_view what) const {
    std::string line = fmt::format("{}: {}: {}", _shared->file, DisplayPointer(pointer), what);
    // A loader asking several things of one wrong value should not repeat the same complaint.
    auto& errors = _shared->errors;
    if (std::find(errors.begin(), errors.end(), line) == errors.end()) errors.push_back(std::move(line));
}

std::string Reader::ChildPointer(std::string_view key) const {
    return _pointer + "/" + EscapePointerToken(key);
}

const nlohmann::json* Reader::Member(std::string_view key) const {
    if (!_value || !_value->is_object()) return nullptr;
    const auto it = _value->find(key);
    return it == _value->end() ? nullptr : &*it;
}

// Dereferences `_value`, so callers test IsMissing() first.
bool Reader::ExpectObject() const {
    if (_value->is_object()) return true;
    Record(_pointer, "expected object, got " + DescribeValue(*_value));
    return false;
}

Reader Reader::Child(std::string_view key) const {
    if (IsMissing() || !ExpectObject()) return Reader(_shared, nullptr, ChildPointer(key));
    const nlohmann::json* member = Member(key);
    // Recorded at the object, since the member has no place of its own. A member holding null is
    // present and gets an ordinary Reader.
    if (!member) Record(_pointer, "missing required property '" + std::string(key) + "'");
    return Reader(_shared, member, ChildPointer(key));
}

Reader Reader::At(std::size_t index) const {
    const std::string pointer = _pointer + "/" + std::to_string(index);
    if (IsMissing()) return Reader(_shared, nullptr, pointer);
    if (!_value->is_array()) {
        Record(_pointer, "expected array, got " + DescribeValue(*_value));
        return Reader(_shared, nullptr, pointer);
    }
    if (index >= _value->size()) {
        // At(2) on an array of two reports "expected at least 3 items, got 2".
        Record(_pointer, fmt::format("expected at least {} items, got {}", index + 1, _value->size()));
        return Reader(_shared, nullptr, pointer);
    }
    return Reader(_shared, &(*_value)[index], pointer);
}

std::vector<Reader> Reader::Items() const {
    std::vector<Reader> items;
    if (IsMissing()) return items;
    if (!_value->is_array()) {
        Record(_pointer, "expected array, got " + DescribeValue(*_value));
        return items;
    }
    items.reserve(_value->size());
    for (std::size_t i = 0; i < _value->size(); ++i) {
        items.push_back(Reader(_shared, &(*_value)[i], _pointer + "/" + std::to_string(i)));
    }
    return items;
}

std::vector<std::pair<std::string, Reader>> Reader::Members() const {
    std::vector<std::pair<std::string, Reader>> members;
    if (IsMissing() || !ExpectObject()) return members;
    members.reserve(_value->size());
    for (const auto& [key, value] : _value->items()) {
        // `value` refers to the element inside the document, not to a copy made by the loop, so
        // its address can be kept.
        members.emplace_back(key, Reader(_shared, &value, ChildPointer(key)));
    }
    return members;
}

// A member holding null counts as present here, although Optional treats it as absent.
bool Reader::Has(std::string_view key) const {
    return Member(key) != nullptr;
}

std::size_t Reader::Size() const {
    return _value && (_value->is_array() || _value->is_object()) ? _value->size() : 0;
}

const nlohmann::json& Reader::Json() const {
    return _value ? *_value : kNull;
}

const std::string& Reader::File() const {
    return _shared->file;
}

Error Reader::Fail(std::string_view expected) const {
    const std::string line = fmt::format("{}: {}: {}", _shared->file, DisplayPointer(_pointer), expected);
    // The step that found the value missing has already recorded that, so nothing is added; the
    // returned Error still carries the text.
    if (!IsMissing()) Record(_pointer, expected);
    return Error{line};
}

bool Reader::Ok() const {
    return _shared->errors.empty();
}

const std::vector<std::string>& Reader::Errors() const {
    return _shared->errors;
}

Result<void> Reader::Finish() const {
    if (Ok()) return {};
    std::string message;
    for (const auto& line : _shared->errors) message += (message.empty() ? "" : "\n") + line;
    // Qualified because a plain Fail would find the member function. The list is not cleared, so a
    // later Finish reports these lines again.
    return engine::Fail(std::move(message));
}

}  // namespace engine::content
