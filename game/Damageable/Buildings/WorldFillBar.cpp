#include "game/Damageable/Buildings/WorldFillBar.h"

#include <algorithm>

#include "engine/core/Transform.h"

void WorldFillBar::SetFill(float amount) {
    _fill = std::clamp(amount, 0.0f, 1.0f);
    engine::GameObject* bar = filler.Get();
    if (!bar) return;
    engine::Transform& node = bar->transform();
    engine::Vec3 scale = node.localScale();
    // A zero scale would make the filler's matrix singular; a sliver reads as empty.
    scale.x = std::max(_fill, 1e-4f);
    node.SetLocalScale(scale);
    engine::Vec3 position = node.localPosition();
    position.x = -0.5f * width * (1.0f - _fill);
    node.SetLocalPosition(position);
}
