/*
 * Keeps what one object draws (a mesh per level, materials, an optional pose) and gives the
 * renderer its world box for culling. The base material starts out shared: material() clones it
 * once and sets _ownsMaterial, and swapping or removing the base clears that flag so the next call
 * clones again. bounds() and PartMatrix() work from the node's current world matrix, so they
 * follow a moving object. Enabling and disabling enter and leave the scene's RenderRegistry
 * through _slot.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LodGroup.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material) : mesh(std::move(m)) {
    if (material) materials.push_back(std::move(material));
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
    _ownsMaterial = false;
}

Material& MeshRenderer::material() {
    if (materials.empty()) {
        materials.push_back(std::make_shared<Material>());
        _ownsMaterial = true;
    } else if (!_ownsMaterial) {
        materials.front() = materials.front()->Clone();
        _ownsMaterial = true;
    }
    return *materials.front();
}

bool MeshRenderer::RemoveMaterial(const std::shared_ptr<Material>& material) {
    auto it = std::find(materials.rbegin(), materials.rend(), material);
    if (it == materials.rend()) return false;
    // Searched from the back, so with {A, B, A} removing A takes index 2 and the base stays. Only
    // losing index 0 clears the ownership flag, as the next material in line may be shared.
    const bool wasBase = std::next(it) == materials.rend();
    materials.erase(std::next(it).base());
    if (wasBase) _ownsMaterial = false;
    return true;
}

namespace {
// The result is the box around the turned box, so it can be larger than the mesh needs. Extents
// (1, 2, 3) turned 90 degrees about Y become (3, 2, 1).
Bounds Placed(const Bounds& local, const Mat4& m) {
    const Vec3 centre = Vec3(m * Vec4(local.center(), 1.0f));
    // Extents of a transformed box: sum of the absolute axis contributions.
    const glm::mat3 abs(glm::abs(Vec3(m[0])), glm::abs(Vec3(m[1])), glm::abs(Vec3(m[2])));
    const Vec3 extents = abs * local.extents();
    return Bounds{centre - extents, centre + extents};
}
}  // namespace

Mat4 MeshRenderer::PartMatrix(size_t i) const {
    const Mat4& node = transform().localToWorldMatrix();
    return pose && i < pose->size() ? node * pose->PartMatrix(i) : node;
}

const std::shared_ptr<Mesh>* MeshRenderer::MeshAt(int level) const {
    if (level == 0) return mesh ? &mesh : nullptr;
    if (level < 0 || !lodMeshes || static_cast<size_t>(level) > lodMeshes->size()) return nullptr;
    const std::shared_ptr<Mesh>& m = (*lodMeshes)[static_cast<size_t>(level) - 1];
    return m ? &m : nullptr;
}

void MeshRenderer::SetLodGroup(LodGroup* group) {
    _lodGroup = Ref<LodGroup>(group);
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {};
    if (!posed()) return Placed(mesh->bounds(), transform().localToWorldMatrix());
    // posed() has checked that there is at least one part, so local[0] exists.
    const std::vector<Bounds>& local = mesh->partBounds();
    Bounds all = Placed(local[0], PartMatrix(0));
    for (size_t i = 1; i < local.size(); ++i) {
        const Bounds b = Placed(local[i], PartMatrix(i));
        all = Bounds{glm::min(all.min, b.min), glm::max(all.max, b.max)};
    }
    return all;
}

void MeshRenderer::OnEnable() {
    gameObject().scene().Service<RenderRegistry>().meshRenderers.Add(*this, _slot);
}

void MeshRenderer::OnDisable() {
    gameObject().scene().Service<RenderRegistry>().meshRenderers.Remove(_slot);
}

}  // namespace engine
