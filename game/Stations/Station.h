#pragma once
// A place where the path stops while something happens (a hostage rescue). Its object carries the tag
// "Station" and a collider volume; when the path's volume meets it, the path runs the station's action
// as a routine on the station, waits for it to call completeEvent, then calls Complete().
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Station : public engine::Component {
  public:
    static constexpr const char* kTag = "Station";

    /// Starts StationAction as a routine owned by this station (so it ends with the station).
    engine::RoutineHandle GetStationAction(std::function<void()> completeEvent);
    /// Called by the path once the action reported completion. Does nothing here.
    virtual void Complete() {}

  protected:
    /// The station's work; must call `completeEvent` exactly once when done. Here: at once.
    virtual engine::Routine StationAction(std::function<void()> completeEvent);
};
