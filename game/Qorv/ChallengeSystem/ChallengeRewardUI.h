#pragma once
// One reward icon of a step row: the reward's icon and its amount in short form ("1.5K").
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Qorv/ChallengeSystem/ChallengeRewardPack.h"

namespace Qorv::ChallengeSystem {

class ChallengeRewardUI : public engine::Component {
  public:
    static constexpr int kAmountDigits = 3;

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> txtValue;

    void Load(const ChallengeRewardData& data);
};

}  // namespace Qorv::ChallengeSystem
