#include "game/Damageable/Enemies/EnemyDataRandomizer.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

// The model's own scale is kept and multiplied, so a node authored at another size keeps its proportion.
// The crowd spawner's pop-in scales the zombie's root, never this node, so the two do not fight.
void EnemyDataRandomizer::Start() {
    engine::GameObject* node = targetObject.Get();
    if (!node) return;
    _startScale = node->transform().localScale();
    const float factor = engine::Random::Sim().Range(scaleRandomizeRange[0], scaleRandomizeRange[1]);
    node->transform().SetLocalScale(_startScale * factor);
}
