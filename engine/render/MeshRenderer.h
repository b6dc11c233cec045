#pragma once
// Draws a shared Mesh with a list of materials: the first is the base, every further material draws
// the same mesh again over it (hit flashes, glows). Disabling the component hides it. Under a LodGroup
// one renderer draws every level of a look, a mesh per level, so a figure seen at any size keeps one
// renderer and one list of materials (a tint given to it shows at every level).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/PartPose.h"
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

    /// The mesh drawn (at the first level of its LodGroup, when it has one).
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    /// For a jointed `mesh` (Mesh::Jointed): the placement of each part relative to this renderer's
    /// node, by part index, as an Animator writes it (Animator::SetPartPose). Drawn as one instance
    /// however many parts move; a part the pose does not hold follows the node. Null for a rigid mesh.
    std::shared_ptr<const PartPose> pose;
    /// Whether `mesh` is drawn posed by `pose`.
    bool posed() const { return pose && mesh && mesh->partCount() > 0; }
    /// World placement of part `i` of a posed mesh.
    Mat4 PartMatrix(size_t i) const;

    /// The meshes of a LodGroup's levels after the first, finest first: level i draws
    /// `(*lodMeshes)[i - 1]`, nothing past the list or where it holds null. Shared by every copy of a
    /// look; level 0 draws `mesh`, which each copy changes on its own (a posed body for a still one).
    using LodMeshes = std::vector<std::shared_ptr<Mesh>>;
    std::shared_ptr<const LodMeshes> lodMeshes;
    /// The mesh drawn at `level` of its group (level 0: `mesh`); nullptr when that level draws nothing.
    const std::shared_ptr<Mesh>* MeshAt(int level) const;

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

    /// Puts this renderer under `group`, which picks the level it draws (`mesh` or one of
    /// `lodMeshes`); nullptr makes it a plain renderer again. A renderer whose group is gone or
    /// switched off draws its first level, culled on its own.
    void SetLodGroup(LodGroup* group);
    const Ref<LodGroup>& lodGroup() const { return _lodGroup; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderRegistry;  // lists what was enabled before the first frame drawn

    Ref<LodGroup> _lodGroup;
    int _slot = -1;
    bool _ownsMaterial = false;
};

}  // namespace engine
