#pragma once
// A chapter ("world") as the rest of the game sees it: its waves, each naming the path segment to
// drive, the zombie spawn plan and the camera-angle set. Chapters are data assets that live for the
// whole process (owned by the loaded chapter list); components may hold plain pointers to them.
#include <string>

#include "engine/core/Engine.h"
#include "game/ChapterData/CrowdSpawnData.h"

enum class Vehicle { Car, Helicopter };
/// "car" / "helicopter", as content and run reports spell them.
const char* VehicleName(Vehicle vehicle);

class ChapterData {
  public:
    virtual ~ChapterData() = default;

    /// Name of the chapter picture on the home screen.
    std::string worldIcon;
    /// Difficulty factor; scales crowd zombie health.
    float multiplier = 1.0f;
    /// What the player rides: the car (weapons fire on their own) or the helicopter (a gun aimed by hand).
    Vehicle vehicle = Vehicle::Car;

    /// Number of waves. The base has no waves.
    virtual int WaveCount() const { return _waveCount; }
    /// Hostages that can be rescued in the chapter. The base has none.
    virtual int TotalHostage() const { return _totalHostage; }
    /// The path segment template of wave `waveIndx`; the base has none (nullptr).
    virtual const engine::Prefab* GetPath(int waveIndx) const;
    virtual const CrowdSpawnData* GetSpawner(int waveIndx) const;
    virtual const engine::Prefab* GetCameraAngel(int waveIndx) const;

  private:
    int _waveCount = 0;
    int _totalHostage = 0;
};

/// A chapter kind that adds nothing.
class AutoChapterData : public ChapterData {};
