/*
 * Gives riders places on the car by scanning the records in order and claiming the first whose
 * rider id is still the default. The id alone decides whether a place is taken, so GetStandPoint
 * and FreeCount agree: three records with one claim leave two free, even after that rider is
 * destroyed.
 */
#include "game/Hostages/HostageStandPoints.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Hostages/Hostage.h"

HostageStandPoints* HostageStandPoints::Instance() {
    // The destroy request is tested separately because a component awaiting destruction can still
    // resolve through the reference.
    if (HostageStandPoints* cached = _instance.Get(); cached && !cached->IsDestroyRequested()) return cached;
    _instance = engine::Ref<HostageStandPoints>(engine::FindFirstObjectByType<HostageStandPoints>(true));
    return _instance.Get();
}

engine::GameObject* HostageStandPoints::GetStandPoint(Hostage& hostage) {
    for (HostageStandPoint& record : standPoint) {
        // A record whose rider is gone stays taken: points are never given back during a run.
        if (record.Hostage.Id() != engine::ObjectId{}) continue;
        record.Hostage = engine::Ref<Hostage>(hostage);
        return record.standPoint.Get();
    }
    engine::Log::Error("HostageStandPoints: no free stand point for '{}' ({} on the car)",
                       hostage.gameObject().name(), standPoint.size());
    return nullptr;
}

int HostageStandPoints::FreeCount() const {
    int free = 0;
    for (const HostageStandPoint& record : standPoint) {
        if (record.Hostage.Id() == engine::ObjectId{}) ++free;
    }
    return free;
}
