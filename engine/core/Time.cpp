/*
 * Reads and changes the game clock of whichever Engine is current; the values live in that
 * Engine's TimeState, which State() looks up afresh on each call, so nothing is kept here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

TimeState& Time::State() {
    return Engine::Current().time();
}
// Inside a fixed step this is the step's fixed length.
float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::timeScale() {
    return State().timeScale;
}
// Negative scales are stored as 0.
void Time::SetTimeScale(float scale) {
    State().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
uint64_t Time::frameCount() {
    return State().frameCount;
}
int Time::targetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

}  // namespace engine
