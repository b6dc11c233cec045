#pragma once
// One card of a level-up menu. Load dresses it with an offer (rarity look, texts, icon, one star per
// step of the slot); pressing it raises the slot one step and hands the card to the menu that loaded it.
// Every wait of a card runs on real time: menus open with game time frozen.
#include <functional>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/Skills/SkillType.h"
#include "game/_UI/SkillSelectMenu/SkillPack.h"
#include "game/_UI/SkillSelectMenu/SkillStartUI.h"

class SkillData;
class UpgradePackSlot;

class SkillDataUI : public engine::Component {
  public:
    /// The card's animation states, played directly by name.
    static constexpr const char* kHideIdleState = "SelectButtonVerticalHideIdle";
    static constexpr const char* kShotState = "SelectButtonVerticalShot";
    static constexpr const char* kHideState = "SelectButtonVerticalHide";
    static constexpr const char* kSelectState = "SelectButtonVerticalSelect";
    /// The clip the pick burst plays.
    static constexpr const char* kBurstClip = "UpgradeBurst";

    using ClickedCallback = std::function<void(SkillDataUI&, SkillData&)>;

    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Text> txtRarityName;
    engine::Ref<engine::ui::Text> txtInformation;
    engine::Ref<engine::ui::Text> txtExtraInformation;
    engine::Ref<engine::ui::Image> headerBackground;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> rarityBackground;
    engine::Ref<engine::ui::Image> rarityShadow;
    /// The rarity's shape, so the look never rests on colour alone.
    engine::Ref<engine::ui::Image> rarityBadge;
    /// Opacity of the whole card.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    /// The burst played when the card is picked.
    engine::Ref<engine::Animation> upgradeParticle;
    /// One progress star (a SkillStartUI), copied under starParent per step of the offered slot.
    engine::Prefab starTemplate;
    engine::Ref<engine::GameObject> starParent;
    /// Spacing of the stars' centres along the row, in canvas units.
    float starSpacing = 52.0f;
    engine::Ref<engine::Animator> anim;
    /// The card's own button; pressing it calls OnClicked.
    engine::Ref<engine::ui::Button> button;
    /// Real seconds the leaving animation runs before the card is deactivated.
    float hideSeconds = 1.0f;

    /// Dresses the card with `pack` in the look of `type` and remembers `callback` for the pick.
    void Load(const SkillPack& pack, ClickedCallback callback, SkillType type);
    /// Forgets the offer: callback, skill, slot and stars.
    void Clear();
    /// Activates the card; with `hideGraphics` it stands invisible, ready to come in.
    void Show(bool hideGraphics);
    /// At once when `force` or already inactive; otherwise animated, deactivated hideSeconds later.
    void Hide(bool force);
    /// The card's button: burst, slot one step up, the menu's callback, picked look.
    void OnClicked();
    /// Opacity 0 (for the card's animations).
    void HideCanvas();
    /// Plays one of the card's states.
    void PlayState(const char* state);

    bool HasOffer() const { return _skillData && _upgradePackSlot; }
    SkillData* GetSkillData() const { return _skillData; }
    UpgradePackSlot* GetUpgradePackSlot() const { return _upgradePackSlot; }
    const std::vector<engine::Ref<SkillStartUI>>& LoadedStars() const { return _loadedStars; }
    /// How many of the loaded stars are filled.
    int FilledStars() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine HideLater();
    void DestroyStars();

    ClickedCallback _clickedEvent;
    SkillData* _skillData = nullptr;
    UpgradePackSlot* _upgradePackSlot = nullptr;
    std::vector<engine::Ref<SkillStartUI>> _loadedStars;
    engine::Action<> _onButton;
    bool _wired = false;
    engine::RoutineHandle _hideRoutine;
};
