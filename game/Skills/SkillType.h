#pragma once
// What a skill is on the run: a weapon mounted on the vehicle, or any other in-run upgrade.
#include <cstdint>
#include <optional>
#include <string_view>

enum class SkillType : int32_t {
    Weapon = 0,
    Upgrades = 1,
};

/// "Weapon" / "Upgrades" as content names them.
std::string_view ToString(SkillType type);
/// The type content names, or nothing for any other text.
std::optional<SkillType> SkillTypeFromString(std::string_view text);
