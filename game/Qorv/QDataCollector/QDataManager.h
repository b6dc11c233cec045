#pragma once
// The scene's door to the three statistics. Other components reach it through Instance().
#include "engine/core/Core.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"

class QDataManager : public engine::Component {
  public:
    /// The manager of the loaded scene (searched once, inactive objects included, then cached);
    /// nullptr when the scene has none.
    static QDataManager* Instance();

    /// Authored: the statistic assets (they live for the whole process).
    HostageRescuedCounter* hostageRescuedCounter = nullptr;
    KillCounter* killCounter = nullptr;
    LoseCounter* loseCounter = nullptr;

  protected:
    /// The next run counts kills and rescues from 0; the defeat counter has no per-run use and is left.
    void OnDestroy() override;
};
