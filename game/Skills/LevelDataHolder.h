#pragma once
// The player's in-run level and the authored value per level (the experience needed for it). A
// process-lifetime data asset; Reset at run end.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"

class LevelDataHolder {
  public:
    /// Raised with the new level by SetLevel (the experience manager may raise it too).
    engine::Event<int32_t> LevelChangeEvent;
    /// One value per level; at least one (the loader checks).
    std::vector<float> values;

    int32_t Level() const { return _level; }
    /// Stores the level, then raises LevelChangeEvent(value).
    void SetLevel(int32_t value);
    /// values[level] with level clamped to [0, count − 1]; 0 when there are no values.
    float GetValue(int32_t level) const;
    float CurrentValue() const { return GetValue(_level); }
    /// Level 0, raising nothing.
    void Reset() { _level = 0; }

  private:
    int32_t _level = 0;
};
