#include "engine/nav/HordeField.h"

#include <algorithm>

namespace engine::nav_detail {

namespace {
constexpr uint16_t kSideCost = 5;
constexpr uint16_t kDiagonalCost = 7;
// The goal cell is looked for this many rings around the goal when the goal itself is off the ground.
constexpr int kGoalSearchRings = 8;
// The window with a border of blocked cells around it, so that a step never needs a bounds check.
constexpr int kStride = HordeField::kSize + 2;
constexpr size_t kCells = static_cast<size_t>(kStride) * kStride;

struct Step {
    int dx, dz;
    uint16_t cost;
};
// Sides first, then diagonals: the order of a tie never changes between runs.
constexpr Step kSteps[] = {{1, 0, kSideCost},      {-1, 0, kSideCost},     {0, 1, kSideCost},
                           {0, -1, kSideCost},     {1, 1, kDiagonalCost},  {-1, 1, kDiagonalCost},
                           {1, -1, kDiagonalCost}, {-1, -1, kDiagonalCost}};
constexpr int Offset(const Step& s) {
    return s.dz * kStride + s.dx;
}
}  // namespace

void HordeField::Clear() {
    _ready = false;
    _computing = false;
    for (auto& bucket : _buckets) bucket.clear();
}

void HordeField::Reserve() {
    _front.cost.reserve(kCells);
    _back.cost.reserve(kCells);
    _open.reserve(kCells);
}

void HordeField::Begin(const NavGrid& grid, Vec3 goal) {
    for (auto& bucket : _buckets) bucket.clear();
    _computing = false;
    if (grid.empty()) return;
    int gx = grid.CellX(goal.x), gz = grid.CellZ(goal.z);
    if (!grid.NearestWalkable(gx, gz, kGoalSearchRings)) return;
    // Padded cell (1, 1) is the window's corner, grid cell (originX, originZ).
    _back.originX = gx - kSize / 2 - 1;
    _back.originZ = gz - kSize / 2 - 1;
    _back.goal = goal;
    _back.metresPerCost = grid.cellSize() / static_cast<float>(kSideCost);
    _back.cost.assign(kCells, kUnreached);
    _open.assign(kCells, 0);
    for (int z = 1; z <= kSize; ++z) {
        for (int x = 1; x <= kSize; ++x)
            _open[static_cast<size_t>(z) * kStride + x] = grid.Walkable(x + _back.originX, z + _back.originZ);
    }
    const uint32_t start = static_cast<uint32_t>((gz - _back.originZ) * kStride + (gx - _back.originX));
    _back.cost[start] = 0;
    _buckets[0].push_back(start);
    _current = 0;
    _emptyRun = 0;
    _computing = true;
}

void HordeField::Continue(int cellBudget) {
    if (!_computing) return;
    uint16_t* cost = _back.cost.data();
    const uint8_t* open = _open.data();
    while (cellBudget > 0) {
        std::vector<uint32_t>& bucket = _buckets[_current % kRing];
        if (bucket.empty()) {
            if (++_emptyRun >= kRing) {
                // Every bucket is empty: the spread is complete.
                std::swap(_front, _back);
                _goal = _front.goal;
                _ready = true;
                _computing = false;
                return;
            }
            ++_current;
            continue;
        }
        _emptyRun = 0;
        const uint32_t cell = bucket.back();
        bucket.pop_back();
        const uint16_t here = cost[cell];
        if (here != _current) continue;  // reached more cheaply since it was queued
        --cellBudget;
        for (const Step& s : kSteps) {
            const uint32_t next = static_cast<uint32_t>(static_cast<int>(cell) + Offset(s));
            if (!open[next]) continue;
            // A diagonal step needs both cells beside it open, so the way never cuts a building's corner.
            if (s.dx != 0 && s.dz != 0 &&
                (!open[static_cast<int>(cell) + s.dx] || !open[static_cast<int>(cell) + s.dz * kStride]))
                continue;
            const uint32_t reached = static_cast<uint32_t>(here) + s.cost;
            if (reached >= kUnreached || reached >= cost[next]) continue;
            cost[next] = static_cast<uint16_t>(reached);
            _buckets[reached % kRing].push_back(next);
        }
    }
}

uint16_t HordeField::CostAt(const Buffer& b, int x, int z) const {
    const int lx = x - b.originX, lz = z - b.originZ;
    if (lx < 1 || lz < 1 || lx > kSize || lz > kSize) return kUnreached;
    return b.cost[static_cast<size_t>(lz) * kStride + static_cast<size_t>(lx)];
}

float HordeField::Distance(int x, int z) const {
    if (!_ready) return -1.0f;
    const uint16_t c = CostAt(_front, x, z);
    return c == kUnreached ? -1.0f : static_cast<float>(c) * _front.metresPerCost;
}

bool HordeField::Descend(const NavGrid& grid, int& x, int& z) const {
    if (!_ready) return false;
    const uint16_t here = CostAt(_front, x, z);
    if (here == kUnreached || here == 0) return false;
    uint16_t best = here;
    int bx = x, bz = z;
    for (const Step& s : kSteps) {
        const uint16_t c = CostAt(_front, x + s.dx, z + s.dz);
        if (s.dx != 0 && s.dz != 0 && (!grid.Walkable(x + s.dx, z) || !grid.Walkable(x, z + s.dz))) continue;
        // Only a step the spread itself could take: the cost falls by exactly that step's price.
        if (c < best && static_cast<uint32_t>(c) + s.cost == here) {
            best = c;
            bx = x + s.dx;
            bz = z + s.dz;
        }
    }
    if (best == here) return false;
    x = bx;
    z = bz;
    return true;
}

}  // namespace engine::nav_detail
