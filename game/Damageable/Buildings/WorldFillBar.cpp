/*
 * Builds a two-part bar and shows an amount by reshaping its front part. AddWorldFillBar assembles
 * the camera-facing back and the filler child, then hands filler and width to the component, which
 * SetFill relies on to scale and shift that child. Meshes come from a cache shared by all bars.
 */
#include "game/Damageable/Buildings/WorldFillBar.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/Tools/LookAtCamera.h"

namespace {
constexpr float kBorder = 0.15f;
constexpr float kDepth = 0.04f;

const std::shared_ptr<engine::Mesh>& BarBox(engine::Vec2 size) {
    static std::map<std::pair<float, float>, std::shared_ptr<engine::Mesh>> boxes;
    // The lookup inserts an empty entry for a size not seen before, which the next line fills. The
    // static map keeps each mesh alive after its last bar is gone.
    auto& box = boxes[{size.x, size.y}];
    if (!box) box = engine::Mesh::Box({size.x, size.y, kDepth});
    return box;
}
}  // namespace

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
    // Scaling works about the centre, so the filler moves left by half of what it lost. With width
    // 2 and fill 0.25 it is 0.5 wide and centred at -0.75, so its left edge stays at -1.
    position.x = -0.5f * width * (1.0f - _fill);
    node.SetLocalPosition(position);
}

WorldFillBar& AddWorldFillBar(engine::GameObject& bar, float width, float height,
                              const std::shared_ptr<engine::Material>& back,
                              const std::shared_ptr<engine::Material>& fill) {
    bar.AddComponent<LookAtCamera>();
    bar.AddComponent<engine::MeshRenderer>(BarBox({width + kBorder, height + kBorder}), back);
    engine::GameObject& filler = bar.scene().CreateObject("Fill", &bar.transform());
    // Towards the camera (the bar faces along the camera's forward), so the fill is never behind.
    filler.transform().SetLocalPosition({0.0f, 0.0f, -0.75f * kDepth});
    filler.AddComponent<engine::MeshRenderer>(BarBox({width, height}), fill);
    auto& fillBar = bar.AddComponent<WorldFillBar>();
    fillBar.filler = engine::Ref<engine::GameObject>(filler);
    fillBar.width = width;
    return fillBar;
}
