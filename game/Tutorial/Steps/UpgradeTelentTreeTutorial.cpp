/*
 * Leads the player through buying talents, as coroutines that await one another. TutorialProcess
 * waits for the button to unlock, takes the screen and runs GuidePurchase per round; GuidePurchase
 * alternates between the node and the pop-up through Point, which shows the hand and blocks the
 * rest until its condition holds.
 */
#include "game/Tutorial/Steps/UpgradeTelentTreeTutorial.h"

#include "engine/core/Log.h"
#include "game/Meta/Talents/TalentTreeUpgradeData.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/Tutorial/TutorialHand.h"
#include "game/_UI/MiniBar/QMiniBarButton.h"
#include "game/_UI/PanelPopUpManager/ScreenPanelManager.h"
#include "game/_UI/TalentTreePanel/BuyMenuUI.h"
#include "game/_UI/TalentTreePanel/TalentTreePanel.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"

engine::Routine UpgradeTelentTreeTutorial::TutorialProcess() {
    // Waiting before BeginGuiding leaves the screen free until the button is unlocked.
    co_await engine::WaitUntil([this] {
        const QMiniBarButton* button = miniBarButton.Get();
        return button && button->IsUnlocked();
    });
    BeginGuiding();
    co_await engine::WaitForSeconds(kStartDelaySeconds);
    if (!tutorialHand || !talentTree || !buyMenu) {
        engine::Log::Error("UpgradeTelentTreeTutorial: the hand, the talent tree or its pop-up is missing");
        EndGuiding();
        co_return;
    }
    co_await Point(miniBarButton->gameObject(), nullptr,
                   [this] { return !talentTree || talentTree->IsMenuActive(); });
    for (int purchase = 0; purchase < kGuidedPurchases && talentTree && buyMenu; ++purchase) {
        if (ScreenPanelManager* screen = ScreenPanelManager::Instance()) screen->BlockTouch(false);
        co_await GuidePurchase();
        // Point leaves touches unblocked when it returns, so they are blocked again for the pause.
        if (ScreenPanelManager* screen = ScreenPanelManager::Instance()) screen->BlockTouch(true);
        co_await engine::WaitForSeconds(kBetweenPurchasesSeconds);
    }
    EndGuiding();
}

// Success is judged by the talent's level rising, not by a tap on Buy. An early return for a
// missing piece still uses up one of the caller's rounds.
engine::Routine UpgradeTelentTreeTutorial::GuidePurchase() {
    TalentTreeUpgradeUI* upgrade = talentTree->GetCurrentUpgrade();
    TalentTreeUpgradeData* talent = upgrade ? upgrade->Data() : nullptr;
    if (!upgrade || !talent) co_return;  // the chain is complete: nothing left to show
    const int currentLevel = talent->Level();
    if (QResource* stars = buyMenu->resource) {
        const float price = static_cast<float>(upgrade->UpgradeCost());
        // Only raises the amount: at price 50, a holding of 20 becomes 50 and one of 80 stays.
        if (stars->Value() < price) stars->SetValue(price);
    }
    const engine::Ref<TalentTreeUpgradeUI> node(*upgrade);
    // A pop-up closed without buying sends the hand back to the node.
    while (node && talent->Level() <= currentLevel) {
        co_await Point(node->gameObject(), nullptr, [this, &node] { return !node || buyMenu->IsActive(); });
        engine::GameObject* content = buyMenu ? buyMenu->upgradeContent.Get() : nullptr;
        engine::GameObject* buy = buyMenu ? buyMenu->upgradeButton.Get() : nullptr;
        if (!content || !buy) co_return;
        // Ends on a purchase or a closed pop-up; the loop condition then tells them apart by the
        // level.
        co_await Point(*content, buy, [this, talent, currentLevel] {
            return talent->Level() > currentLevel || !buyMenu || !buyMenu->IsActive();
        });
    }
}

// The whole `target` is lifted, but the hand goes to `only` when one is given. `until` is taken by
// value so that it lives in the coroutine through the wait.
engine::Routine UpgradeTelentTreeTutorial::Point(engine::GameObject& target, engine::GameObject* only,
                                                 std::function<bool()> until) {
    // The target may be destroyed during the wait, so afterwards it is reached through this
    // reference, not the parameter.
    const engine::Ref<engine::GameObject> lifted(target);
    engine::GameObject& pointAt = only ? *only : target;
    tutorialHand->HandShow(kHandLayer);
    BlockTouch(target, only);
    StartHandMover(*tutorialHand, pointAt);
    co_await engine::WaitUntil(until);
    if (engine::GameObject* still = lifted.Get()) UnBlockTouch(*still);
    StopHandMover();
    if (TutorialHand* hand = tutorialHand.Get()) hand->HandHide();
}
