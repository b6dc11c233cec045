#pragma once
// Expected failures (content files, the save store, the command line) travel as values, not exceptions:
// a Result holds either the value or a message that names what failed and where.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : _value(std::move(value)) {}
    Result(Error error) : _error(std::move(error.message)) {}

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok() && "Result::value() on an error: check ok() first");
        return *_value;
    }
    const T& value() const& {
        assert(ok() && "Result::value() on an error: check ok() first");
        return *_value;
    }
    T&& value() && {
        assert(ok() && "Result::value() on an error: check ok() first");
        return std::move(*_value);
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }

    const std::string& error() const { return _error; }

  private:
    std::optional<T> _value;
    std::string _error;
};

/// A Result for operations that produce nothing but can fail.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : _failed(true), _error(std::move(error.message)) {}
    bool ok() const { return !_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return _error; }

  private:
    bool _failed = false;
    std::string _error;
};

inline Error Fail(std::string message) {
    return Error{std::move(message)};
}

}  // namespace engine
