#include "app/HelicopterAimBot.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"
#include "game/_UI/TouchControl/TouchControlPanel.h"
#include "game/_UI/TouchControl/TouchInput.h"

namespace hordeway {

namespace {
using Kind = engine::InputEvents::Kind;

void QueuePointer(Kind kind, engine::Vec2 at) {
    if (engine::InputSystem* input = engine::InputSystem::Current()) {
        engine::InputEvents events;
        events.events.push_back({Kind::PointerMove, at, 0});
        if (kind != Kind::PointerMove) events.events.push_back({kind, at, 0});
        input->scripted().Queue(std::move(events));
    }
}

bool RunIsOver() {
    // The run-once event reads active once it has been raised.
    return Fernwick::GameFinishedEvent::EventObject() && Fernwick::GameFinishedEvent::IsActive();
}
}  // namespace

void HelicopterAimBot::Release() {
    if (!_holding) return;
    _holding = false;
    QueuePointer(Kind::PointerUp, _finger);
}

bool HelicopterAimBot::PickTarget(engine::Vec2& target) const {
    const engine::Camera* camera = engine::Camera::main();
    DamageablesManager* registry = DamageablesManager::Instance();
    if (!camera || !registry) return false;
    struct Candidate {
        engine::Vec3 world;
        engine::Vec2 screen;
    };
    std::vector<Candidate> seen;
    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());
    auto onScreen = [&](engine::Vec3 world, engine::Vec2& at) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        at = {screen.x, screen.y};
        return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= width &&
               screen.y <= height;
    };
    // A barricade holding the car comes first, as a player would clear the road before the crowd closes.
    if (WaveManager* waves = WaveManager::Instance()) {
        if (PathData* path = waves->CurrentPath(); path && !path->obstacles.empty()) {
            for (const DamageableRef& ref : path->obstacles) {
                IDamageable* obstacle = ref.Get();
                // Not a target the automatic weapons choose, but the hand-aimed gun brings it down.
                if (obstacle && onScreen(obstacle->HitPoint().position(), target)) return true;
            }
        }
    }
    for (const std::string& type : {DamageableTypeHolder{}.zombieType, DamageableTypeHolder{}.buildingType}) {
        for (const DamageableRef& ref : registry->GetDamageable(type)) {
            IDamageable* damageable = ref.Get();
            if (!damageable || !damageable->IsActive()) continue;
            const engine::Vec3 world = damageable->HitPoint().position();
            const engine::Vec3 screen = camera->WorldToScreenPoint(world);
            if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > width ||
                screen.y > height)
                continue;
            seen.push_back({world, {screen.x, screen.y}});
        }
        // Buildings only when no zombie is in sight: a barricade holds the road until it falls.
        if (!seen.empty()) break;
    }
    if (seen.empty()) return false;
    size_t best = 0;
    int bestCount = -1;
    for (size_t i = 0; i < seen.size(); ++i) {
        int count = 0;
        for (const Candidate& other : seen) {
            if (glm::distance(other.world, seen[i].world) < kGroupRadius) ++count;
        }
        if (count > bestCount) {
            bestCount = count;
            best = i;
        }
    }
    target = seen[best].screen;
    return true;
}

void HelicopterAimBot::EndFrame() {
    TouchControlPanel* panel = TouchControlPanel::Instance();
    if (!panel || !panel->IsActive || RunIsOver() || engine::Time::timeScale() <= 0.0f) {
        Release();
        return;
    }
    engine::Vec2 target;
    if (!PickTarget(target)) {
        Release();
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());
    const engine::Vec2 centre(width * 0.5f, height * 0.5f);
    if (!_holding) {
        _holding = true;
        _finger = centre;
        QueuePointer(Kind::PointerDown, _finger);
        return;
    }
    const engine::Vec2 aim(_touchInput.currentPosition.x, _touchInput.currentPosition.y);
    engine::Vec2 step = target - aim;
    const float limit = kAimSpeed * height / 1920.0f;
    if (glm::length(step) > limit) step = glm::normalize(step) * limit;
    const engine::Vec2 next = _finger + step;
    const float margin = height * 0.05f;
    if (next.x < margin || next.y < margin || next.x > width - margin || next.y > height - margin) {
        // Out of room on the glass: lift, and put the finger down again in the middle next frame.
        Release();
        return;
    }
    _finger = next;
    QueuePointer(Kind::PointerMove, _finger);
}

}  // namespace hordeway
