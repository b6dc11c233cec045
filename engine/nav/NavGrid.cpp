/*
 * Keeps a flat grid of ground heights in step with a Detour navigation mesh. After the grid is
 * sized, each sync compares the mesh's tile slots with a record of what was last drawn and redraws
 * just the tile columns that differ, or everything when the record's size does not match the mesh.
 * Drawing projects the detail triangles of walkable polygons onto the cell centres and keeps the
 * highest surface. Walkability flags are then derived from the heights, so they must be refreshed
 * after heights change.
 */
#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include <DetourNavMesh.h>

#include "engine/nav/NavTileBaker.h"

namespace engine::nav_detail {

namespace {
// Tiles one column of the mesh can hold: the layers of stacked floors.
constexpr int kMaxColumnTiles = 8;
}  // namespace

void NavGrid::Reset(float minX, float minZ, float maxX, float maxZ, float cellSize) {
    _minX = minX;
    _minZ = minZ;
    _cell = cellSize;
    _inverseCell = 1.0f / cellSize;
    // Rounds up so a partly covered last cell still exists: 10.1 m at 0.5 m per cell gives 21
    // cells. An empty extent still gets one.
    _width = std::max(1, static_cast<int>(std::ceil((maxX - minX) * _inverseCell)));
    _depth = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) * _inverseCell)));
    _height.assign(static_cast<size_t>(_width) * static_cast<size_t>(_depth), kBlocked);
    _open.assign(_height.size(), 0);
    // With no record of tiles, the next Sync against a mesh with tile slots redraws the whole
    // grid.
    _seen.clear();
}

Vec3 NavGrid::CellCenter(int x, int z) const {
    const float y = Walkable(x, z) ? Height(x, z) : 0.0f;
    return Vec3(_minX + (static_cast<float>(x) + 0.5f) * _cell, y,
                _minZ + (static_cast<float>(z) + 0.5f) * _cell);
}

// Searches square rings outward and stops at the first ring with a hit, so the result is nearest
// by ring, not strictly by distance: a cell at (3, 3), squared distance 18, wins over one at (4,
// 0), squared distance 16. Within a ring the smallest squared distance wins, and a tie goes to the
// first in row order. On failure x and z stay untouched.
bool NavGrid::NearestWalkable(int& x, int& z, int maxRings) const {
    if (Walkable(x, z)) return true;
    for (int ring = 1; ring <= maxRings; ++ring) {
        int bestX = 0, bestZ = 0, best = -1;
        for (int dz = -ring; dz <= ring; ++dz) {
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != ring || !Walkable(x + dx, z + dz)) continue;
                const int d = dx * dx + dz * dz;
                if (best < 0 || d < best) {
                    best = d;
                    bestX = x + dx;
                    bestZ = z + dz;
                }
            }
        }
        if (best >= 0) {
            x = bestX;
            z = bestZ;
            return true;
        }
    }
    return false;
}

void NavGrid::RasterizeTriangle(const float* a, const float* b, const float* c) {
    const float minX = std::min({a[0], b[0], c[0]}), maxX = std::max({a[0], b[0], c[0]});
    const float minZ = std::min({a[2], b[2], c[2]}), maxZ = std::max({a[2], b[2], c[2]});
    // Cells whose centre lies within the triangle's bounds.
    const int x0 = std::max(0, static_cast<int>(std::ceil((minX - _minX) * _inverseCell - 0.5f)));
    // With 0.5 m cells and the grid starting at 0, a triangle from 0.3 to 1.3 covers cells 1 to 2,
    // whose centres are 0.75 and 1.25. One wholly outside the grid leaves an empty range.
    const int x1 = std::min(_width - 1, static_cast<int>(std::floor((maxX - _minX) * _inverseCell - 0.5f)));
    const int z0 = std::max(0, static_cast<int>(std::ceil((minZ - _minZ) * _inverseCell - 0.5f)));
    const int z1 = std::min(_depth - 1, static_cast<int>(std::floor((maxZ - _minZ) * _inverseCell - 0.5f)));
    const float area = (b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]);
    // Seen from above, a vertical or collapsed triangle has no area, and the division below would
    // blow up.
    if (std::abs(area) < 1e-9f) return;
    const float inverseArea = 1.0f / area;
    for (int z = z0; z <= z1; ++z) {
        const float pz = _minZ + (static_cast<float>(z) + 0.5f) * _cell;
        for (int x = x0; x <= x1; ++x) {
            const float px = _minX + (static_cast<float>(x) + 0.5f) * _cell;
            // Barycentric weights of the cell's centre; either winding.
            const float wb = ((px - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (pz - a[2])) * inverseArea;
            const float wc = ((b[0] - a[0]) * (pz - a[2]) - (px - a[0]) * (b[2] - a[2])) * inverseArea;
            const float wa = 1.0f - wb - wc;
            // The slight tolerance keeps rounding from dropping a centre that lies on the edge
            // shared by two triangles.
            constexpr float kEdge = -1e-5f;
            if (wa < kEdge || wb < kEdge || wc < kEdge) continue;
            const float y = wa * a[1] + wb * b[1] + wc * c[1];
            float& cell = _height[Index(x, z)];
            // Of stacked floors, the grid keeps the highest: the horde walks one level.
            cell = std::max(cell, y);
        }
    }
}

void NavGrid::RasterizeTile(const dtMeshTile& tile) {
    const dtMeshHeader* header = tile.header;
    if (!header) return;
    for (int p = 0; p < header->polyCount; ++p) {
        const dtPoly& poly = tile.polys[p];
        if (poly.getType() != DT_POLYTYPE_GROUND || !(poly.flags & kWalkableFlag)) continue;
        const dtPolyDetail& detail = tile.detailMeshes[p];
        // Detail indices below vertCount name the polygon's own corners, the rest its extra detail
        // vertices. With four corners, index 2 is a corner and index 5 is the detail vertex at
        // vertBase + 1.
        auto vertex = [&](unsigned char i) -> const float* {
            if (i < poly.vertCount) return &tile.verts[poly.verts[i] * 3];
            return &tile.detailVerts[(detail.vertBase + (i - poly.vertCount)) * 3];
        };
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = &tile.detailTris[(detail.triBase + t) * 4];
            RasterizeTriangle(vertex(tri[0]), vertex(tri[1]), vertex(tri[2]));
        }
    }
}

void NavGrid::RasterizeColumn(const dtNavMesh& mesh, int tileX, int tileZ) {
    // The column's cells are cleared first: ground a rebuilt tile no longer has (a cut obstacle) must go.
    const dtNavMeshParams* params = mesh.getParams();
    const float minX = params->orig[0] + static_cast<float>(tileX) * params->tileWidth;
    const float minZ = params->orig[2] + static_cast<float>(tileZ) * params->tileHeight;
    const int x0 = std::max(0, static_cast<int>(std::ceil((minX - _minX) * _inverseCell - 0.5f)));
    // The end is exclusive, so a centre exactly on a border belongs to one column. With 1 m cells
    // and 2.5 m tiles from 0, the first column ends at cell 1 and the next starts at cell 2,
    // centred on 2.5.
    const int x1 =
        std::min(_width - 1,
                 static_cast<int>(std::ceil((minX + params->tileWidth - _minX) * _inverseCell - 0.5f)) - 1);
    const int z0 = std::max(0, static_cast<int>(std::ceil((minZ - _minZ) * _inverseCell - 0.5f)));
    const int z1 =
        std::min(_depth - 1,
                 static_cast<int>(std::ceil((minZ + params->tileHeight - _minZ) * _inverseCell - 0.5f)) - 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) _height[Index(x, z)] = kBlocked;
    const dtMeshTile* tiles[kMaxColumnTiles];
    const int count = mesh.getTilesAt(tileX, tileZ, tiles, kMaxColumnTiles);
    // Every layer is drawn again, even if just one changed, because the clearing above wiped the
    // heights of them all.
    for (int i = 0; i < count; ++i) RasterizeTile(*tiles[i]);
    UpdateOpen(x0, z0, x1, z1);
}

void NavGrid::UpdateOpen(int x0, int z0, int x1, int z1) {
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) _open[Index(x, z)] = _height[Index(x, z)] != kBlocked ? 1 : 0;
}

void NavGrid::RasterizeAll(const dtNavMesh& mesh) {
    std::fill(_height.begin(), _height.end(), kBlocked);
    // Sizing the record to the mesh's slots lets later Syncs compare slot by slot.
    _seen.assign(static_cast<size_t>(mesh.getMaxTiles()), SeenTile{});
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        RasterizeTile(*tile);
        _seen[static_cast<size_t>(i)] = {tile->salt, tile->header, tile->header->x, tile->header->y};
    }
    UpdateOpen(0, 0, _width - 1, _depth - 1);
}

bool NavGrid::Sync(const dtNavMesh& mesh) {
    if (_seen.size() != static_cast<size_t>(mesh.getMaxTiles())) {
        RasterizeAll(mesh);
        return true;
    }
    std::set<std::pair<int, int>> columns;  // ordered, so the rasterisation order never varies
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        const void* header = tile ? tile->header : nullptr;
        SeenTile& seen = _seen[static_cast<size_t>(i)];
        // The salt matters as well as the pointer: Detour changes it when a tile is removed, so a
        // new tile whose data lands at the same address is still noticed. Two empty slots count as
        // equal.
        if (header == seen.header && (!header || tile->salt == seen.salt)) continue;
        // The slot's former column is redrawn too, since its old ground must go even when the slot
        // now holds a tile elsewhere.
        if (seen.header) columns.insert({seen.x, seen.z});
        if (header) {
            columns.insert({tile->header->x, tile->header->y});
            seen = {tile->salt, header, tile->header->x, tile->header->y};
        } else {
            seen = {};
        }
    }
    // Drawing waits until all slots are compared, so a column with several changed layers is
    // redrawn once.
    for (const auto& [x, z] : columns) RasterizeColumn(mesh, x, z);
    return !columns.empty();
}

}  // namespace engine::nav_detail
