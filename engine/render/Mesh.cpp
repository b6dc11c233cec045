/*
 * Builds triangle meshes, either as basic shapes or from other meshes. The shapes append vertices
 * and triangles through Builder, while Combine, WithoutTriangles and Jointed copy from existing
 * meshes. Each path ends in MarkChanged, which derives the bounds from the finished arrays, so
 * code that edits the arrays directly has to call it as well.
 */
#include "engine/render/Mesh.h"

#include <cassert>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends to the position, normal and uv arrays together, so one index serves all three. Colours
// are left untouched.
struct Builder {
    Mesh& mesh;
    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uv);
        return static_cast<uint32_t>(mesh.positions.size() - 1);
    }
    // (a, b, c) with cross(b - a, c - a) pointing out of the shape: the renderer culls by it.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
    // Corners go round the outline in order; the split runs along a-c, and both triangles keep the
    // same winding.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

}  // namespace

// Raises the version and recomputes the bounds, overall and per part. `parts` must hold one entry
// per position; a list of another length is discarded, and the mesh then counts as having no
// parts.
void Mesh::MarkChanged() {
    ++_version;
    if (positions.empty()) {
        _bounds = {};
        return;
    }
    Vec3 lo = positions.front(), hi = positions.front();
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    _bounds = Bounds{lo, hi};
    _partBounds.clear();
    if (parts.size() != positions.size()) {
        parts.clear();
        return;
    }
    std::vector<bool> seen;
    for (size_t i = 0; i < positions.size(); ++i) {
        const size_t part = parts[i];
        // Part numbers may arrive in any order, so the list grows to the highest one met. With
        // parts 0 and 2 in use, entry 1 stays a default Bounds.
        if (part >= _partBounds.size()) {
            _partBounds.resize(part + 1);
            seen.resize(part + 1, false);
        }
        Bounds& b = _partBounds[part];
        // The first vertex of a part starts its box; merging with the default value instead could
        // pull in a point the part does not have.
        b = seen[part] ? Bounds{glm::min(b.min, positions[i]), glm::max(b.max, positions[i])}
                       : Bounds{positions[i], positions[i]};
        seen[part] = true;
    }
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it.
    struct Face {
        Vec3 n, u, v;
    };
    // The axes are chosen so that cross(v, u) = n, which makes the quad order below wind outwards.
    // For +X, cross(Y, Z) = X. A changed row must keep this.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // For size (2, 4, 6), h is (1, 2, 3); the +X face has c = (1, 0, 0), u = (0, 0, 3), v =
        // (0, 2, 0), and its first corner is (1, -2, -3). Faces share no vertices, so each keeps
        // its flat normal.
        const Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        const uint32_t i0 = b.Vertex(c - u - v, f.n, {0, 1});
        const uint32_t i1 = b.Vertex(c + u - v, f.n, {1, 1});
        const uint32_t i2 = b.Vertex(c + u + v, f.n, {1, 0});
        const uint32_t i3 = b.Vertex(c - u + v, f.n, {0, 0});
        b.Quad(i0, i3, i2, i1);
    }
    mesh->MarkChanged();
    return mesh;
}

namespace {

// A ring of `segments` vertices at height y with radius r; normals from `normalOf`.
template <class N>
void Ring(Builder& b, int segments, float y, float r, float v, N normalOf) {
    // Runs to `segments` inclusive: the last vertex repeats the first one's place with u = 1
    // instead of 0, so the texture closes without running backwards. A ring therefore holds
    // segments + 1 vertices, which Band and Cap count on.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 dir(std::cos(a), 0.0f, std::sin(a));
        b.Vertex(Vec3(dir.x * r, y, dir.z * r), normalOf(dir), {static_cast<float>(i) / segments, v});
    }
}

// Joins ring `lower` (first vertex index) to the ring above it.
void Band(Builder& b, uint32_t lower, int segments) {
    // Works only if the upper ring was added straight after the lower one. With 8 segments and
    // lower = 0, upper is 9 and the first quad is 0, 9, 10, 1.
    const uint32_t upper = lower + static_cast<uint32_t>(segments + 1);
    for (int i = 0; i < segments; ++i) {
        const uint32_t k = static_cast<uint32_t>(i);
        b.Quad(lower + k, upper + k, upper + k + 1, lower + k + 1);
    }
}

// A fan around a centre vertex with a rim of its own, since the side's rim vertices carry outward
// normals and the cap needs vertical ones. Angles run from +X towards +Z, so the top takes k + 1
// before k to face up and the bottom the reverse.
void Cap(Builder& b, int segments, float y, float r, bool top) {
    const Vec3 n(0.0f, top ? 1.0f : -1.0f, 0.0f);
    const uint32_t centre = b.Vertex(Vec3(0.0f, y, 0.0f), n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(b.mesh.positions.size());
    Ring(b, segments, y, r, 0.0f, [&](Vec3) { return n; });
    for (int i = 0; i < segments; ++i) {
        const uint32_t k = first + static_cast<uint32_t>(i);
        if (top) {
            b.Triangle(centre, k + 1, k);
        } else {
            b.Triangle(centre, k, k + 1);
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    assert(segments >= 3 && "Mesh::Cylinder needs at least 3 segments");
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const float h = height * 0.5f;
    // The bottom ring goes in first, so it starts at vertex 0 and Band finds the top ring right
    // behind it.
    const uint32_t lower = 0;
    Ring(b, segments, -h, radius, 1.0f, [](Vec3 d) { return d; });
    Ring(b, segments, h, radius, 0.0f, [](Vec3 d) { return d; });
    Band(b, lower, segments);
    Cap(b, segments, h, radius, true);
    Cap(b, segments, -h, radius, false);
    mesh->MarkChanged();
    return mesh;
}

namespace {

// Rings of a sphere of `radius` from the south pole up, the equator optionally stretched apart by
// `stretch` (a capsule is a sphere split at the equator).
std::shared_ptr<Mesh> RoundShape(float radius, float stretch, int segments, int rings) {
    assert(segments >= 3 && rings >= 2 && "round meshes need at least 3 segments and 2 rings");
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    std::vector<uint32_t> ringStarts;
    auto addRing = [&](float lat, float yOffset) {
        ringStarts.push_back(static_cast<uint32_t>(mesh->positions.size()));
        const float y = std::sin(lat) * radius, r = std::cos(lat) * radius;
        const float v = 0.5f - lat / kPi;
        Ring(b, segments, y + yOffset, r, v,
             [&](Vec3 d) { return glm::normalize(d * std::cos(lat) + Vec3(0, std::sin(lat), 0)); });
    };
    // `half` is the equator only when `rings` is even: with 4 rings the latitudes are -90, -45, 0,
    // 45 and 90 degrees, and i = 2 is the equator.
    const int half = rings / 2;
    for (int i = 0; i <= rings; ++i) {
        const float lat = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(rings);
        const float offset = stretch * (i < half ? -0.5f : 0.5f);
        // A stretched shape gets the equator twice, first at the lower offset and then at the
        // upper one; the band between the two is the straight wall.
        if (stretch > 0.0f && i == half) {
            addRing(lat, -0.5f * stretch);
        }
        addRing(lat, offset);
    }
    // Rings were added from south to north without gaps, so each start index has its upper
    // neighbour directly after it. At the poles a ring shrinks to practically a point.
    for (size_t i = 0; i + 1 < ringStarts.size(); ++i) Band(b, ringStarts[i], segments);
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    return RoundShape(radius, 0.0f, segments, rings);
}

// `height` includes both round ends: radius 0.5 and height 2 leave a straight part of 1, and the
// top lies at 0.5 + 0.5 = 1. A height below the diameter gives a plain sphere. An odd segment
// count is rounded up for the rings, 7 to 8, so that one falls on the equator.
std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    const float straight = std::max(0.0f, height - 2.0f * radius);
    const int rings = segments % 2 == 0 ? segments : segments + 1;
    return RoundShape(radius, straight, segments, std::max(4, rings / 2 * 2));
}

// Lies in the XZ plane facing +Y; size.y is the extent along Z.
std::shared_ptr<Mesh> Mesh::Plane(Vec2 size) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const Vec3 n(0, 1, 0);
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    const uint32_t i0 = b.Vertex({-hx, 0, -hz}, n, {0, 1});
    const uint32_t i1 = b.Vertex({hx, 0, -hz}, n, {1, 1});
    const uint32_t i2 = b.Vertex({hx, 0, hz}, n, {1, 0});
    const uint32_t i3 = b.Vertex({-hx, 0, hz}, n, {0, 0});
    b.Quad(i0, i3, i2, i1);
    mesh->MarkChanged();
    return mesh;
}

// Bakes each part's transform and colour into one mesh. Attributes a source lacks are filled in
// (normal up, white, uv zero), so the arrays stay as long as `positions`. Source part numbers are
// not carried over.
std::shared_ptr<Mesh> Mesh::Combine(const std::vector<Part>& parts) {
    auto mesh = std::make_shared<Mesh>();
    for (const Part& part : parts) {
        assert(part.mesh && "Mesh::Combine: every part needs a mesh");
        const Mesh& src = *part.mesh;
        // Indices of a source count from its own first vertex; after a 24-vertex box, index 0 of
        // the next part becomes 24.
        const uint32_t base = static_cast<uint32_t>(mesh->positions.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale;
        // it needs an invertible transform.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // A mirroring transform turns the winding inside out; swap it back.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        for (size_t i = 0; i < src.positions.size(); ++i) {
            mesh->positions.push_back(Vec3(part.transform * Vec4(src.positions[i], 1.0f)));
            const Vec3 n = i < src.normals.size() ? src.normals[i] : Vec3(0, 1, 0);
            mesh->normals.push_back(glm::normalize(normalMatrix * n));
            const Vec4 c = i < src.colors.size() ? src.colors[i] : Vec4(1.0f);
            mesh->colors.push_back(c * part.color);
            mesh->uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vec2(0.0f));
        }
        for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            const uint32_t a = base + src.indices[i], b = base + src.indices[i + 1],
                           c = base + src.indices[i + 2];
            if (mirrored) {
                mesh->indices.insert(mesh->indices.end(), {a, c, b});
            } else {
                mesh->indices.insert(mesh->indices.end(), {a, b, c});
            }
        }
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::WithoutTriangles(
    const std::function<bool(const uint32_t* triangle)>& drop) const {
    auto out = std::make_shared<Mesh>();
    // Maps old vertex numbers to new ones, with UINT32_MAX for not copied yet. Dropping (0, 1, 2)
    // from triangles (0, 1, 2), (2, 1, 3) copies vertices 2, 1, 3 as 0, 1, 2; vertex 0 is left
    // out.
    std::vector<uint32_t> remap(positions.size(), UINT32_MAX);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t* tri = &indices[t];
        if (drop(tri)) continue;
        for (int k = 0; k < 3; ++k) {
            uint32_t& to = remap[tri[k]];
            if (to == UINT32_MAX) {
                to = static_cast<uint32_t>(out->positions.size());
                out->positions.push_back(positions[tri[k]]);
                out->normals.push_back(tri[k] < normals.size() ? normals[tri[k]] : Vec3(0, 1, 0));
                out->colors.push_back(tri[k] < colors.size() ? colors[tri[k]] : Vec4(1.0f));
                out->uvs.push_back(tri[k] < uvs.size() ? uvs[tri[k]] : Vec2(0.0f));
                if (!parts.empty()) out->parts.push_back(parts[tri[k]]);
            }
            out->indices.push_back(to);
        }
    }
    out->MarkChanged();
    return out;
}

// Joins the meshes untransformed, each staying in its own space, and records for each vertex which
// mesh it came from.
std::shared_ptr<Mesh> Mesh::Jointed(const std::vector<std::shared_ptr<const Mesh>>& parts) {
    assert(parts.size() <= 256 && "Mesh::Jointed: a part index is one byte");
    std::vector<Part> placed;
    for (const auto& part : parts) placed.push_back({part, Mat4(1.0f), Vec4(1.0f)});
    auto mesh = Combine(placed);
    mesh->parts.reserve(mesh->positions.size());
    // Combine copies sources in order, so runs of equal numbers line up with the vertices: meshes
    // of 24 and 38 vertices give 24 zeros, then 38 ones.
    for (size_t i = 0; i < parts.size(); ++i)
        mesh->parts.insert(mesh->parts.end(), parts[i]->positions.size(), static_cast<uint8_t>(i));
    // Combine's own call ran before the part numbers existed; this one computes the part bounds.
    mesh->MarkChanged();
    return mesh;
}

}  // namespace engine
