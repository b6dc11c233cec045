// What the copies of a cage, a hostage or a barrel template show is made once, with the template, and
// shared by every copy: a copy made while the run goes on builds no mesh or material of its own.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Explosives/ExplosiveTemplate.h"

#include "tests/unit/game/hostages/HostageFixtures.h"

namespace {

struct Shown {
    std::vector<const engine::Mesh*> meshes;
    std::vector<const engine::Material*> materials;
};

Shown ShownBy(const engine::Prefab& prefab) {
    engine::GameObject& copy = engine::Instantiate(prefab, engine::Vec3(0.0f), glm::identity<engine::Quat>());
    Shown out;
    for (const engine::MeshRenderer* r : copy.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        out.meshes.push_back(r->mesh.get());
        for (const auto& m : r->materials) out.materials.push_back(m.get());
    }
    return out;
}

TEST(TemplateLooksTest, CopiesOfOneTemplateShareTheirMeshesAndMaterials) {
    hostage_test::HostageWorld run;
    ExplosiveSettings barrel;
    const engine::Prefab templates[] = {
        MakeHostageHolderPrefab(run.assets->holderSettings, &run.rescued),
        run.assets->kinds[0]->hostage,
        MakeExplosivePrefab(barrel, nullptr),
    };
    for (const engine::Prefab& prefab : templates) {
        SCOPED_TRACE(prefab.name);
        const Shown first = ShownBy(prefab);
        const Shown second = ShownBy(prefab);
        ASSERT_FALSE(first.meshes.empty());
        EXPECT_EQ(first.meshes, second.meshes);
        EXPECT_EQ(first.materials, second.materials);
    }
}

// Barrels of one size and colour share one look across templates (the hostages' made at load, a path
// segment's later); another colour is a look of its own.
TEST(TemplateLooksTest, BarrelTemplatesOfOneLookShareItAndOthersDoNot) {
    hostage_test::HostageWorld run;
    ExplosiveSettings red;
    ExplosiveSettings blue = red;
    blue.color = engine::Vec3(0.1f, 0.2f, 0.9f);
    ExplosiveSettings stronger = red;
    stronger.hits = 5.0f;                                             // not part of the look
    const engine::Prefab loaded = MakeExplosivePrefab(red, nullptr);  // held, as the hostages' template is
    const Shown atLoad = ShownBy(loaded);
    EXPECT_EQ(ShownBy(MakeExplosivePrefab(stronger, nullptr)).meshes, atLoad.meshes);
    const Shown other = ShownBy(MakeExplosivePrefab(blue, nullptr));
    EXPECT_NE(other.meshes.front(), atLoad.meshes.front());
}

}  // namespace
