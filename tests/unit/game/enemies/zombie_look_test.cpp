// The zombie's look at each distance: cheaper levels that keep the near silhouette's size, and a group
// whose sphere really holds the figure (else the renderer would drop zombies still on the screen).
#include <gtest/gtest.h>

#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/ZombieLook.h"

#include "tests/support/EngineFixture.h"

namespace {

using engine::Vec3;

// The brute is the only shape with a wider and taller body. The other shapes share one size and
// differ only in the shape name.
EnemyKind Kind(const std::string& shape) {
    EnemyKind kind;
    kind.shape = shape;
    kind.bodyRadius = shape == "brute" ? 0.55f : 0.4f;
    kind.bodyHeight = shape == "brute" ? 2.2f : 1.8f;
    return kind;
}

// Cost is compared with the level just before, so each step must save both indices and vertices.
// Size is compared with level 0, because small drifts from one level to the next could add up
// unnoticed.
TEST(ZombieLook, EachLevelIsCheaperAndKeepsTheFigure) {
    ZombieLooks looks(FlatMaterial("Zombie", engine::Vec4(1.0f)));
    for (const char* shape : {"walker", "runner", "brute", "crawler"}) {
        SCOPED_TRACE(shape);
        const EnemyKind kind = Kind(shape);
        const auto& meshes = looks.MeshesOf(kind);
        const engine::Bounds nearBounds = meshes[0]->bounds();
        for (size_t level = 1; level < meshes.size(); ++level) {
            const engine::Mesh& mesh = *meshes[level];
            EXPECT_LT(mesh.indices.size(), meshes[level - 1]->indices.size()) << "level " << level;
            EXPECT_LT(mesh.vertexCount(), meshes[level - 1]->vertexCount()) << "level " << level;
            // Bars normals within about 26 degrees of straight down, as the cosine of that angle
            // is 0.9.
            for (const Vec3& n : mesh.normals) EXPECT_GT(n.y, -0.9f) << "a face turned to the ground";
            // Stepping down may not make the zombie shrink or grow on the screen.
            const engine::Bounds b = mesh.bounds();
            EXPECT_NEAR(b.min.y, 0.0f, 0.05f) << "stands on the ground, level " << level;
            // The top may move by 15 percent of the near height either way, so 0.3 for a figure 2
            // high. The width below has only an upper limit: a coarse level may be narrower, but
            // at most a tenth wider.
            EXPECT_NEAR(b.max.y, nearBounds.max.y, 0.15f * nearBounds.size().y) << "level " << level;
            EXPECT_LE(b.size().x, nearBounds.size().x * 1.1f) << "level " << level;
        }
    }
}

// Two models are built from one kind, so that sharing can be checked by comparing the mesh
// pointers of the first with those of the second.
TEST(ZombieLook, BuildsOneRendererOfEveryLevelOverSharedMeshesThatTheGroupHolds) {
    testing_support::EngineFixture fx;
    ZombieLooks looks(FlatMaterial("Zombie", engine::Vec4(1.0f)));
    const EnemyKind kind = Kind("brute");
    engine::GameObject& first = fx.scene().CreateObject("Graphics");
    engine::GameObject& second = fx.scene().CreateObject("Graphics");
    looks.Build(first, kind);
    looks.Build(second, kind);

    auto* group = first.GetComponent<engine::LodGroup>();
    ASSERT_NE(group, nullptr);
    const auto renderers = first.GetComponents<engine::MeshRenderer>();
    const auto copies = second.GetComponents<engine::MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u) << "a renderer per level";
    ASSERT_EQ(copies.size(), 1u);
    const engine::MeshRenderer& r = *renderers[0];
    EXPECT_EQ(r.lodGroup().Get(), group);
    EXPECT_EQ(r.lodMeshes, copies[0]->lodMeshes) << "copies share the kind's far meshes";
    EXPECT_EQ(r.mesh, copies[0]->mesh) << "copies share the kind's near mesh";
    const auto levels = group->levels();
    ASSERT_EQ(levels.size(), 3u);
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        // MeshAt returns a pointer to the shared pointer and gives null for a level without a
        // mesh, so it is checked before use.
        const std::shared_ptr<engine::Mesh>* mesh = r.MeshAt(static_cast<int>(i));
        ASSERT_NE(mesh, nullptr) << "a level that draws nothing";
        EXPECT_EQ(mesh->get(), looks.MeshesOf(kind)[i].get());
        // The thresholds must fall strictly from near to far, ending at 0.
        if (i > 0) EXPECT_LT(levels[i], levels[i - 1]);
        // The group's size is a diameter, so half of it is the radius. Each vertex is tested, at
        // every level, because a coarse mesh could stick out where the near one does not.
        for (const Vec3& p : (*mesh)->positions) {
            EXPECT_LE(glm::distance(p, group->localCentre), group->size * 0.5f)
                << "a vertex outside the group's sphere";
        }
    }
    EXPECT_EQ(levels.back(), 0.0f) << "a zombie on the screen is always drawn";
}

}  // namespace
