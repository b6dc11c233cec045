#pragma once
// Triangle geometry in an object's local space, built in code. Meshes are shared between renderers
// through std::shared_ptr; the renderer keeps its GPU copy until the last owner lets go and uploads
// again whenever version() changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Mesh {
  public:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colors;  // multiplies the material colour; empty = white
    std::vector<Vec2> uvs;     // empty = (0, 0)
    std::vector<uint32_t> indices;
    /// For a jointed mesh: the part each vertex belongs to, in that part's own space (empty = one
    /// rigid mesh). A MeshRenderer's `parts` place them, so a figure of moving limbs is one instance.
    std::vector<uint8_t> parts;

    /// Call after editing the arrays: recomputes bounds and tells the renderer to upload again.
    void MarkChanged();
    uint64_t version() const { return _version; }
    const Bounds& bounds() const { return _bounds; }
    size_t vertexCount() const { return positions.size(); }
    /// Each part's box in its own space, by part index (empty for a rigid mesh).
    const std::vector<Bounds>& partBounds() const { return _partBounds; }
    /// How many parts a jointed mesh has (0 for a rigid one).
    size_t partCount() const { return _partBounds.size(); }

    // Builders. Every shape is centred on the origin (the plane lies in XZ facing +Y, drawn from
    // above only); normals are flat per face for boxes and cylinder caps, smooth around curved sides.
    // Triangles (a, b, c) have cross(b - a, c - a) along the outward normal; the renderer culls the
    // faces turned away, so hand-built meshes must follow the same rule.
    static std::shared_ptr<Mesh> Box(Vec3 size = Vec3(1.0f));
    /// Height includes both caps; the axis is +Y.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
    static std::shared_ptr<Mesh> Plane(Vec2 size = Vec2(10.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);

    /// One part of a composite: `mesh` placed by `transform` (local to the result) and tinted.
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        Mat4 transform{1.0f};
        Vec4 color{1.0f};
    };
    /// Bakes the parts into one mesh (vertex colours carry each part's tint), so a composite such as
    /// a vehicle draws as one instance.
    static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts);
    /// A copy without the triangles `drop` picks (it gets a triangle's three indices) and without the
    /// vertices only they used: faces that are never seen need not be sent.
    std::shared_ptr<Mesh> WithoutTriangles(const std::function<bool(const uint32_t* triangle)>& drop) const;
    /// Joins `parts` into one jointed mesh, each left in its own space as part `i` (at most 256). Posed,
    /// it is shaded one colour a triangle, as flat faces are.
    static std::shared_ptr<Mesh> Jointed(const std::vector<std::shared_ptr<const Mesh>>& parts);

  private:
    uint64_t _version = 0;
    Bounds _bounds;
    std::vector<Bounds> _partBounds;
};

}  // namespace engine
