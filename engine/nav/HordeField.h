#pragma once
// Inside the engine's navigation: how far every cell of a square window of the walkable grid is from one
// goal along the ground, so that any number of agents chasing that goal find their way around buildings
// with a lookup instead of a path each. The distances spread outward from the goal in cost order (5 for a
// side step, 7 for a diagonal one, which never cuts a blocked corner); a new field is computed a slice per
// step while agents read the previous one, so no single frame pays for the whole window.
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/nav/NavGrid.h"

namespace engine::nav_detail {

class HordeField {
  public:
    /// Cells per side of the window, centred on the goal.
    static constexpr int kSize = 192;
    static constexpr uint16_t kUnreached = 0xFFFF;

    /// Starts a new field toward `goal` in the background buffer (dropping one still being computed).
    void Begin(const NavGrid& grid, Vec3 goal);
    bool Computing() const { return _computing; }
    /// Spreads the background field over at most `cellBudget` more cells; once it is complete it becomes
    /// the field agents read.
    void Continue(int cellBudget);
    /// Forgets both fields (the grid under them changed).
    void Clear();
    /// Takes the memory of both fields now (when the grid is baked, at load), so that the first chase of
    /// a run, while the horde pours in, allocates nothing. The fields keep it until they go.
    void Reserve();

    bool Ready() const { return _ready; }
    Vec3 goal() const { return _goal; }
    /// Metres from grid cell (x, z) to the goal along the ground; negative when the cell is outside the
    /// window or no way leads from it to the goal.
    float Distance(int x, int z) const;
    /// Moves (x, z) to its neighbour nearest the goal; false at the goal or where the field does not reach.
    bool Descend(const NavGrid& grid, int& x, int& z) const;

  private:
    struct Buffer {
        std::vector<uint16_t> cost;    // the window and its border, row by row
        int originX = 0, originZ = 0;  // grid cell of the border's corner
        Vec3 goal{0.0f};
        float metresPerCost = 0.0f;
    };
    uint16_t CostAt(const Buffer& b, int x, int z) const;

    Buffer _front, _back;
    std::vector<uint8_t> _open;  // the background window's walkable cells, border blocked
    bool _ready = false;
    bool _computing = false;
    Vec3 _goal{0.0f};
    // The spread in progress: cells waiting, by cost modulo the ring's size (larger than the biggest step).
    static constexpr int kRing = 8;
    std::vector<uint32_t> _buckets[kRing];
    uint32_t _current = 0;
    int _emptyRun = 0;
};

}  // namespace engine::nav_detail
