#pragma once
// A weapon's card on the armory page: name, base level, the price of the next level against the coins,
// and the equip and upgrade buttons. A locked weapon shows its lock and bounces when touched.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/_UI/MiniBar/ImageLook.h"

class QResource;
class SkillBaseData;

class WeaponDataUI : public engine::Component {
  public:
    static constexpr const char* kLockBounceClip = "LockBounce";

    engine::Event<SkillBaseData&> ClickedEvent;
    engine::Event<SkillBaseData&> EquippedWeaponEvent;

    engine::Ref<engine::GameObject> lockedContent;
    engine::Ref<engine::ui::Text> txtUnlockLevel;
    engine::Ref<engine::ui::Text> txtWeaponName;
    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::Text> txtEquipped;
    engine::Ref<engine::ui::Text> txtPrice;
    engine::Ref<engine::ui::Text> txtUpgrade;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> equippedButtonBackground;
    engine::Ref<engine::ui::Image> upgradeButtonBackground;
    ImageLook activeEquipButton;
    ImageLook inactiveEquipButton;
    ImageLook activeUpgrade;
    ImageLook inactiveUpgrade;
    engine::Ref<engine::Animation> anim;
    /// Coins (process lifetime); the card refreshes when they change.
    QResource* coins = nullptr;
    const MetaScreensSetup* setup = nullptr;

    /// Shows `skill` (process lifetime) and follows its level and equipped flag.
    void Load(SkillBaseData& skill);
    /// Bound to the upgrade button.
    void UpgradeWeapon();
    /// Bound to the equip button.
    void EquipWeapon();
    /// Bound to the card.
    void OnClicked();
    bool CanUpgrade() const;
    SkillBaseData* Skill() const { return _skillBaseData; }

    /// Object names of a weapon's card buttons, for the bot and tests.
    static std::string CardName(const SkillBaseData& skill);
    static std::string EquipButtonName(const SkillBaseData& skill);
    static std::string UpgradeButtonName(const SkillBaseData& skill);

  protected:
    void OnDestroy() override;

  private:
    void Refresh();
    void OnLevelChanged(int32_t) { Refresh(); }
    void OnEquippedChanged(bool) { Refresh(); }
    void OnCoinsChanged(float) { Refresh(); }
    void Unsubscribe();

    SkillBaseData* _skillBaseData = nullptr;
    bool _coinsSubscribed = false;
};
