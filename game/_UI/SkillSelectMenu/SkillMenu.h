#pragma once
// What the two level-up menus share: the screen (contents, touch blocker, reroll and skip controls),
// the cards, one opening from ShowMenu to HideMenu with game time frozen, the pick, the skip and the one
// reroll per opening. The experience manager shows a menu, waits for IsComplete, then hides it; a menu
// must not be shown again before its previous opening completed.
#include <optional>
#include <vector>

#include "engine/core/Core.h"
#include "game/InGameResource/Progression.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillType.h"
#include "game/_UI/SkillSelectMenu/AwaitingTouch.h"
#include "game/_UI/SkillSelectMenu/SkillDataUI.h"
#include "game/_UI/SkillSelectMenu/SkillPack.h"

class SkillDataHolder;
class LevelDataHolder;

/// Object names of the menus' controls, for the bot and tests (`engine::ui::Press(scene, name)`). Only
/// one menu is open at a time, so both menus use the same names.
inline constexpr const char* kSkillCardNames[] = {"SkillCard0", "SkillCard1", "SkillCard2", "SkillCard3"};
inline constexpr int kMaxSkillCards = 4;
inline constexpr const char* kSkipButtonName = "SkipButton";
inline constexpr const char* kRerollButtonName = "RerollButton";

class SkillMenu : public engine::Component {
  public:
    /// The run's skill registry and in-run level (process-lifetime assets).
    SkillDataHolder* skillDataHolder = nullptr;
    LevelDataHolder* gameXpLevelHolder = nullptr;
    /// The cards in screen order; their number is the number of offers.
    std::vector<engine::Ref<SkillDataUI>> skillDataUis;
    /// Everything that makes up the screen; shown and hidden together.
    std::vector<engine::Ref<engine::GameObject>> contents;
    /// Full-screen; swallows touches while active.
    engine::Ref<engine::GameObject> touchBlocker;
    engine::Ref<engine::GameObject> reRollButton;
    engine::Ref<engine::GameObject> skipButton;
    /// How far from the middle each of the two buttons sits while both show; one alone is centred.
    float buttonsOffset = 0.0f;
    SkillMenuTimings timings;

    /// Whether this opening's one reroll is still there.
    bool CanReRoll = true;
    /// True once the player has picked or skipped.
    bool IsComplete = false;

    /// Whether the menu has anything the player could still learn.
    virtual bool HaveSkillToLearn() const = 0;
    /// Opens the screen, freezes game time, loads and rolls the offers; touches come through
    /// timings.touchBlockSeconds of real time later.
    void ShowMenu();
    /// Unfreezes game time, gives the reroll back and hides the screen.
    void HideMenu();
    /// Once per opening: rolls the cards again from this opening's offers.
    void ReRollSkills();
    /// Learns nothing; completes timings.completeDelaySeconds later.
    void SkipSelection();

    /// Between ShowMenu and HideMenu.
    bool IsShown() const { return static_cast<bool>(_isShown); }
    /// Shown, not yet picked or skipped, and touches are no longer blocked.
    bool IsTouchable() const;
    /// Whether the run has finished (noted, nothing else changes).
    bool IsGameOver() const { return _isGameOver; }
    /// This opening's ordinary offers (empty once a pick or skip completed).
    const std::vector<SkillPack>& SkillUpgradePacks() const { return _skillUpgradePacks; }

  protected:
    void Start() override;
    void OnDestroy() override;

    /// Fills this opening's offer lists.
    virtual void LoadOffers() = 0;
    /// Deals the cards from the offer lists.
    virtual void RollCards() = 0;
    /// Empties every offer list.
    virtual void ClearOffers() { _skillUpgradePacks.clear(); }
    /// Whether a skip control is offered in this opening (the upgrade menu always; the weapon menu
    /// only when no card carries an offer, which would otherwise leave it impossible to close).
    virtual bool OffersSkip() const = 0;

    /// Hides every card at once, then deals from `forced` first and `ordinary` after, one random pack
    /// per card, each card in the look of `fixedLook` (or of its skill's type without one); cards left
    /// without a pack stay hidden. Returns the cards that carry an offer, in screen order.
    std::vector<SkillDataUI*> Deal(std::vector<SkillPack> forced, std::vector<SkillPack> ordinary,
                                   std::optional<SkillType> fixedLook);
    /// Passes the slots of `skills` that are not at their maximum and whose unlock level the skill has
    /// reached to `keep`.
    template <class Keep>
    static void ForEachOfferableSlot(const std::vector<SkillData*>& skills, Keep keep);
    int Level() const;
    void UpdateSkipControl();

    std::vector<SkillPack> _skillUpgradePacks;

  private:
    void OnClicked(SkillDataUI& card, SkillData& skill);
    engine::Routine UnblockLater();
    engine::Routine CompleteLater();
    void OnGameFinished(int code);
    void SetTouchBlocked(bool blocked);

    engine::Action<int> _onGameFinished;
    bool _registeredFinish = false;
    bool _isGameOver = false;
    AwaitingTouch _isShown;
    bool _completing = false;
    engine::RoutineHandle _unblockRoutine;
};

template <class Keep>
void SkillMenu::ForEachOfferableSlot(const std::vector<SkillData*>& skills, Keep keep) {
    for (SkillData* skill : skills) {
        for (UpgradePackSlot& slot : skill->upgradePackSlots) {
            if (slot.IsMax() || skill->level < slot.unlockLevel) continue;
            keep(SkillPack{skill, &slot});
        }
    }
}
