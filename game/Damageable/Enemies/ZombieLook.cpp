#include "game/Damageable/Enemies/ZombieLook.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/Enemies/EnemyAssets.h"

ZombieLooks::ZombieLooks(std::shared_ptr<engine::Material> material) : _material(std::move(material)) {}

const ZombieLooks::Look& ZombieLooks::LookOf(const EnemyKind& kind) {
    Look& look = _looks[&kind];
    if (look.meshes[0]) return look;
    const engine::Vec4 color(kind.color, 1.0f);
    look.meshes[0] = ZombieMesh(kind.shape, kind.bodyRadius, kind.bodyHeight, color);
    look.meshes[1] = ZombieFarMesh(kind.shape, kind.bodyRadius, kind.bodyHeight, color, ZombieDetail::Far);
    look.meshes[2] =
        ZombieFarMesh(kind.shape, kind.bodyRadius, kind.bodyHeight, color, ZombieDetail::Distant);
    // The sphere about the middle of the near figure's box that holds every vertex of every level:
    // any tighter and a zombie at the edge of the picture would vanish while its arm still shows.
    look.centre = look.meshes[0]->bounds().center();
    float radius = 0.0f;
    for (const auto& mesh : look.meshes) {
        for (const engine::Vec3& p : mesh->positions)
            radius = std::max(radius, glm::distance(p, look.centre));
    }
    look.size = 2.0f * radius;
    return look;
}

const std::array<std::shared_ptr<engine::Mesh>, 3>& ZombieLooks::MeshesOf(const EnemyKind& kind) {
    return LookOf(kind).meshes;
}

void ZombieLooks::Build(engine::GameObject& graphics, const EnemyKind& kind, bool moving) {
    const Look& look = LookOf(kind);
    constexpr std::array<float, 3> kFrom{kFarBelow, kDistantBelow, 0.0f};
    // A fallen or lunging body reaches about a third past the standing one's sphere.
    constexpr float kMovingLimbsReach = 1.35f;
    std::vector<engine::LodGroup::Level> levels;
    levels.reserve(look.meshes.size());  // kept by the group for the zombie's life
    for (size_t i = 0; i < look.meshes.size(); ++i) {
        auto& renderer = graphics.AddComponent<engine::MeshRenderer>(look.meshes[i], _material);
        levels.push_back({kFrom[i], {engine::Ref<engine::MeshRenderer>(renderer)}});
    }
    auto& lod = graphics.AddComponent<engine::LodGroup>();
    lod.localCentre = look.centre;
    // The reach widens only the view test: the level still goes by the standing figure's size.
    lod.size = look.size;
    lod.reach = moving ? kMovingLimbsReach : 1.0f;
    lod.SetLevels(std::move(levels));
}
