/*
 * Runs the fall from the drone's end to its removal. Start hides the trail and subscribes to the
 * drone's destroyed event; that event plays the clip and starts the Crash coroutine, which moves
 * the root, releases the smoke, grants the reward and destroys the object. The _crashing flag is
 * set once and never cleared, so a drone falls a single time.
 */
#include "game/LevelUpDrone/LevelUpDroneCrash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/InGameResource/InGameXpManager.h"
#include "game/LevelUpDrone/LevelUpDrone.h"
#include "game/LevelUpDrone/LevelUpDroneHealth.h"

namespace {
// fmod keeps the sign of its input, hence the added turn: -30 becomes 330, and 390 becomes 30.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped;
}
}  // namespace

void LevelUpDroneCrash::Start() {
    if (smokeTrial) smokeTrial->gameObject().SetActive(false);
    if (!drone) return;
    _onDestroyed = engine::Action<IDamageable*>::Bind(this, &LevelUpDroneCrash::OnDroneDestroyed);
    drone->DamageableDestroyedEvent.Add(_onDestroyed);
    _subscribed = true;
}

void LevelUpDroneCrash::OnDestroy() {
    if (_subscribed && drone) drone->DamageableDestroyedEvent.Remove(_onDestroyed);
}

void LevelUpDroneCrash::OnDroneDestroyed(IDamageable*) {
    // The health component announces the end once; a second announcement must not start a second fall.
    if (_crashing) return;
    _crashing = true;
    if (anim) anim->Play(kCrashClip);
    StartCoroutine(Crash());
}

engine::Routine LevelUpDroneCrash::Crash() {
    if (smokeTrial) {
        smokeTrial->gameObject().SetActive(true);
        smokeTrial->Play();
    }
    auto& random = engine::Random::Sim();
    const engine::Vec3 startPosition = transform().position();
    const engine::Vec3 r = random.InsideUnitSphere();
    // The landing height is world zero, whatever height the drone had. Only the x and z of the
    // random point are used, so a spread of 3 drifts it at most 3 units sideways.
    const engine::Vec3 targetPosition(startPosition.x + r.x * crashSpread, 0.0f,
                                      startPosition.z + r.z * crashSpread);
    const engine::Vec3 euler = transform().eulerAngles();
    const engine::Vec3 startAngles(Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z));
    // The angles are blended as plain numbers, which is what makes 720 two real turns; a blend
    // between two rotations would lose whole turns. The tilt on x and z is 0 to 99 whole degrees
    // each.
    const engine::Vec3 targetAngles =
        startAngles + engine::Vec3(static_cast<float>(random.RangeInclusive(0, 99)), 720.0f,
                                   static_cast<float>(random.RangeInclusive(0, 99)));

    float timer = 0.0f;
    while (true) {
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, crashSeconds);
        const float fraction = crashSeconds > 0.0f ? timer / crashSeconds : 1.0f;
        const float e = std::clamp(speedCurve.Evaluate(fraction), 0.0f, 1.0f);
        transform().SetPosition(startPosition + (targetPosition - startPosition) * e);
        transform().SetEulerAngles(startAngles + (targetAngles - startAngles) * e);
        // Tested after the pose is written, so the pose for fraction 1 is applied before the loop
        // ends. A crashSeconds of 0 gets there in the first pass, without waiting a frame.
        if (timer >= crashSeconds) break;
        co_await engine::WaitForEndOfFrame();
    }

    if (smokeTrial) {
        engine::GameObject& trail = smokeTrial->gameObject();
        // Detached first, because destroying the drone below would take a child trail with it.
        trail.transform().SetParent(nullptr);
        smokeTrial->Stop();
        engine::Destroy(trail, smokeSeconds);
    }
    if (smokeExplosion.build) {
        engine::GameObject& burst =
            engine::Instantiate(smokeExplosion, transform().position() + engine::Vec3(0.0f, smokeRise, 0.0f),
                                engine::Quat(1, 0, 0, 0));
        engine::Destroy(burst, smokeSeconds);
    }
    co_await engine::WaitForSeconds(afterCrashSeconds);

    // Hit is below zero only after a hit. A drone ended through DestroyDamageable still has 0 and
    // grants no menu.
    if (droneHealth && droneHealth->Hit < 0.0f) {
        if (InGameXpManager* manager = InGameXpManager::Instance()) {
            manager->AddPanelToQueue(manager->ShowUpgradePanel());
        }
    }
    engine::Destroy(gameObject());
}
