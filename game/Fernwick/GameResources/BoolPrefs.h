#pragma once
// Flags in the preference store, kept as ordinary integer keys: 1 is true, anything else false.
#include <string_view>

namespace Fernwick {

class BoolPrefs {
  public:
    /// Writes 1 or 0 under `name`. False when the store raised an error (nothing was written).
    static bool SetBool(std::string_view name, bool value);
    /// True exactly when the integer under `name` is 1; an absent key reads as `defaultValue`.
    static bool GetBool(std::string_view name, bool defaultValue);
};

}  // namespace Fernwick
