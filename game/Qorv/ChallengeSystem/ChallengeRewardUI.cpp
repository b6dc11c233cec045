/*
 * Fills one reward icon, both parts optional: the image takes the reward kind's look, the label
 * the shortened amount, so 12345 reads "12K".
 */
#include "game/Qorv/ChallengeSystem/ChallengeRewardUI.h"

#include "game/Qorv/Extensions/ValueClamper.h"

namespace Qorv::ChallengeSystem {

void ChallengeRewardUI::Load(const ChallengeRewardData& data) {
    if (engine::ui::Image* image = icon.Get()) data.Icon().ApplyTo(*image);
    if (engine::ui::Text* text = txtValue.Get())
        text->text = ValueClamper::ClamValue(static_cast<float>(data.amount), kAmountDigits);
}

}  // namespace Qorv::ChallengeSystem
