#pragma once
// The run's rescues on the HUD: "{0}/{1}" with the hostages freed in this run and the chapter's total,
// refreshed on every change of the statistic.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class CurrentChapterData;
class QDataCollector;
struct HostageCounterSettings;
struct RunScreensSettings;

class HostageCounterUI : public engine::Component {
  public:
    /// The hostages-rescued statistic (a process-lifetime asset).
    QDataCollector* dataCollector = nullptr;
    engine::Ref<engine::ui::Text> txtValue;
    const CurrentChapterData* currentChapterData = nullptr;
    std::string valueFormat = "{0}/{1}";

    int MaxValue() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnValueChanged(float value);

    QDataCollector* _registered = nullptr;
};

/// The counter with its backdrop and icon under `hud` (the HUD's object), as `settings` places it.
HostageCounterUI& BuildHostageCounter(engine::Scene& scene, engine::GameObject& hud,
                                      const RunScreensSettings& look, const HostageCounterSettings& settings,
                                      QDataCollector* rescued, const CurrentChapterData* currentChapterData);
