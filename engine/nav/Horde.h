#pragma once
// Inside the engine's navigation: the agents that chase as a horde. Thousands of them share one distance
// field toward the horde's goal instead of a path each; they head straight for their own destination
// while nothing stands between, follow the field around what does, keep apart from each other through a
// grid of cells, and slide along the edges of the walkable grid. One pass over plain arrays moves them all,
// in a fixed order, so a seeded run moves them the same way every time.
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/nav/HordeField.h"
#include "engine/nav/NavGrid.h"

namespace engine::nav_detail {

/// What the horde knows of one agent.
struct HordeBody {
    Vec3 position{0.0f};  // on the walkable grid
    Vec2 velocity{0.0f};  // horizontal
    Vec2 desired{0.0f};   // what steering asked for this step
    Vec3 destination{0.0f};
    float radius = 0.5f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float yaw = 0.0f;             // radians about +Y, 0 facing +Z
    bool onGrid = false;          // false while off the walkable grid: it waits to be placed again
    bool moving = false;          // has a destination and is not stopped
    bool turned = false;          // the last step changed its yaw
    bool followsField = false;    // heads for `aim` along the field rather than for its destination
    Vec2 aim{0.0f};               // the field's point it heads for, refreshed every few steps
};

class Horde {
  public:
    /// The field is followed only by agents whose destination lies this close to its goal.
    static constexpr float kFieldReach = 12.0f;

    std::vector<HordeBody> bodies;
    HordeField field;
    /// Bodies keep this far (plus their own radius) from the goal: what they chase has a body of its own.
    float goalRadius = 0.0f;

    /// Moves every body by `deltaTime`. With a goal, the field toward it is kept up to date (a slice of
    /// the next one per step).
    /// Bodies off the grid are left where they are and pushed by no one.
    void Step(const NavGrid& grid, float deltaTime, const Vec3* goal);
    /// Removes body `index` by moving the last one into its place.
    void Remove(size_t index);

  private:
    void Steer(const NavGrid& grid, float deltaTime, bool useField);
    void Separate(const Vec3* goal);
    void Move(const NavGrid& grid, float deltaTime);

    // The bodies laid out by cell, rebuilt each step: row starts, then the bodies row by row with what
    // separation reads of them side by side, so that a neighbour query walks contiguous memory.
    struct Sorted {
        float x, z, radius;
        int32_t cellX, cellZ;
        uint32_t body;
    };
    std::vector<uint32_t> _rowStart;
    std::vector<Sorted> _sorted, _scratch;
    std::vector<Vec2> _push;
    std::vector<uint32_t> _touching;  // places in the layout of the neighbours that touch the current body
    uint32_t _stepCount = 0;
};

}  // namespace engine::nav_detail
