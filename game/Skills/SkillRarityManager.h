#pragma once
// Answers which look a card of a given skill type wears. One per level scene.
#include <vector>

#include "engine/core/Core.h"
#include "game/Skills/SkillRarityData.h"

class SkillRarityManager : public engine::Component {
  public:
    explicit SkillRarityManager(std::vector<SkillRarityData> rarities_ = {})
        : rarities(std::move(rarities_)) {}

    /// The cached manager; when none is cached or it is gone, the first active one in the scene.
    static SkillRarityManager* Instance();

    /// The first entry of `rarities` of this type, or nullptr when there is none.
    const SkillRarityData* GetRarity(SkillType type) const;

    std::vector<SkillRarityData> rarities;

  protected:
    void Awake() override;
};
