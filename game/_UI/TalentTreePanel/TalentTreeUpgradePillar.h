#pragma once
// Another way a talent screen may unlock weapons: nodes grouped in pillars whose levels are saved, and a
// lock block that sells its weapons once every pillar under it is complete. The shipped tree uses the
// chain's skill locks instead; these are built by screens that carry blocks.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/_UI/MiniBar/ImageLook.h"

class QResource;
class SkillData;
class TalentTreeLockBlocke;
class TalentTreeUpgradeUI;

class TalentTreeUpgradePillar : public engine::Component {
  public:
    engine::Event<> LevelChangedEvent;
    engine::Ref<TalentTreeLockBlocke> lockBlock;
    /// Key of the pillar's saved level (an integer, 0 on a fresh profile).
    std::string presKey;
    std::vector<engine::Ref<TalentTreeUpgradeUI>> upgrades;

    int Level() const;
    bool IsComplete() const { return Level() >= static_cast<int>(upgrades.size()); }
    /// True without a lock block, else the block's bought flag.
    bool IsBlockComplete() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnNodeComplete();
};

class TalentTreeLockBlocke : public engine::Component {
  public:
    static constexpr const char* kShowClip = "ShowMenu";
    static constexpr const char* kHideClip = "HideMenu";

    engine::Event<> completeEvent;
    /// Key of the bought flag (stored 1/0).
    std::string presKey;
    engine::Ref<engine::GameObject> buyMenuContent;
    QResource* resource = nullptr;
    ImageLook activeBackground;
    ImageLook inactiveBackground;
    ImageLook completedBackground;
    engine::Ref<engine::ui::Image> resourceIcon;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Text> txtUnlockingSkills;
    engine::Ref<engine::ui::Text> txtPrice;
    engine::Ref<engine::Animation> buyMenuAnim;
    int unlockPrice = 0;
    std::vector<SkillData*> targetSkills;
    std::vector<engine::Ref<TalentTreeUpgradePillar>> upgradePillars;
    std::string newSkillsFormat = "{0} NEW SKILLS";
    std::string perksFirstToast = "Unlock <color=red>Perks</color> first";

    /// Every pillar complete.
    bool IsUnlock() const;
    /// The bought flag.
    bool IsComplete() const;
    /// Bound to the block: opens the pop-up once it can be bought.
    void OnClicked();
    /// Bound to the pop-up's buy control.
    void Buy();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void UpdateBackground();
    engine::Routine HideMenu();
};
