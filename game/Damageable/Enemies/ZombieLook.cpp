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
    look.coarser =
        std::make_shared<engine::MeshRenderer::LodMeshes>(look.meshes.begin() + 1, look.meshes.end());
    return look;
}

const std::array<std::shared_ptr<engine::Mesh>, 3>& ZombieLooks::MeshesOf(const EnemyKind& kind) {
    return LookOf(kind).meshes;
}

engine::MeshRenderer& ZombieLooks::Build(engine::GameObject& graphics, const EnemyKind& kind, bool moving) {
    const Look& look = LookOf(kind);
    // A fallen or lunging body reaches about a third past the standing one's sphere.
    constexpr float kMovingLimbsReach = 1.35f;
    auto& renderer = graphics.AddComponent<engine::MeshRenderer>(look.meshes[0], _material);
    renderer.lodMeshes = look.coarser;
    auto& lod = graphics.AddComponent<engine::LodGroup>();
    lod.localCentre = look.centre;
    // The reach widens only the view test: the level still goes by the standing figure's size.
    lod.size = look.size;
    lod.reach = moving ? kMovingLimbsReach : 1.0f;
    lod.SetLevels({kFarBelow, kDistantBelow, 0.0f});
    renderer.SetLodGroup(&lod);
    return renderer;
}
