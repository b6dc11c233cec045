/*
 * Turns ground triangles into the tile cache's layers and supplies the callbacks for rebuilding
 * tiles from them. PrepareGeometry comes first: it rejects bad input, drops ground that is too
 * steep and fixes the tile counts. BakeTileLayers relies on those checks and only reads the
 * geometry, taking one tile column through rasterising, filtering, eroding, layer splitting and
 * packing. Both work out the border around a tile from the agent radius, and the two sums must
 * stay equal. Packing goes through the compressor passed in; CopyCompressor stores the bytes
 * unchanged, so its two directions mirror each other.
 */
#include "engine/nav/NavTileBaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

namespace engine::nav_detail {

namespace {

// Sizes of the region pass of each layer, in cells (small islands are dropped, small regions merged).
constexpr int kMinRegionArea = 8 * 8;
constexpr int kMergeRegionArea = 20 * 20;
// Cells of border around a tile beyond the erosion radius, so neighbouring tiles meet cleanly.
constexpr int kBorderPaddingCells = 3;
constexpr int kMaxTileSide = 255;  // layer sizes are stored in a byte

// Recast objects must go back through their own free functions, not `delete`; with these deleters
// every early return of the bake releases what it had allocated.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

}  // namespace

dtStatus CopyCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                  unsigned char* compressed, const int maxCompressedSize,
                                  int* compressedSize) {
    // maxCompressedSize returns the input size, so a buffer sized by it passes exactly. The check
    // comes before the copy, and a failure leaves the outputs untouched.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus CopyCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                    unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// When dtAlloc fails the capacity becomes 0 and alloc returns null from then on; the constructor
// itself reports nothing.
LinearAllocator::LinearAllocator(size_t capacity)
    : _buffer(static_cast<unsigned char*>(dtAlloc(static_cast<int>(capacity), DT_ALLOC_PERM))),
      _capacity(_buffer ? capacity : 0) {}

LinearAllocator::~LinearAllocator() {
    dtFree(_buffer);
}

void* LinearAllocator::alloc(const size_t size) {
    constexpr size_t kAlign = alignof(std::max_align_t);
    // Rounds up to the next multiple of the alignment, which the mask needs to be a power of two:
    // with 16, a top of 20 starts the block at 32. A request that does not fit leaves `_top` where
    // it was, so a smaller one may still succeed.
    const size_t start = (_top + kAlign - 1) & ~(kAlign - 1);
    if (!_buffer || start + size > _capacity) return nullptr;  // the tile cache reports out of memory
    _top = start + size;
    return _buffer + start;
}

void MeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                          unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
        // A query filter passes only polygons that share a flag with its include mask, so a
        // polygon left at 0 could not be walked.
        polyFlags[i] = kWalkableFlag;
    }
}

Result<BakeGeometry> PrepareGeometry(const NavBuildInput& input) {
    const NavBuildSettings& s = input.settings;
    // Must come first, since the border sum below divides by the cell size.
    if (s.cellSize <= 0.0f || s.cellHeight <= 0.0f) {
        return Fail(fmt::format("navigation bake: cell size {} and cell height {} must both be above 0",
                                s.cellSize, s.cellHeight));
    }
    if (s.agentRadius < 0.0f || s.agentHeight <= 0.0f || s.agentMaxClimb < 0.0f) {
        return Fail(
            fmt::format("navigation bake: agent radius {}, height {} and climb {} must not be negative "
                        "(height above 0)",
                        s.agentRadius, s.agentHeight, s.agentMaxClimb));
    }
    // The same sum as `cfg.borderSize` in BakeTileLayers. With the default radius 0.5 and cell
    // size 0.3 it is 2 + 3 = 5 cells, so a tile may have at most 255 - 10 = 245 cells a side.
    const int border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + kBorderPaddingCells;
    if (s.tileSizeCells < 8 || s.tileSizeCells + 2 * border > kMaxTileSide) {
        return Fail(
            fmt::format("navigation bake: tile size {} cells is out of range (8 to {} with this agent "
                        "radius and cell size)",
                        s.tileSizeCells, kMaxTileSide - 2 * border));
    }
    // Whole triples also keep the reads at `t + 1` and `t + 2` below inside the array.
    if (input.indices.empty() || input.indices.size() % 3 != 0) {
        return Fail(
            fmt::format("navigation bake: the ground needs whole triangles (three indices each), got {} "
                        "indices",
                        input.indices.size()));
    }
    BakeGeometry g;
    g.vertices.reserve(input.vertices.size() * 3);
    // Vertices that no triangle uses are checked too, because the bounds further down are taken
    // over all of them.
    for (const Vec3& v : input.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return Fail(
                fmt::format("navigation bake: vertex {} is not a finite point", &v - input.vertices.data()));
        }
        g.vertices.insert(g.vertices.end(), {v.x, v.y, v.z});
    }
    const int vertexCount = static_cast<int>(input.vertices.size());
    // A triangle's slope is compared through the upward share of its normal: at 45 degrees the
    // limit is about 0.707, so a 30 degree slope (0.866) stays and a 60 degree one (0.5) goes.
    const float walkableCos = std::cos(glm::radians(s.agentMaxSlopeDegrees));
    for (size_t t = 0; t < input.indices.size(); t += 3) {
        const int a = input.indices[t], b = input.indices[t + 1], c = input.indices[t + 2];
        // Has to run before the cross product, which indexes the vertices with these values.
        for (int i : {a, b, c}) {
            if (i < 0 || i >= vertexCount) {
                return Fail(
                    fmt::format("navigation bake: triangle {} uses vertex {} but there are {} vertices",
                                t / 3, i, vertexCount));
            }
        }
        const Vec3 n =
            glm::cross(input.vertices[b] - input.vertices[a], input.vertices[c] - input.vertices[a]);
        const float len = glm::length(n);
        // Walls and degenerate slivers carry nobody; either winding of the ground is fine.
        if (len <= 0.0f || std::abs(n.y) / len < walkableCos) continue;
        // Kept triangles all end up facing up. For a (0,0,0), b (1,0,0), c (0,0,1) the normal's y
        // is -1, so b and c swap places.
        if (n.y > 0.0f) {
            g.triangles.insert(g.triangles.end(), {a, b, c});
        } else {
            g.triangles.insert(g.triangles.end(), {a, c, b});
        }
        const Vec3& va = input.vertices[a];
        const Vec3& vb = input.vertices[b];
        const Vec3& vc = input.vertices[c];
        // Added in the same pass as the triangle, so triangle t has its bounds at `t * 4`;
        // BakeTileLayers depends on the two arrays staying in step.
        g.triBounds.insert(g.triBounds.end(), {std::min({va.x, vb.x, vc.x}), std::min({va.z, vb.z, vc.z}),
                                               std::max({va.x, vb.x, vc.x}), std::max({va.z, vb.z, vc.z})});
    }
    if (g.triangles.empty()) {
        return Fail(fmt::format("navigation bake: none of the {} ground triangles is flatter than {} degrees",
                                input.indices.size() / 3, s.agentMaxSlopeDegrees));
    }
    rcCalcBounds(g.vertices.data(), vertexCount, g.bmin, g.bmax);
    g.bmax[1] += s.agentHeight;
    // Partly covered tiles count as whole ones: 48 cells of 0.3 make 14.4 units, so ground 30
    // units wide takes 3 tiles.
    const float tileWorld = static_cast<float>(s.tileSizeCells) * s.cellSize;
    g.tilesX = std::max(1, static_cast<int>(std::ceil((g.bmax[0] - g.bmin[0]) / tileWorld)));
    g.tilesZ = std::max(1, static_cast<int>(std::ceil((g.bmax[2] - g.bmin[2]) / tileWorld)));
    return g;
}

Result<std::vector<TileLayerData>> BakeTileLayers(const BakeGeometry& g, const NavBuildSettings& s,
                                                  dtTileCacheCompressor& compressor, int tx, int tz) {
    // Logging and timers are off; a failure shows only in the returned message.
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // Height and radius round up and climb rounds down, so rounding to whole cells never grants an
    // agent more than its real size and step allow.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = kMinRegionArea;
    cfg.mergeRegionArea = kMergeRegionArea;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSizeCells;
    cfg.borderSize = cfg.walkableRadius + kBorderPaddingCells;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;

    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The vertical range stays that of the whole ground, giving every tile the same height origin;
    // only x and z are narrowed to the tile plus its border. With 14.4 unit tiles, a 1.5 unit
    // border and ground starting at 0, tile 1 spans 12.9 to 30.3.
    rcVcopy(cfg.bmin, g.bmin);
    rcVcopy(cfg.bmax, g.bmax);
    cfg.bmin[0] = g.bmin[0] + static_cast<float>(tx) * tileWorld - pad;
    cfg.bmin[2] = g.bmin[2] + static_cast<float>(tz) * tileWorld - pad;
    cfg.bmax[0] = g.bmin[0] + static_cast<float>(tx + 1) * tileWorld + pad;
    cfg.bmax[2] = g.bmin[2] + static_cast<float>(tz + 1) * tileWorld + pad;

    const auto where = [&](const char* step) {
        return Fail(
            fmt::format("navigation bake: {} failed for tile ({}, {}) (out of memory?)", step, tx, tz));
    };

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return where("the heightfield");
    }
    std::vector<int> tris;
    for (size_t t = 0; t < g.triangles.size() / 3; ++t) {
        const float* b = &g.triBounds[t * 4];
        // Skips triangles whose x/z rectangle misses the padded tile. One that merely touches the
        // edge is kept, and a triangle across several tiles is rasterised in each.
        if (b[2] < cfg.bmin[0] || b[0] > cfg.bmax[0] || b[3] < cfg.bmin[2] || b[1] > cfg.bmax[2]) continue;
        tris.insert(tris.end(), {g.triangles[t * 3], g.triangles[t * 3 + 1], g.triangles[t * 3 + 2]});
    }
    // A column without ground is a success with no layers, not an error.
    if (tris.empty()) return std::vector<TileLayerData>{};
    const int triCount = static_cast<int>(tris.size() / 3);
    // PrepareGeometry has already applied the slope limit, so every triangle left counts as
    // walkable.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), static_cast<int>(g.vertices.size() / 3), tris.data(),
                              areas.data(), triCount, *hf, cfg.walkableClimb)) {
        return where("rasterising the ground");
    }
    // These change the walkable marks of the spans, so they must run before the compact
    // heightfield is built, which takes over walkable spans only.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        return where("the compact heightfield");
    }
    // Nothing below reads the full heightfield, so its memory is released before the remaining
    // steps allocate theirs.
    hf.reset();
    // Pulls the walkable area in from its edges by the agent radius, so an agent's centre can use
    // all that remains. The border is wider than this radius, so the cut edge of the padded area
    // does not eat into the tile itself.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return where("eroding by the agent radius");

    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
    if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) {
        return where("splitting into layers");
    }

    std::vector<TileLayerData> out;
    // Layers beyond the limit are left out without an error.
    const int layers = std::min(lset->nlayers, kMaxLayersPerTile);
    for (int i = 0; i < layers; ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The tile cache calls its second grid axis y; here it is the world's z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // Fits a byte because PrepareGeometry limits the tile side, border included, to 255 cells.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        TileLayerData data;
        const dtStatus status = dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                      layer.cons, &data.data, &data.size);
        if (dtStatusFailed(status)) {
            // TileLayerData has no destructor, so the layers already packed must be freed by hand
            // here. On success they pass to the caller.
            for (TileLayerData& d : out) dtFree(d.data);
            return where("packing a layer");
        }
        out.push_back(data);
    }
    return out;
}

}  // namespace engine::nav_detail
