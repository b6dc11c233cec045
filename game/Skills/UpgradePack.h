#pragma once
// One step of an in-run upgrade track.
#include <string>

struct UpgradePack {
    /// The card's main text for this step.
    std::string upgradeInfo;
    /// The slot's value at this step.
    float upgradeValue = 0.0f;
};
