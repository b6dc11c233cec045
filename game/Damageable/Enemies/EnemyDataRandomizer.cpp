#include "game/Damageable/Enemies/EnemyDataRandomizer.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

// The model's own scale is kept and multiplied, so a node authored at another size keeps its proportion.
// The crowd spawner's pop-in scales the zombie's root, never this node, so the two do not fight.
// Once the size is set the work is done: the component goes at the end of the frame instead of holding
// its bytes and a slot of the object table for the whole of the zombie's life.
void EnemyDataRandomizer::Start() {
    if (engine::GameObject* node = targetObject.Get()) {
        const engine::Vec3 authored = node->transform().localScale();
        const float factor = engine::Random::Sim().Range(scaleRandomizeRange[0], scaleRandomizeRange[1]);
        node->transform().SetLocalScale(authored * factor);
    }
    engine::Destroy(*this);
}
