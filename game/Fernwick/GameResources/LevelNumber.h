#pragma once
// A second progress counter saved under "LevelNumber". It is declared with Cash as its accessor type,
// so LevelNumber::Value(), Register and UnRegister reach the Cash asset, and its start-up binds the
// shared accessor to the Cash asset again. Only its own load reads "LevelNumber"; nothing else does.
#include <cstdint>
#include <string>

#include "game/Fernwick/GameResources/Cash.h"
#include "game/Fernwick/GameResources/SimpleGameResource.h"

namespace Fernwick {

class LevelNumber : public SimpleGameResource<Cash, int> {
  public:
    explicit LevelNumber(int32_t initOrder = 0, int defaultValue_ = 0)
        : SimpleGameResource(initOrder, defaultValue_) {}

    std::string PrefsKey() const override;
    int LoadValue() override;
    void SaveValue() override;
};

}  // namespace Fernwick
