/*
 * Shops between runs one control press at a time, working out its goal afresh on each step instead
 * of keeping a plan. Step settles the previous buy press, asks NextGoal what the purse covers,
 * then lets StepTalent, StepWeapon or the way home press at most one control. A buy press leaves a
 * pending record that the next step checks against the new level, and a confirmed purchase waits
 * in a list until TakePurchases collects it. BeginVisit has to come before each later visit, since
 * a finished visit makes Step do nothing.
 */
#include "app/ShoppingBot.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/UiDriver.h"
#include "game/Data/GameData.h"
#include "game/Meta/Talents/TalentTreeUpgradeData.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/MiniBar/QMiniBar.h"
#include "game/_UI/SkillUpgradePanel/WeaponDataUI.h"
#include "game/_UI/TalentTreePanel/BuyMenuUI.h"
#include "game/_UI/TalentTreePanel/TalentTreeBuilder.h"
#include "game/_UI/TalentTreePanel/TalentTreePanel.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"

namespace hordeway {

namespace {
QMiniBarButton* BarButton(const std::string& name) {
    QMiniBar* bar = QMiniBar::Instance();
    if (!bar) return nullptr;
    for (const auto& ref : bar->miniBarButtons) {
        if (QMiniBarButton* button = ref.Get(); button && button->gameObject().name() == name) return button;
    }
    return nullptr;
}
}  // namespace

// Purchases not yet collected survive this reset; a buy press still waiting for its check is
// dropped.
void ShoppingBot::BeginVisit() {
    _done = false;
    _framesNodeHidden = 0;
    _framesWaiting = 0;
    _pending = {};
}

std::vector<Purchase> ShoppingBot::TakePurchases() {
    return std::exchange(_purchases, {});
}

// Talents come first: the weapon is considered only when the next node is locked, not for sale or
// dearer than the stars held. A purse that exactly equals the cost is enough.
ShoppingBot::Goal ShoppingBot::NextGoal() const {
    const QMiniBarButton* talents = BarButton(kTalentsBarButtonName);
    const TalentTreePanel* tree = TalentTreePanel::Instance();
    const TalentTreeUpgradeUI* node = tree ? tree->GetCurrentUpgrade() : nullptr;
    if (talents && talents->IsUnlocked() && node && node->CanBeBought() && _data.currencies &&
        _data.currencies->starQResource.Value() >= static_cast<float>(node->UpgradeCost())) {
        return Goal::Talent;
    }
    const QMiniBarButton* armory = BarButton(kUpgradesBarButtonName);
    const SkillBaseData* equipped = _data.skills ? _data.skills->skillDataHolder.EquippedSkill() : nullptr;
    if (armory && armory->IsUnlocked() && equipped && _data.currencies &&
        _data.currencies->coinQResource.Value() >= equipped->NextUpgradeCost()) {
        return Goal::Weapon;
    }
    return Goal::Home;
}

bool ShoppingBot::Press(engine::Scene& scene, const std::string& name) {
    if (!engine::ui::IsTouchable(scene, name)) return false;
    if (auto pressed = engine::ui::Press(scene, name); !pressed) {
        engine::Log::Warn("ShoppingBot: {}", pressed.error());
        return false;
    }
    return true;
}

// True when it pressed the bar button; the page's controls become touchable once the view settles.
bool ShoppingBot::ShowPage(engine::Scene& scene, const std::string& barButton) {
    QMiniBar* bar = QMiniBar::Instance();
    QMiniBarButton* button = BarButton(barButton);
    // False can mean that the page already shows or that its button is missing, so callers go on
    // to the page's own control, which Press tests for itself.
    if (!bar || !button || bar->CurrentButtonIndex() == button->ButtonIndex) return false;
    return Press(scene, barButton);
}

void ShoppingBot::CheckLastPurchase() {
    if (_pending.kind.empty()) return;
    // Emptied before the check, so one press is judged once; if the level has not risen by now,
    // nothing is recorded for it.
    const Pending pending = std::exchange(_pending, {});
    if (pending.kind == "talent") {
        const int level = TalentTreePanel::TalentTreeLevel();
        if (level <= pending.levelBefore) return;
        const TalentTreePanel* tree = TalentTreePanel::Instance();
        const auto& nodes = tree ? tree->LoadedUpgrades() : std::vector<engine::Ref<TalentTreeUpgradeUI>>{};
        // The level before the purchase is also the index of the node bought: going from level 3
        // to 4 buys nodes[3].
        const TalentTreeUpgradeUI* bought = pending.levelBefore < static_cast<int>(nodes.size())
                                                ? nodes[static_cast<size_t>(pending.levelBefore)].Get()
                                                : nullptr;
        const std::string name = bought && bought->Data() ? bought->Data()->upgradeName : "";
        _purchases.push_back({"talent", name, level, pending.costBefore});
        engine::Log::Info("Bot: bought talent node {} ({}) for {} stars", level, name, pending.costBefore);
    } else if (const SkillBaseData* equipped = _data.skills->skillDataHolder.EquippedSkill()) {
        if (equipped->Level() <= pending.levelBefore) return;
        _purchases.push_back({"weapon", equipped->SkillName(), equipped->Level(), pending.costBefore});
        engine::Log::Info("Bot: bought {} level {} for {} coins", equipped->SkillName(), equipped->Level(),
                          pending.costBefore);
    }
}

bool ShoppingBot::StepTalent(engine::Scene& scene) {
    // NextGoal has just found the tree and its current node, so neither is tested for null; call
    // this for Goal::Talent only.
    TalentTreePanel* tree = TalentTreePanel::Instance();
    TalentTreeUpgradeUI* node = tree->GetCurrentUpgrade();
    const BuyMenuUI* menu = tree->buyMenuUI.Get();
    if (menu && menu->IsActive() && menu->Node() == node) {
        // Read before the press, so a purchase made during the press still shows as a rise.
        const int level = TalentTreePanel::TalentTreeLevel();
        if (!Press(scene, kTalentBuyButtonName)) return false;
        _pending = {"talent", level, static_cast<double>(node->UpgradeCost())};
        return true;
    }
    if (ShowPage(scene, kTalentsBarButtonName)) return true;
    if (Press(scene, TalentTreePanel::NodeName(TalentTreePanel::TalentTreeLevel()))) return true;
    // The next node has climbed out of view: the page scrolls it back in when it is opened again.
    if (++_framesNodeHidden < kFramesToSettle) return false;
    // Reached on the 60th step that found the node out of reach; once the home page shows, a later
    // step opens the talents page again.
    _framesNodeHidden = 0;
    return ShowPage(scene, kHomeBarButtonName);
}

bool ShoppingBot::StepWeapon(engine::Scene& scene) {
    const SkillBaseData* equipped = _data.skills->skillDataHolder.EquippedSkill();
    if (ShowPage(scene, kUpgradesBarButtonName)) return true;
    // Level and price are taken before the press, which may move both on to the following upgrade.
    const int level = equipped->Level();
    const double cost = equipped->NextUpgradeCost();
    if (!Press(scene, WeaponDataUI::UpgradeButtonName(*equipped))) return false;
    _pending = {"weapon", level, cost};
    return true;
}

bool ShoppingBot::Step(engine::Scene& scene) {
    if (_done) return false;
    // Runs before _done can be set, so the visit's last purchase is already judged when the visit
    // ends.
    CheckLastPurchase();
    bool pressed = false;
    switch (NextGoal()) {
        case Goal::Talent:
            pressed = StepTalent(scene);
            break;
        case Goal::Weapon:
            pressed = StepWeapon(scene);
            break;
        case Goal::Home:
            pressed = ShowPage(scene, kHomeBarButtonName);
            // No press can also mean that the home button did not answer; a touchable Play button
            // is the proof that the home page is back.
            if (!pressed && engine::ui::IsTouchable(scene, kPlayButtonName)) _done = true;
            break;
    }
    if (pressed) {
        // Any press restarts the count, so giving up takes 361 steps in a row without one.
        _framesWaiting = 0;
    } else if (!_done && ++_framesWaiting > kFramesToGiveUp) {
        engine::Log::Warn("ShoppingBot: the screens did not respond; going on without shopping");
        _done = true;
    }
    return pressed;
}

}  // namespace hordeway
