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

HelicopterAimBot::ScreenProjection::ScreenProjection(const engine::Camera& camera)
    : view(camera.worldToCameraMatrix()),
      projection(camera.projectionMatrix()),
      width(static_cast<float>(camera.pixelWidth())),
      height(static_cast<float>(camera.pixelHeight())) {}

engine::Vec3 HelicopterAimBot::ScreenProjection::operator()(engine::Vec3 world) const {
    const engine::Vec4 eye = view * engine::Vec4(world, 1.0f);
    const engine::Vec4 clip = projection * eye;
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const engine::Vec3 viewport(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z);
    return engine::Vec3(viewport.x * width, viewport.y * height, viewport.z);
}

void HelicopterAimBot::Release() {
    if (!_holding) return;
    _holding = false;
    QueuePointer(Kind::PointerUp, _finger);
}

bool HelicopterAimBot::PickTarget(engine::Vec2& target) {
    const engine::Camera* camera = engine::Camera::main();
    DamageablesManager* registry = DamageablesManager::Instance();
    if (!camera || !registry) return false;
    std::vector<Candidate>& seen = _seen;
    seen.clear();
    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());
    const ScreenProjection toScreen(*camera);
    auto onScreen = [&](engine::Vec3 world, engine::Vec2& at) {
        const engine::Vec3 screen = toScreen(world);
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
    static const DamageableTypeHolder kTypes;
    for (const std::string* type : {&kTypes.zombieType, &kTypes.buildingType}) {
        for (const DamageableRef& ref : registry->GetDamageable(*type)) {
            IDamageable* damageable = ref.Get();
            if (!damageable || !damageable->IsActive()) continue;
            const engine::Vec3 world = damageable->HitPoint().position();
            const engine::Vec3 screen = toScreen(world);
            if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > width ||
                screen.y > height)
                continue;
            seen.push_back({world, {screen.x, screen.y}});
        }
        // Buildings only when no zombie is in sight: a barricade holds the road until it falls.
        if (!seen.empty()) break;
    }
    if (seen.empty()) return false;
    target = seen[DensestCandidate(seen, _neighbours, _order)].screen;
    return true;
}

size_t HelicopterAimBot::DensestCandidate(const std::vector<Candidate>& seen, std::vector<int>& counts,
                                          std::vector<uint32_t>& order) {
    // Two candidates closer than the radius are closer along every axis too, so once the candidates are
    // sorted along the axis they spread most on, each one only meets those in a window of that axis
    // around it: a crowd of hundreds on screen costs a sort and short scans, not every pair.
    engine::Vec3 low = seen.front().world, high = seen.front().world;
    for (const Candidate& c : seen) {
        low = glm::min(low, c.world);
        high = glm::max(high, c.world);
    }
    const engine::Vec3 spread = high - low;
    const int axis = spread.x >= spread.y ? (spread.x >= spread.z ? 0 : 2) : (spread.y >= spread.z ? 1 : 2);
    order.resize(seen.size());
    for (size_t i = 0; i < seen.size(); ++i) order[i] = static_cast<uint32_t>(i);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return seen[a].world[axis] < seen[b].world[axis] ||
               (seen[a].world[axis] == seen[b].world[axis] && a < b);
    });
    counts.assign(seen.size(), 0);
    size_t windowStart = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const Candidate& here = seen[order[k]];
        while (here.world[axis] - seen[order[windowStart]].world[axis] >= kGroupRadius) ++windowStart;
        int count = 0;
        for (size_t j = windowStart; j < order.size(); ++j) {
            const Candidate& other = seen[order[j]];
            if (other.world[axis] - here.world[axis] >= kGroupRadius) break;
            if (glm::distance(other.world, here.world) < kGroupRadius) ++count;
        }
        counts[order[k]] = count;
    }
    // The first of the densest in the registry's order, as the zombies were listed.
    size_t best = 0;
    for (size_t i = 1; i < counts.size(); ++i) {
        if (counts[i] > counts[best]) best = i;
    }
    return best;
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
