/*
 * Runs the station's work as a routine on the station; the base action reports completion at once
 * and ends.
 */
#include "game/Stations/Station.h"

#include <utility>

engine::RoutineHandle Station::GetStationAction(std::function<void()> completeEvent) {
    return StartCoroutine(StationAction(std::move(completeEvent)));
}

engine::Routine Station::StationAction(std::function<void()> completeEvent) {
    if (completeEvent) completeEvent();
    co_return;
}
