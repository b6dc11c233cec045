#pragma once
// A one-shot burst of particles (a zombie's death puff, a building's smoke, an explosion's flash):
// copies emit at once where they stand and fade on their own; whoever copies one destroys it later.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MathTypes.h"

struct BurstLook {
    engine::Vec4 color{1.0f};
    int count = 30;
    float speed = 3.0f;
    float size = 0.4f;
    float lifetime = 0.8f;
    /// Upward pull (negative: falls).
    float lift = 0.0f;
};

engine::Prefab MakeBurstPrefab(std::string name, const BurstLook& look);
