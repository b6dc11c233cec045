#pragma once
// The vocabulary shared by the game-thread side of the preference store and its writer thread.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

/// A stored value. Floats keep their exact bit pattern (NaN payloads and -0 included).
using PrefValue = std::variant<int32_t, float, std::string>;

/// How a value's type is recorded in the file's `type` column. Never renumber: saved files depend on it.
enum class PrefType : int64_t { Int = 0, Float = 1, String = 2 };

/// One change waiting to be committed. Changes are applied in the order they were made.
struct PrefOp {
    enum class Kind : uint8_t {
        Set,         // key := value
        Delete,      // key removed
        DeleteAll,   // every key removed (the outbox stays)
        ReplaceAll,  // like DeleteAll, and the Sets that follow are the whole store: rewrites a lost file
        Outbox,      // key is an analytics event name, outboxTimeMs when it happened (ms since epoch)
    };
    Kind kind = Kind::Set;
    std::string key;
    PrefValue value;
    int64_t outboxTimeMs = 0;
};

}  // namespace engine
