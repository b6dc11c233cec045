#include "game/Damageable/Enemies/ZombieGaits.h"

#include <optional>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroupView.h"
#include "game/Damageable/Enemies/ZombieGait.h"

void ZombieGaits::AfterLateUpdate() {
    if (gaits.size() == 0) return;
    // The camera the frame is drawn with (none in a scene without one: then every pose is written).
    std::optional<engine::LodGroupView> view;
    if (const engine::Camera* camera = engine::Camera::main()) view.emplace(*camera);
    const float dt = engine::Time::deltaTime();
    gaits.ForEach([&](ZombieGait& gait) { gait.Step(dt, view ? &*view : nullptr); });
}
