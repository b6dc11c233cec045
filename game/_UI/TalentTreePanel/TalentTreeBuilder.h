#pragma once
// Builds the talent-tree page into a home page object: title, stars, the summary header, the scrolled
// chain of nodes with their weapon locks, and the purchase pop-up. Node objects are named
// TalentTreePanel::NodeName(i); the pop-up's controls kTalentBuyButtonName and kTalentBuyCloseName.
#include <string>

#include "engine/core/Core.h"

class QResource;
class TalentTreePanel;
struct MetaScreensSetup;

inline constexpr const char* kTalentBuyButtonName = "TalentBuyButton";
inline constexpr const char* kTalentBuyCloseName = "TalentBuyClose";
inline constexpr const char* kTalentBuyMenuName = "TalentBuyMenu";

struct TalentTreeRefs {
    /// The chain, the texts and looks (process lifetime).
    const MetaScreensSetup* setup = nullptr;
    /// The currency nodes are paid in (stars; process lifetime).
    QResource* stars = nullptr;
    /// The name of the page's bar button (the chain scrolls to the next node when it is selected).
    std::string barButtonName;
};

TalentTreePanel& BuildTalentTreePage(engine::GameObject& page, const TalentTreeRefs& refs);
