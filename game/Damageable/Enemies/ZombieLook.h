#pragma once
// What a zombie looks like at each size on the screen. A packed horde is mostly far from the camera,
// so each kind has three meshes, built once and shared by every copy: the full silhouette near, four
// blocks further out, one block in the distance. One MeshRenderer on the zombie's "Graphics" node holds
// all three and a LodGroup beside it picks one per frame; whatever the near look grows into (a posed
// body when the limbs come), the far levels stay single meshes, so a crowd far away costs one instanced
// draw per level, and a tint given to the zombie's renderer shows at every size.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

struct EnemyKind;

class ZombieLooks {
  public:
    /// Screen-height fractions (of the sphere holding the figure, a little taller than the zombie)
    /// where the look steps down: below kFarBelow the four blocks, below kDistantBelow the one block.
    /// On a 1920-pixel-tall screen a walker is then under ~80 and ~35 pixels tall, where the parts
    /// dropped are a few pixels wide; every zombie near the car stays in full detail.
    static constexpr float kFarBelow = 0.05f;
    static constexpr float kDistantBelow = 0.022f;

    /// All kinds share `material` (white; the meshes carry their tints per vertex).
    explicit ZombieLooks(std::shared_ptr<engine::Material> material);

    /// Adds the renderer of every level and the LodGroup choosing between them to `graphics`. For a
    /// `moving` figure (limbs may take the near level's place) the sphere grows a little, as swinging
    /// arms and a fall reach past the standing figure.
    engine::MeshRenderer& Build(engine::GameObject& graphics, const EnemyKind& kind, bool moving = false);

    /// The kind's meshes, nearest first (built on first use).
    const std::array<std::shared_ptr<engine::Mesh>, 3>& MeshesOf(const EnemyKind& kind);

  private:
    struct Look {
        std::array<std::shared_ptr<engine::Mesh>, 3> meshes;
        std::shared_ptr<const engine::MeshRenderer::LodMeshes> coarser;  // the far two, shared by every copy
        engine::Vec3 centre{0.0f};                                       // of the sphere holding every level
        float size = 0.0f;                                               // its diameter
    };
    const Look& LookOf(const EnemyKind& kind);

    std::shared_ptr<engine::Material> _material;
    std::unordered_map<const EnemyKind*, Look> _looks;
};
