#pragma once
// The player's chapter progress: the zero-based index of the furthest chapter reached, saved under
// "PlayerMoney". Every reader and writer of chapter progress goes through Cash::Value().
#include <cstdint>
#include <string>

#include "game/Fernwick/GameResources/SimpleGameResource.h"

namespace Fernwick {

class Cash : public SimpleGameResource<Cash, int> {
  public:
    explicit Cash(int32_t initOrder = 0, int defaultValue_ = 0)
        : SimpleGameResource(initOrder, defaultValue_) {}

    std::string PrefsKey() const override;
    int LoadValue() override;
    void SaveValue() override;
};

}  // namespace Fernwick
