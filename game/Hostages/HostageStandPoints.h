#pragma once
// The places on the car where rescued hostages ride, handed out first free first and never given back
// during a run. One per run scene, on the car.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Hostage;

struct HostageStandPoint {
    engine::Ref<engine::GameObject> standPoint;
    /// The rider that took it; empty while free.
    engine::Ref<::Hostage> Hostage;
};

class HostageStandPoints : public engine::Component {
  public:
    std::vector<HostageStandPoint> standPoint;

    /// The scene's (cached; searched again, inactive objects included, once the cached one is gone).
    static HostageStandPoints* Instance();

    /// The first free record's point, now taken by `hostage`; nullptr when every point is taken (the
    /// chapter holds more hostages than the car has places: its content is refused at load).
    engine::GameObject* GetStandPoint(Hostage& hostage);
    int FreeCount() const;

  private:
    inline static engine::Ref<HostageStandPoints> _instance;
};
