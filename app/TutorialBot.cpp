/*
 * Follows a home-scene tutorial by pressing the control its hand points at, and records the talent
 * nodes bought on the way. Step presses only while the tutorial guides, the hand is clicking and
 * the control is touchable. When that control is the buy menu's button, the level and price are
 * kept, and CheckLastPurchase turns them into a purchase once the talent level has risen.
 */
#include "app/TutorialBot.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/UiDriver.h"
#include "game/Meta/Talents/TalentTreeUpgradeData.h"
#include "game/Tutorial/TutorialBase.h"
#include "game/Tutorial/TutorialHand.h"
#include "game/Tutorial/TutorialManager.h"
#include "game/_UI/TalentTreePanel/BuyMenuUI.h"
#include "game/_UI/TalentTreePanel/TalentTreePanel.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"

namespace hordeway {

namespace {
const TutorialBase* Running() {
    const TutorialManager* manager = TutorialManager::Instance();
    return manager ? manager->Current() : nullptr;
}
}  // namespace

bool TutorialBot::Guiding() const {
    const TutorialBase* tutorial = Running();
    return tutorial && tutorial->IsGuiding();
}

std::vector<Purchase> TutorialBot::TakePurchases() {
    // Checked here as well, so a purchase is not missed when no further Step follows the press.
    CheckLastPurchase();
    return std::exchange(_purchases, {});
}

void TutorialBot::CheckLastPurchase() {
    if (_levelBefore < 0) return;
    const int level = TalentTreePanel::TalentTreeLevel();
    // The record stays armed until the level rises, so a purchase that takes several frames is
    // still caught.
    if (level <= _levelBefore) return;
    const TalentTreePanel* tree = TalentTreePanel::Instance();
    const auto& nodes = tree ? tree->LoadedUpgrades() : std::vector<engine::Ref<TalentTreeUpgradeUI>>{};
    const TalentTreeUpgradeUI* bought = _levelBefore < static_cast<int>(nodes.size())
                                            ? nodes[static_cast<size_t>(_levelBefore)].Get()
                                            : nullptr;
    Purchase purchase{"talent", bought && bought->Data() ? bought->Data()->upgradeName : "", level,
                      _costBefore};
    purchase.tutorial = true;
    _purchases.push_back(purchase);
    engine::Log::Info("Bot: bought talent node {} ({}) through the tutorial for {} stars", level,
                      purchase.name, _costBefore);
    // Back to -1, meaning no purchase awaited, so the same rise is not listed twice.
    _levelBefore = -1;
}

bool TutorialBot::Step(engine::Scene& scene) {
    CheckLastPurchase();
    const TutorialBase* tutorial = Running();
    if (!tutorial || !tutorial->IsGuiding()) return false;
    const engine::GameObject* target = tutorial->PointedAt();
    const TutorialHand* hand = tutorial->Hand();
    // A player taps once the hand has arrived and taps itself.
    if (!target || !hand || !hand->IsClicking()) return false;
    const std::string name = target->name();
    if (!engine::ui::IsTouchable(scene, name)) return false;
    const TalentTreePanel* tree = TalentTreePanel::Instance();
    const BuyMenuUI* menu = tree ? tree->buyMenuUI.Get() : nullptr;
    // A purchase is recognised by the object itself, not by its name; any other target is pressed
    // without being recorded.
    const bool buying = menu && menu->upgradeButton.Get() == target;
    // Level and cost are read before the press, because the press may change the level and the
    // menu's node.
    const int level = TalentTreePanel::TalentTreeLevel();
    const double cost = buying && menu->Node() ? static_cast<double>(menu->Node()->UpgradeCost()) : 0.0;
    if (auto pressed = engine::ui::Press(scene, name); !pressed) {
        engine::Log::Warn("TutorialBot: {}", pressed.error());
        return false;
    }
    // Set only after a successful press, so a failed one leaves an earlier record as it was.
    if (buying) {
        _levelBefore = level;
        _costBefore = cost;
    }
    return true;
}

}  // namespace hordeway
