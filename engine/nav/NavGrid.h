#pragma once
// Inside the engine's navigation: the walkable surface as a grid of square cells, rasterised from the
// baked mesh's polygons (a cell is walkable when its centre lies on a walkable polygon). The horde moves
// on it: one cell lookup tells whether a step stays on the ground, where a mesh query would search.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"

class dtNavMesh;
struct dtMeshTile;

namespace engine::nav_detail {

class NavGrid {
  public:
    /// Covers [minX, maxX) x [minZ, maxZ) with cells of `cellSize`, all blocked.
    void Reset(float minX, float minZ, float maxX, float maxZ, float cellSize);
    /// Rasterises every tile of `mesh` and remembers them, so that Sync sees what changes later.
    void RasterizeAll(const dtNavMesh& mesh);
    /// Rasterises again the tile columns whose tiles were rebuilt (an obstacle cut in or taken out) since
    /// the last call. True when anything changed.
    bool Sync(const dtNavMesh& mesh);

    int width() const { return _width; }
    int depth() const { return _depth; }
    float cellSize() const { return _cell; }
    bool empty() const { return _width == 0; }

    int CellX(float x) const { return static_cast<int>(std::floor((x - _minX) * _inverseCell)); }
    int CellZ(float z) const { return static_cast<int>(std::floor((z - _minZ) * _inverseCell)); }
    bool Inside(int x, int z) const { return x >= 0 && z >= 0 && x < _width && z < _depth; }
    bool Walkable(int x, int z) const { return Inside(x, z) && _open[Index(x, z)] != 0; }
    bool WalkableAt(float x, float z) const { return Walkable(CellX(x), CellZ(z)); }
    /// The ground's height at a walkable cell.
    float Height(int x, int z) const { return _height[Index(x, z)]; }
    Vec3 CellCenter(int x, int z) const;
    /// The walkable cell nearest (x, z) within `maxRings` rings of cells around it, nearest centre first.
    bool NearestWalkable(int& x, int& z, int maxRings) const;

  private:
    static constexpr float kBlocked = -1e30f;
    size_t Index(int x, int z) const { return static_cast<size_t>(z) * static_cast<size_t>(_width) + x; }
    void RasterizeTile(const dtMeshTile& tile);
    void RasterizeTriangle(const float* a, const float* b, const float* c);
    void RasterizeColumn(const dtNavMesh& mesh, int tileX, int tileZ);
    void UpdateOpen(int x0, int z0, int x1, int z1);

    struct SeenTile {
        unsigned salt = 0;
        const void* header = nullptr;
        int x = 0, z = 0;
    };

    float _minX = 0.0f, _minZ = 0.0f, _cell = 1.0f, _inverseCell = 1.0f;
    int _width = 0, _depth = 0;
    std::vector<float> _height;   // kBlocked where nothing walkable covers the cell's centre
    std::vector<uint8_t> _open;   // 1 where walkable: the lookup every step makes, kept small for the cache
    std::vector<SeenTile> _seen;  // per tile slot of the mesh, as it was at the last rasterisation
};

}  // namespace engine::nav_detail
