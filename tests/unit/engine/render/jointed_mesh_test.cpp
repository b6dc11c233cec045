// A jointed mesh keeps each part in its own space and knows its parts' boxes, so a renderer can pose
// and cull it part by part; a renderer's bounds follow the parts where its pose places them now.
#include <gtest/gtest.h>

#include "engine/anim/PartPose.h"
#include "engine/core/Core.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(JointedMesh, EachVertexNamesItsPartAndEachPartHasItsOwnBox) {
    auto small = Mesh::Box(Vec3(1.0f));
    auto tall = Mesh::Combine(
        {{Mesh::Box(Vec3(1.0f, 4.0f, 1.0f)), glm::translate(Mat4(1.0f), Vec3(0, -2, 0)), Vec4(1.0f)}});
    auto mesh = Mesh::Jointed({small, tall});
    ASSERT_EQ(mesh->partCount(), 2u);
    ASSERT_EQ(mesh->parts.size(), mesh->positions.size());
    for (size_t i = 0; i < mesh->parts.size(); ++i)
        EXPECT_EQ(mesh->parts[i], i < small->vertexCount() ? 0 : 1) << "vertex " << i;
    ExpectNear(mesh->partBounds()[0].min, Vec3(-0.5f), "the first part's box");
    ExpectNear(mesh->partBounds()[1].min, Vec3(-0.5f, -4.0f, -0.5f), "the second part's box, in its space");
    ExpectNear(mesh->partBounds()[1].max, Vec3(0.5f, 0.0f, 0.5f), "the second part's box, in its space");

    // Vertices added without naming their part leave no part list to read past: the mesh turns rigid.
    mesh->positions.push_back(Vec3(0.0f));
    mesh->MarkChanged();
    EXPECT_EQ(mesh->partCount(), 0u);
    EXPECT_TRUE(mesh->parts.empty());
}

TEST(JointedMesh, DroppedTrianglesTakeOnlyTheirOwnVerticesAndKeepTheParts) {
    auto mesh = Mesh::Jointed({Mesh::Box(Vec3(1.0f)), Mesh::Box(Vec3(2.0f))});
    // Every face turned up goes: one face of each box, four vertices each.
    auto kept = mesh->WithoutTriangles([&](const uint32_t* tri) { return mesh->normals[tri[0]].y > 0.9f; });
    EXPECT_EQ(kept->indices.size(), mesh->indices.size() - 2 * 6);
    EXPECT_EQ(kept->vertexCount(), mesh->vertexCount() - 2 * 4);
    ASSERT_EQ(kept->parts.size(), kept->vertexCount());
    EXPECT_EQ(kept->partCount(), 2u);
    for (uint32_t i : kept->indices) {
        ASSERT_LT(i, kept->vertexCount());
        EXPECT_LE(kept->normals[i].y, 0.9f);
    }
    ExpectNear(kept->partBounds()[1].max, Vec3(1.0f), "the second part keeps its box");
}

TEST(JointedMesh, RendererBoundsFollowThePartsWhereTheyStand) {
    testing_support::EngineFixture fx;
    GameObject& figure = fx.scene().CreateObject("Figure");
    figure.transform().SetPosition(Vec3(0, 0, 100));
    auto& r = figure.AddComponent<MeshRenderer>(
        Mesh::Jointed({Mesh::Box(Vec3(1.0f)), Mesh::Box(Vec3(1.0f)), Mesh::Box(Vec3(1.0f))}), nullptr);
    ExpectNear(r.bounds().max, Vec3(0.5f, 0.5f, 100.5f), "without a pose the mesh is rigid at its renderer");

    // The pose holds two of the three parts; the second hangs from the first.
    auto layout = std::make_shared<PartLayout>(
        std::vector<PartLayout::Part>{{"Body", Vec3(-10, 0, 0)}, {"Body/Arm", Vec3(20, 5, 0)}});
    auto pose = std::make_shared<PartPose>(layout);
    r.pose = pose;
    ASSERT_TRUE(r.posed());
    ExpectNear(r.bounds().min, Vec3(-10.5f, -0.5f, 99.5f), "the parts where the pose stands them");
    ExpectNear(r.bounds().max, Vec3(10.5f, 5.5f, 100.5f), "the parts where the pose stands them");

    // Turning the first part swings the second about it; the third, not in the pose, stays at the node.
    pose->SetLocalRotation(0, glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    ExpectNear(r.bounds().min, Vec3(-15.5f, -0.5f, 99.5f), "the arm turned with the body");
    ExpectNear(r.bounds().max, Vec3(0.5f, 20.5f, 100.5f), "the arm turned with the body");
}

}  // namespace
