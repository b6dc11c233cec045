/*
 * Moves a sprite along a quadratic Bezier curve. SetData fixes the control point, duration and
 * start time; Update reads both ends afresh each frame, then hides the sprite and returns it to
 * the manager when time is up or an end is gone.
 */
#include "game/Tools/SplashSolo.h"

#include "engine/core/Random.h"
#include "game/Tools/SplashManager.h"

void SplashSolo::SetData(SplashManager& manager, engine::GameObject& start, engine::GameObject& end) {
    splashManager = manager;
    point_start = start;
    point_end = end;
    time_start = engine::Time::time();
    auto& random = engine::Random::Cosmetic();
    const engine::Vec3 a = start.transform().position();
    const engine::Vec3 b = end.transform().position();
    const engine::Vec3 along = b - a;
    const engine::Vec3 d = glm::length(along) > 0.0f ? glm::normalize(along) : engine::Vec3(0.0f);
    // The cross product with the up axis is horizontal, so c.y is 0; a purely vertical flight
    // gives a zero vector and no sideways bow.
    const engine::Vec3 c =
        glm::cross(d, engine::Vec3(0.0f, 1.0f, 0.0f)) * random.Range(-crossAmount, crossAmount);
    // The height is absolute: arcs rise to the same band whatever the heights of their ends.
    point_mid = {a.x + along.x / 2.0f + c.x, random.Range(heightRange.x, heightRange.y) + c.y,
                 a.z + along.z / 2.0f + c.z};
    time_duration = random.Range(durationRange.x, durationRange.y);
    gameObject().SetActive(true);
}

void SplashSolo::Update() {
    auto* start = point_start.Get();
    auto* end = point_end.Get();
    // A duration of zero or less yields 2, which counts as landed.
    const float t = time_duration > 0.0f ? (engine::Time::time() - time_start) / time_duration : 2.0f;
    if (t > 1.0f || !start || !end) {
        gameObject().SetActive(false);
        if (auto* manager = splashManager.Get()) manager->Return(*this);
        return;
    }
    transform().SetLocalScale(engine::Vec3(scaleCurve.Evaluate(t)));
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25.
    const float u = 1.0f - t;
    transform().SetPosition(u * u * start->transform().position() + 2.0f * t * u * point_mid +
                            t * t * end->transform().position());
}
