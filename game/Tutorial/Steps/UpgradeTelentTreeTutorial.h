#pragma once
// The talent tutorial, once the talent tree has opened (after the first lost run): the hand shows the
// TALENTS button, then twice the next node of the chain and the pop-up's Buy. Stars are topped up to
// each node's price, so both purchases go through whatever the player holds.
#include "engine/core/Core.h"
#include "game/Tutorial/TutorialBase.h"

class BuyMenuUI;
class QMiniBarButton;
class TalentTreePanel;
class TutorialHand;

class UpgradeTelentTreeTutorial : public TutorialBase {
  public:
    static constexpr float kStartDelaySeconds = 3.0f;
    static constexpr float kBetweenPurchasesSeconds = 1.0f;
    static constexpr int kGuidedPurchases = 2;

    engine::Ref<TutorialHand> tutorialHand;
    engine::Ref<QMiniBarButton> miniBarButton;
    engine::Ref<BuyMenuUI> buyMenu;
    engine::Ref<TalentTreePanel> talentTree;

  protected:
    engine::Routine TutorialProcess() override;

  private:
    engine::Routine GuidePurchase();
    /// Hand on `target` (lifted, with only `only` answering), until `until` holds; then back down.
    engine::Routine Point(engine::GameObject& target, engine::GameObject* only, std::function<bool()> until);
};
