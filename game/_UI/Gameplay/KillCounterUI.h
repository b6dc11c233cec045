#pragma once
// The run's kill count on the HUD: the kill statistic's per-run value, refreshed on every change.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"

class KillCounterUI : public engine::Component {
  public:
    /// The kill statistic (a process-lifetime asset); when unset, the scene's QDataManager's is used.
    KillCounter* dataCollector = nullptr;
    engine::Ref<engine::ui::Text> txtValue;
    /// {0}: the run's kills.
    std::string valueFormat = "{0}";

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnValueChanged(float value);

    QDataCollector* _registered = nullptr;
};
