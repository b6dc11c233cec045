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
    // (_frame + i) % kUnseenStride, counted along instead of divided out for every gait.
    uint32_t turn = _frame % kUnseenStride;
    size_t i = 0;
    auto next = [&] {
        ++i;
        if (++turn == kUnseenStride) turn = 0;
    };
    // A horde's gaits lie all over the heap and each step waits on memory more than it computes: the
    // gaits some places ahead that will be stepped are fetched meanwhile, what they lead to (their
    // node, their animator) once they are in, and last what the animator leads to.
    constexpr size_t kFar = 12, kMid = 8, kNear = 4;
    auto due = [&](size_t ahead) -> const ZombieGait* {
        const size_t at = i + ahead;
        if (at >= _gaits.size() || !(_gaits.data(at) || (turn + ahead) % kUnseenStride == 0)) return nullptr;
        return _gaits[at];
    };
    while (i < _gaits.size()) {
        if (const ZombieGait* g = due(kFar)) g->Prefetch(ZombieGait::Fetch::Own);
        if (const ZombieGait* g = due(kMid)) g->Prefetch(ZombieGait::Fetch::Parts);
        if (const ZombieGait* g = due(kNear)) g->Prefetch(ZombieGait::Fetch::Animation);
        bool& posed = _gaits.data(i);
        if (!posed && turn != 0) {
            next();
            continue;
        }
        ZombieGait* gait = _gaits[i];
        if (!gait) {
            _gaits.EraseAt(i);  // gone without being disabled: its slot is not touched
            continue;
        }
        posed = gait->Step(now, view ? &*view : nullptr);
        next();
    }
}
