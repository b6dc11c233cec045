#pragma once
// A weapon's tile in the collection: name, base level, a dot when its next level is affordable, and a
// lock while its talent node is not bought. Touching an unlocked tile opens its preview.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct MetaScreensSetup;
class QResource;
class SkillBaseData;
class SkillData;

class BaseSkillDataUI : public engine::Component {
  public:
    engine::Event<SkillBaseData&> ClickedEvent;

    /// The currency levels are paid in (process lifetime).
    QResource* resource = nullptr;
    engine::Ref<engine::GameObject> indicator;
    engine::Ref<engine::ui::Text> txtHeader;
    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> lockIcon;
    engine::Ref<engine::GameObject> lockedContent;
    const MetaScreensSetup* setup = nullptr;

    /// Shows `skill` (process lifetime) and follows its level and its unlock.
    void LoadSkillData(SkillBaseData& skill);
    /// Bound to the tile.
    void OnClick();
    /// The currency covers the next level and the weapon is unlocked (by its talent node or forced, as
    /// the collection groups it).
    bool CanUpgrade() const;
    SkillBaseData* Skill() const { return _skillBaseData; }

    /// Object name of a weapon's tile, for the bot and tests.
    static std::string TileName(const SkillBaseData& skill);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Refresh();
    void UpdateIndicator();
    void OnLevelChanged(int32_t) { Refresh(); }
    void OnUnlocked(bool) { Refresh(); }
    void OnResourceChanged(float) { UpdateIndicator(); }
    void Unsubscribe();

    SkillBaseData* _skillBaseData = nullptr;
    SkillData* _skillData = nullptr;
    bool _resourceSubscribed = false;
};
