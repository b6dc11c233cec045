/*
 * Converts skill types to and from content's words, matched exactly and case-sensitively.
 */
#include "game/Skills/SkillType.h"

std::string_view ToString(SkillType type) {
    switch (type) {
        case SkillType::Weapon:
            return "Weapon";
        case SkillType::Upgrades:
            return "Upgrades";
    }
    // Reached only by values outside the enum; SkillTypeFromString does not accept this word back.
    return "Unknown";
}

std::optional<SkillType> SkillTypeFromString(std::string_view text) {
    if (text == "Weapon") return SkillType::Weapon;
    if (text == "Upgrades") return SkillType::Upgrades;
    return std::nullopt;
}
