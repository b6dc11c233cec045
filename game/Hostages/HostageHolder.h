#pragma once
// A cage on the road with a survivor in it; a station of its path segment. When the car's path meets it
// the path halts while the rescue timer fills the bar over the cage; when it is full the rescue counts
// (the run's statistic and the kind's saved RescueCount), the survivor runs to the car and the cage goes.
// Holders stand at the scene root, so unloading their wave does not take them.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Damageable/Buildings/WorldFillBar.h"
#include "game/Stations/Station.h"

class Hostage;
class HostageData;
class PathData;
class QDataCollector;

class HostageHolder : public Station {
  public:
    /// True when the rescue timer starts, false when it is full.
    engine::Event<bool> OnRescueEvent;

    /// Where the waiting survivor stands.
    engine::Ref<engine::GameObject> hostageStandPoint;
    /// Hidden when the rescue completes (the cage).
    std::vector<engine::Ref<engine::GameObject>> inactiveOnRescue;
    float rescueDuration = 3.0f;
    /// The timer, 0 to 1.
    engine::Ref<WorldFillBar> progressSlider;
    /// The bar's container; hidden until the rescue starts.
    engine::Ref<engine::GameObject> silderContent;
    /// The hostages-rescued statistic (a process-lifetime asset).
    QDataCollector* dataCollector = nullptr;

    /// Puts a survivor of `hostageData` (a copy of its rider template, at the scene root) in the cage.
    void LoadHostage(HostageData& hostageData);
    void Complete() override;

    HostageData* hostageData() const { return _hostageData; }
    Hostage* hostage() const;
    PathData* pathData() const;

  protected:
    void Start() override;
    void OnDestroy() override;
    engine::Routine StationAction(std::function<void()> completeEvent) override;

  private:
    void OnLoadPath(PathData* path);
    void StopWaitingForPath();

    HostageData* _hostageData = nullptr;
    engine::Ref<Hostage> _hostage;
    engine::Ref<PathData> _pathData;
    bool _waitingForPath = false;
};
