#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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
    const bool wasBase = std::next(it) == materials.rend();
    materials.erase(std::next(it).base());
    if (wasBase) _ownsMaterial = false;
    return true;
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {};
    const Bounds local = mesh->bounds();
    const Mat4& m = transform().localToWorldMatrix();
    const Vec3 centre = Vec3(m * Vec4(local.center(), 1.0f));
    // Extents of a transformed box: sum of the absolute axis contributions.
    const glm::mat3 abs(glm::abs(Vec3(m[0])), glm::abs(Vec3(m[1])), glm::abs(Vec3(m[2])));
    const Vec3 extents = abs * local.extents();
    return Bounds{centre - extents, centre + extents};
}

void MeshRenderer::OnEnable() {
    gameObject().scene().Service<RenderRegistry>().meshRenderers.Add(*this, _slot);
}

void MeshRenderer::OnDisable() {
    gameObject().scene().Service<RenderRegistry>().meshRenderers.Remove(_slot);
}

}  // namespace engine
