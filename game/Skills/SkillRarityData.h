#pragma once
// The look of a level-up card, fixed per skill type.
#include <string>

#include "engine/ui/Color.h"
#include "game/Skills/SkillType.h"

struct SkillRarityData {
    /// Title printed on the card.
    std::string rarityName;
    SkillType type = SkillType::Weapon;
    /// Tint of the card's header and shadow.
    engine::ui::Color rarityColor;
    /// Name of the card's procedural background picture.
    std::string weaponBackground;
    /// Name of a badge shape drawn on the card's header, so the look never rests on colour alone.
    std::string rarityBadge;
};
