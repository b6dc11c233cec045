#include "game/Damageable/Enemies/ZombieGaits.h"

#include <optional>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroupView.h"
#include "game/Damageable/Enemies/ZombieGait.h"

void ZombieGaits::AfterLateUpdate() {
    if (_gaits.empty()) return;
    ++_frame;
    // The camera the frame is drawn with (none in a scene without one: then every pose is written).
    std::optional<engine::LodGroupView> view;
    if (const engine::Camera* camera = engine::Camera::main()) view.emplace(*camera);
    const double now = engine::Time::timeAsDouble();
    for (size_t i = 0; i < _gaits.size();) {
        bool& posed = _gaits.data(i);
        if (!posed && (_frame + i) % kUnseenStride != 0) {
            ++i;
            continue;
        }
        ZombieGait* gait = _gaits[i];
        if (!gait) {
            _gaits.EraseAt(i);  // gone without being disabled: its slot is not touched
            continue;
        }
        posed = gait->Step(now, view ? &*view : nullptr);
        ++i;
    }
}
