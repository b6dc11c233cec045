#include "game/Damageable/Enemies/ZombieGaits.h"

#include <optional>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroupView.h"
#include "game/Damageable/Enemies/ZombieGait.h"

void ZombieGaits::Add(ZombieGait& gait, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(_entries.size());
    _entries.push_back({engine::Ref<ZombieGait>(gait), true});
}

void ZombieGaits::Remove(int& slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= _entries.size()) return;
    EraseAt(static_cast<size_t>(slot));
    slot = -1;
}

// Moves the last entry into place i and tells its (live) gait where it now is.
void ZombieGaits::EraseAt(size_t i) {
    _entries[i] = _entries.back();
    _entries.pop_back();
    if (i < _entries.size()) {
        if (ZombieGait* moved = _entries[i].gait.Get()) moved->_slot = static_cast<int>(i);
    }
}

void ZombieGaits::AfterLateUpdate() {
    if (_entries.empty()) return;
    ++_frame;
    // The camera the frame is drawn with (none in a scene without one: then every pose is written).
    std::optional<engine::LodGroupView> view;
    if (const engine::Camera* camera = engine::Camera::main()) view.emplace(*camera);
    const double now = engine::Time::timeAsDouble();
    for (size_t i = 0; i < _entries.size();) {
        Entry& e = _entries[i];
        if (!e.posed && (_frame + i) % kUnseenStride != 0) {
            ++i;
            continue;
        }
        ZombieGait* gait = e.gait.Get();
        if (!gait) {
            EraseAt(i);  // gone without being disabled: its slot is not touched
            continue;
        }
        e.posed = gait->Step(now, view ? &*view : nullptr);
        ++i;
    }
}
