/*
 * The base chapter answers every per-wave lookup with nullptr, and any vehicle other than the
 * helicopter is spelled "car".
 */
#include "game/ChapterData/ChapterData.h"

const engine::Prefab* ChapterData::GetPath(int) const {
    return nullptr;
}

const CrowdSpawnData* ChapterData::GetSpawner(int) const {
    return nullptr;
}

const engine::Prefab* ChapterData::GetCameraAngel(int) const {
    return nullptr;
}

const char* VehicleName(Vehicle vehicle) {
    return vehicle == Vehicle::Helicopter ? "helicopter" : "car";
}
