/*
 * Keeps the run level and looks up its authored value; with three values, level 5 reads the third
 * and -1 the first.
 */
#include "game/Skills/LevelDataHolder.h"

#include <algorithm>

void LevelDataHolder::SetLevel(int32_t value) {
    _level = value;
    LevelChangeEvent.Invoke(value);
}

float LevelDataHolder::GetValue(int32_t level) const {
    if (values.empty()) return 0.0f;
    const int32_t last = static_cast<int32_t>(values.size()) - 1;
    return values[static_cast<size_t>(std::clamp(level, 0, last))];
}
