#pragma once
// Inside the engine only (it needs the Recast/Detour headers): the voxel bake of one tile's layers for the
// tile cache, and the three callbacks the tile cache rebuilds tiles with.
#include <string>
#include <vector>

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include "engine/core/Result.h"
#include "engine/nav/NavTypes.h"

namespace engine::nav_detail {

/// Poly flag of every walkable polygon; the query filters include it.
inline constexpr unsigned short kWalkableFlag = 0x01;
/// Layers one tile column may hold (stacked floors, bridges).
inline constexpr int kMaxLayersPerTile = 4;

/// Layers are kept as they are: the ground of a level is small, and copying keeps rebuilds cheap.
class CopyCompressor final : public dtTileCacheCompressor {
  public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

/// Bump allocator reset before each tile rebuild: a rebuild makes many small short-lived blocks.
class LinearAllocator final : public dtTileCacheAlloc {
  public:
    explicit LinearAllocator(size_t capacity);
    ~LinearAllocator() override;
    LinearAllocator(const LinearAllocator&) = delete;
    LinearAllocator& operator=(const LinearAllocator&) = delete;
    void reset() override { _top = 0; }
    void* alloc(const size_t size) override;
    void free(void*) override {}

  private:
    unsigned char* _buffer;
    size_t _capacity;
    size_t _top = 0;
};

/// Every walkable polygon gets area 0 and the walkable flag.
class MeshProcess final : public dtTileCacheMeshProcess {
  public:
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

/// The ground and how to voxelise it, checked once and shared by every tile's bake.
struct BakeGeometry {
    std::vector<float> vertices;   // x, y, z per vertex
    std::vector<int> triangles;    // walkable triangles only
    std::vector<float> triBounds;  // min x, min z, max x, max z per walkable triangle
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    int tilesX = 0;
    int tilesZ = 0;
};

/// Checks the input and keeps its walkable triangles. The message names the first problem found.
Result<BakeGeometry> PrepareGeometry(const NavBuildInput& input);

/// One compressed layer of a tile column, owned by the caller until handed to the tile cache (dtFree).
struct TileLayerData {
    unsigned char* data = nullptr;
    int size = 0;
};

/// Voxelises the tile column (tx, tz) into its layers. An empty column gives no layers.
Result<std::vector<TileLayerData>> BakeTileLayers(const BakeGeometry& geometry,
                                                  const NavBuildSettings& settings,
                                                  dtTileCacheCompressor& compressor, int tx, int tz);

}  // namespace engine::nav_detail
