#pragma once
// The weapons the between-run screens list (a process-lifetime data asset).
#include <vector>

#include "game/Skills/SkillBaseData.h"

class BaseSkillDataHolder {
  public:
    std::vector<SkillBaseData*> skillsBaseData;
};
