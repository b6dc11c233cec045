#pragma once
// One progress star of a card; its completeContent shows while the star is filled.
#include "engine/core/Core.h"

class SkillStartUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> completeContent;

    bool IsFilled() const { return completeContent && completeContent->activeSelf(); }
    void SetFilled(bool filled) {
        if (completeContent) completeContent->SetActive(filled);
    }
};
