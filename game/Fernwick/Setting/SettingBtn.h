#pragma once
// Shows or hides a content object; the content starts hidden.
#include "engine/core/Core.h"

namespace Fernwick {
class SettingBtn : public engine::Component {
  public:
    engine::Ref<engine::GameObject> content;

    void OnClick();

  protected:
    void Start() override;
};
}  // namespace Fernwick
