#pragma once
// The armory's weapon list: one card per weapon of the holder. Equipping one takes the flag from the
// weapon that had it, so exactly one weapon rides into the next run.
#include <vector>

#include "engine/core/Core.h"
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

class BaseSkillDataHolder;
class BaseSkillPreviewPanel;
class SkillBaseData;
class WeaponDataUI;

class WeaponPanel : public Fernwick::GameUIPanel {
  public:
    /// The weapons listed (process lifetime).
    BaseSkillDataHolder* weaponsHolder = nullptr;
    engine::Prefab weaponDataUI;
    engine::Ref<engine::GameObject> weaponUIHolder;
    engine::Ref<BaseSkillPreviewPanel> baseSkillPreviewPanel;

    const std::vector<engine::Ref<WeaponDataUI>>& LoadedUIs() const { return _loadedUIs; }

    /// Moves "IsEquipped" to `skill`: the weapon that had it loses it first.
    void OnEquipped(SkillBaseData& skill);

  protected:
    void Start() override;
    void OnDestroy() override;
    void OnShow() override {}
    void OnHide() override {}

  private:
    void OnClicked(SkillBaseData& skill);

    std::vector<engine::Ref<WeaponDataUI>> _loadedUIs;
};
