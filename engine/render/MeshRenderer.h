#pragma once
// Draws a shared Mesh with a list of materials: the first is the base, every further material draws
// the same mesh again over it (hit flashes, glows). Disabling the component hides it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class LodGroup;

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    /// For a jointed mesh (Mesh::Jointed): the node whose world placement poses each part, by part
    /// index. Drawn as one instance however many parts move; a part without a live node follows this
    /// renderer's own transform. Empty for a rigid mesh.
    std::vector<Ref<GameObject>> parts;
    /// Whether the mesh is drawn posed by `parts`.
    bool posed() const { return !parts.empty() && mesh && mesh->partCount() > 0; }
    /// World placement of part `i` of a posed mesh.
    const Mat4& PartMatrix(size_t i) const;

    /// The base material as shared with other renderers (nullptr when there is none).
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of the base material, made on first call; later edits touch only it.
    Material& material();
    /// Appends an overlay material drawn after the ones before it.
    void AddMaterial(std::shared_ptr<Material> material) { materials.push_back(std::move(material)); }
    /// Removes the last occurrence of `material`; false when it is not there.
    bool RemoveMaterial(const std::shared_ptr<Material>& material);

    /// World-space axis-aligned box around the mesh (empty at the origin without a mesh); around
    /// every part where they stand now for a posed mesh.
    Bounds bounds() const;

    /// The LodGroup deciding when this draws (empty for a plain renderer) and the levels it draws
    /// at, one bit per level; both are set by LodGroup::SetLevels.
    const Ref<LodGroup>& lodGroup() const { return _lodGroup; }
    uint32_t lodLevels() const { return _lodLevels; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderRegistry;  // lists what was enabled before the first frame drawn
    friend class LodGroup;

    Ref<LodGroup> _lodGroup;
    uint32_t _lodLevels = 0;
    int _slot = -1;
    bool _ownsMaterial = false;
};

}  // namespace engine
