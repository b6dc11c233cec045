#pragma once
// Game time as every component sees it. The Engine advances it once per frame; a time scale of 0
// freezes game time (game-second waits, fixed steps) but not unscaled time, condition waits or input.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;          // game seconds since start (scaled)
    double unscaledTime = 0.0;  // real seconds since start, as the frames saw them
    float deltaTime = 0.0f;     // game seconds of this frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch is not simulated as one huge step
    double fixedTime = 0.0;                // game time of the last fixed step
    uint64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: the platform default (vsync)
    bool inFixedStep = false;
};

/// Static view of the current Engine's time.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static uint64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static TimeState& State();
};

}  // namespace engine
