#pragma once
// A label that shows the chapter progress (Cash) and follows every change while the scene lives.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Text.h"

class CashUIManager : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> amountTxt;
    /// "{0}" is the progress as an integer.
    std::string format = "{0}";

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Show(int value);

    engine::Action<int> _listener;
    bool _registered = false;
};
