#pragma once
// Geometry a widget produces in its own rect space (canvas units); the batcher maps it to the screen.
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/Color.h"

namespace engine::ui {

struct UiMeshVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    Color color;
};

class UiMesh {
  public:
    struct Part {
        std::uint32_t texture = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;
    };

    /// Texture for the triangles added from now on (0 = plain white).
    void SetTexture(std::uint32_t texture);
    /// Returns the index of the new vertex.
    std::uint32_t AddVertex(Vec2 position, Vec2 uv, Color color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// An axis-aligned quad; uv0 at `lo`, uv1 at `hi`.
    void AddQuad(Vec2 lo, Vec2 hi, Vec2 uv0, Vec2 uv1, Color color);
    void Clear();

    const std::vector<UiMeshVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    const std::vector<Part>& parts() const { return _parts; }
    /// Sum of the triangles' areas (for checks of fill geometry).
    float Area() const;

  private:
    std::vector<UiMeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Part> _parts;
    std::uint32_t _texture = 0;
};

}  // namespace engine::ui
