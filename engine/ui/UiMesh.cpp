/*
 * Collects indexed triangles and groups them into parts, runs of consecutive indices that share a
 * texture. Setting a texture only records it; the next triangle opens a part if one is needed, so
 * unused textures leave no empty parts.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace engine::ui {

void UiMesh::SetTexture(std::uint32_t texture) {
    _texture = texture;
}

std::uint32_t UiMesh::AddVertex(Vec2 position, Vec2 uv, Color color) {
    _vertices.push_back({position, uv, color});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Only the last part is compared, which keeps draw order: textures 5, 7, 5 make three parts.
    if (_parts.empty() || _parts.back().texture != _texture) {
        _parts.push_back({_texture, static_cast<std::uint32_t>(_indices.size()), 0});
    }
    _indices.insert(_indices.end(), {a, b, c});
    _parts.back().indexCount += 3;
}

void UiMesh::AddQuad(Vec2 lo, Vec2 hi, Vec2 uv0, Vec2 uv1, Color color) {
    const std::uint32_t a = AddVertex(lo, uv0, color);
    const std::uint32_t b = AddVertex({lo.x, hi.y}, {uv0.x, uv1.y}, color);
    const std::uint32_t c = AddVertex(hi, uv1, color);
    const std::uint32_t d = AddVertex({hi.x, lo.y}, {uv1.x, uv0.y}, color);
    // Both triangles share the a-c diagonal and wind the same way.
    AddTriangle(a, b, c);
    AddTriangle(c, d, a);
}

void UiMesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _parts.clear();
    _texture = 0;
}

float UiMesh::Area() const {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const Vec2 a = _vertices[_indices[i]].position;
        const Vec2 b = _vertices[_indices[i + 1]].position;
        const Vec2 c = _vertices[_indices[i + 2]].position;
        // Taking the absolute value makes winding irrelevant; overlapping triangles count twice.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace engine::ui
