/*
 * Moves its object along a path in a coroutine that Start launches after placing it at the
 * beginning. Position goes to this object, while rotation goes only to the separate graphics
 * object. Travel time is worked out once, so a later change of moveSpeed has no effect.
 */
#include "game/Damageable/Car/PathFollower.h"

#include <algorithm>

#include "engine/core/Time.h"

void PathFollower::Place(float t) {
    engine::PathCreator* creator = path.Get();
    if (!creator || !creator->HasPath()) return;
    transform().SetPosition(creator->GetPointAtTime(t, engine::EndOfPathInstruction::Loop));
    if (engine::GameObject* body = graphics.Get()) {
        body->transform().SetRotation(creator->GetRotationAtTime(t, engine::EndOfPathInstruction::Loop));
    }
}

void PathFollower::Start() {
    engine::PathCreator* creator = path.Get();
    if (creator && creator->HasPath()) {
        transform().SetPosition(creator->GetPointAtTime(0.0f, engine::EndOfPathInstruction::Loop));
    }
    StartCoroutine(Travel());
}

engine::Routine PathFollower::Travel() {
    engine::PathCreator* creator = path.Get();
    // A length of 20 at speed 4 takes 5 seconds. Without a path the duration is 0, so the loop is
    // skipped and the follower finishes at once.
    const float duration = creator && creator->HasPath() ? creator->length() / moveSpeed : 0.0f;
    float timer = 0.0f;
    while (timer < duration) {
        co_await engine::WaitForEndOfFrame();
        // While held, the timer stands still, so travel resumes from the same point.
        if (!canMove) continue;
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        Place(timer / duration);
    }
    _finished = true;
}
