#pragma once
// One reward line on a screen: "x{amount}" beside the reward's icon. The text and icon it would show are
// plain members until the UI toolkit provides widgets.
#include <string>

#include "engine/core/Core.h"
#include "game/Qorv/QReward/QReward.h"

class QRewardUI : public engine::Component {
  public:
    /// Shows `reward` with `value`: "x2.5" for 2.5, "x3" for 3. `reward` is a data asset and must outlive
    /// the line.
    virtual void LoadRewardUI(QReward* reward, float value);

    const QReward* reward() const { return _reward; }

    std::string txtReward;
    std::string icon;

  private:
    QReward* _reward = nullptr;
};
