#include "engine/nav/Horde.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <climits>

namespace engine::nav_detail {

namespace {
// Cells of the next field spread per step: the whole window takes a handful of steps.
constexpr int kFieldCellsPerStep = 6144;
// A field starts over once its goal moved this far (or at once when there is none yet). Bodies near the
// goal head straight for it, so a field a few metres behind only steers those still round a corner.
constexpr float kFieldRefreshDistance = 4.0f;
// An agent turns to the field when the way along the ground is this much longer than the straight line:
// something stands between it and the goal.
constexpr float kDetourRatio = 1.05f;
constexpr float kDetourSlack = 1.0f;
// Cells ahead along the field the agent aims at, which smooths the field's eight directions.
constexpr int kLookAheadCells = 4;
// Steps between two field lookups of one body.
constexpr uint32_t kFieldRefreshSteps = 4;
// Smallest side of the separation hash's cells. A cell is at least as wide as the largest body, so that
// the touching neighbours of any body lie in the 3 x 3 cells around its own.
constexpr float kMinHashCell = 1.0f;
// Below this speed an agent keeps its facing.
constexpr float kMinTurnSpeed = 0.05f;
// An agent slows down within this many radii of its destination.
constexpr float kSlowDownRadii = 2.0f;

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float WrapAngle(float a) {
    constexpr float kPi = 3.14159265358979f;
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}
}  // namespace

void Horde::Remove(size_t index) {
    bodies[index] = bodies.back();
    bodies.pop_back();
}

void Horde::Step(const NavGrid& grid, float deltaTime, const Vec3* goal) {
    if (goal && !grid.empty() && !bodies.empty()) {
        const bool stale = !field.Ready() || glm::distance(Vec2(field.goal().x, field.goal().z),
                                                           Vec2(goal->x, goal->z)) > kFieldRefreshDistance;
        if (!field.Computing() && stale) field.Begin(grid, *goal);
        field.Continue(kFieldCellsPerStep);
    }
    if (bodies.empty() || deltaTime <= 0.0f) return;
    Steer(grid, deltaTime, goal != nullptr);
    Separate(goal);
    Move(grid, deltaTime);
}

void Horde::Steer(const NavGrid& grid, float deltaTime, bool useField) {
    const bool fieldReady = useField && field.Ready();
    const Vec3 goal = field.goal();
    ++_stepCount;
    for (size_t i = 0; i < bodies.size(); ++i) {
        HordeBody& b = bodies[i];
        Vec2 desired(0.0f);
        if (b.moving) {
            const Vec2 to(b.destination.x - b.position.x, b.destination.z - b.position.z);
            const float distance = Length(to);
            // Each body asks the field again on its own step of a short cycle: the way round a building
            // does not change from one frame to the next, and the cycle spreads the lookups evenly.
            if ((static_cast<uint32_t>(i) + _stepCount) % kFieldRefreshSteps == 0 || !fieldReady) {
                b.followsField = false;
                if (fieldReady) {
                    const Vec2 toGoal(goal.x - b.position.x, goal.z - b.position.z);
                    const float fromDestination =
                        Length(Vec2(b.destination.x - goal.x, b.destination.z - goal.z));
                    int x = grid.CellX(b.position.x), z = grid.CellZ(b.position.z);
                    const float along = fromDestination <= kFieldReach ? field.Distance(x, z) : -1.0f;
                    if (along >= 0.0f && along > Length(toGoal) * kDetourRatio + kDetourSlack) {
                        for (int k = 0; k < kLookAheadCells && field.Descend(grid, x, z); ++k) {
                        }
                        const Vec3 aim = grid.CellCenter(x, z);
                        b.aim = Vec2(aim.x, aim.z);
                        b.followsField = true;
                    }
                }
            }
            Vec2 direction = distance > 1e-4f ? to / distance : Vec2(0.0f);
            if (b.followsField) {
                const Vec2 toAim(b.aim.x - b.position.x, b.aim.y - b.position.z);
                if (const float l = Length(toAim); l > 1e-4f) direction = toAim / l;
            }
            const float slow = std::min(1.0f, distance / (kSlowDownRadii * b.radius));
            desired = direction * (b.speed * slow);
        } else {
            b.followsField = false;
        }
        b.desired = desired;
        Vec2 change = desired - b.velocity;
        const float most = b.acceleration * deltaTime;
        if (const float l = Length(change); l > most) change *= most / l;
        b.velocity += change;
    }
}

void Horde::Separate(const Vec3* goal) {
    const size_t n = bodies.size();
    _push.assign(n, Vec2(0.0f));
    float maxRadius = 0.0f;
    for (size_t i = 0; i < n; ++i)
        if (bodies[i].onGrid) maxRadius = std::max(maxRadius, bodies[i].radius);
    const float inverseCell = 1.0f / std::max(kMinHashCell, 2.0f * maxRadius);
    // Bodies off the grid are pushed by no one and push no one: they stay out of the layout.
    _sorted.clear();
    int32_t minX = INT32_MAX, maxX = INT32_MIN, minZ = INT32_MAX, maxZ = INT32_MIN;
    for (size_t i = 0; i < n; ++i) {
        const HordeBody& b = bodies[i];
        if (!b.onGrid) continue;
        const auto cx = static_cast<int32_t>(std::floor(b.position.x * inverseCell));
        const auto cz = static_cast<int32_t>(std::floor(b.position.z * inverseCell));
        minX = std::min(minX, cx), maxX = std::max(maxX, cx);
        minZ = std::min(minZ, cz), maxZ = std::max(maxZ, cz);
        _sorted.push_back({b.position.x, b.position.z, b.radius, cx, cz, static_cast<uint32_t>(i)});
    }
    const size_t placed = _sorted.size();
    if (placed == 0) return;
    // Two stable counting sorts, by column and then by row, lay the bodies out row by row, each row by
    // column, each cell by body: the 3 x 3 cells around a body are then three runs of the layout, and a
    // body's neighbours are met in one fixed order (row, column, body), whatever the step before did.
    auto countingSort = [](const std::vector<Sorted>& from, std::vector<Sorted>& to,
                           std::vector<uint32_t>& start, int32_t lowest, int32_t highest, auto key) {
        start.assign(static_cast<size_t>(highest - lowest) + 2, 0);
        for (const Sorted& s : from) ++start[static_cast<size_t>(key(s) - lowest) + 1];
        for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
        to.resize(from.size());
        std::vector<uint32_t>& fill = start;  // advanced while filling, then rebuilt below
        for (const Sorted& s : from) to[fill[static_cast<size_t>(key(s) - lowest)]++] = s;
        // Each slot now holds its bucket's end; shifting by one gives the starts back.
        for (size_t k = start.size() - 1; k > 0; --k) start[k] = start[k - 1];
        start[0] = 0;
    };
    countingSort(_sorted, _scratch, _rowStart, minX, maxX, [](const Sorted& s) { return s.cellX; });
    countingSort(_scratch, _sorted, _rowStart, minZ, maxZ, [](const Sorted& s) { return s.cellZ; });
    const std::vector<Sorted>& laid = _sorted;
    _touching.resize(placed);  // a run is never longer than the whole layout
    const auto rows = static_cast<int32_t>(_rowStart.size() - 1);

    for (int32_t row = 0; row < rows; ++row) {
        // Per neighbouring row, the run of bodies within one column of the current one. The current body
        // only moves right along its row, so both ends of each run only move right too.
        uint32_t first[3], last[3], end[3];
        for (int k = 0; k < 3; ++k) {
            const int32_t r = row + k - 1;
            const bool inside = r >= 0 && r < rows;
            first[k] = last[k] = inside ? _rowStart[static_cast<size_t>(r)] : 0;
            end[k] = inside ? _rowStart[static_cast<size_t>(r) + 1] : 0;
        }
        for (uint32_t s = _rowStart[static_cast<size_t>(row)]; s < _rowStart[static_cast<size_t>(row) + 1];
             ++s) {
            const Sorted& a = laid[s];
            Vec2 push(0.0f);
            for (int k = 0; k < 3; ++k) {
                while (first[k] < end[k] && laid[first[k]].cellX < a.cellX - 1) ++first[k];
                last[k] = std::max(last[k], first[k]);
                while (last[k] < end[k] && laid[last[k]].cellX <= a.cellX + 1) ++last[k];
                // Most of the run does not touch: the touching ones are picked out first without a branch
                // each (which the processor would guess wrong every few bodies), then pushed in order.
                uint32_t touching = 0;
                for (uint32_t j = first[k]; j < last[k]; ++j) {
                    const Sorted& o = laid[j];
                    const float reachBoth = a.radius + o.radius;
                    const Vec2 d(a.x - o.x, a.z - o.z);
                    const float d2 = d.x * d.x + d.y * d.y;
                    _touching[touching] = j;
                    touching += static_cast<uint32_t>(!(d2 >= reachBoth * reachBoth) & (o.body != a.body));
                }
                for (uint32_t t = 0; t < touching; ++t) {
                    const Sorted& o = laid[_touching[t]];
                    const float reachBoth = a.radius + o.radius;
                    const Vec2 d(a.x - o.x, a.z - o.z);
                    const float d2 = d.x * d.x + d.y * d.y;
                    const float dist = std::sqrt(d2);
                    // Two on the same spot part along a fixed axis, each its own way.
                    const Vec2 away = dist > 1e-4f ? d / dist : Vec2(a.body < o.body ? 1.0f : -1.0f, 0.0f);
                    // Each of the pair takes half the overlap.
                    push += away * ((reachBoth - dist) * 0.5f);
                }
            }
            if (goal && goalRadius > 0.0f) {
                // The goal does not give way: a body inside its reach is put back on its edge at once.
                const float reachGoal = goalRadius + a.radius;
                const Vec2 d(a.x - goal->x, a.z - goal->z);
                const float d2 = d.x * d.x + d.y * d.y;
                if (d2 < reachGoal * reachGoal) {
                    const float dist = std::sqrt(d2);
                    const Vec2 away = dist > 1e-4f ? d / dist : Vec2(a.body % 2 == 0 ? 1.0f : -1.0f, 0.0f);
                    push += away * (reachGoal - dist);
                }
            }
            _push[a.body] = push;
        }
    }
}

void Horde::Move(const NavGrid& grid, float deltaTime) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        HordeBody& b = bodies[i];
        b.turned = false;
        if (!b.onGrid) continue;
        // Pressed by its neighbours, a body stops walking into them: pressure does not pile up through a
        // packed crowd, so the ones in front are not squeezed into each other.
        const Vec2 push = _push[i];
        if (const float l = Length(push); l > 1e-6f) {
            const Vec2 normal = push / l;
            const float into = glm::dot(b.velocity, normal);
            if (into < 0.0f) b.velocity -= normal * into;
        }
        const Vec2 step = b.velocity * deltaTime + push;
        float x = b.position.x + step.x, z = b.position.z + step.y;
        if (!grid.WalkableAt(x, z)) {
            // Slide along the edge: keep whichever part of the step stays on the ground.
            if (grid.WalkableAt(x, b.position.z)) {
                z = b.position.z;
                b.velocity.y = 0.0f;
            } else if (grid.WalkableAt(b.position.x, z)) {
                x = b.position.x;
                b.velocity.x = 0.0f;
            } else {
                x = b.position.x;
                z = b.position.z;
                b.velocity = Vec2(0.0f);
            }
        }
        const int cx = grid.CellX(x), cz = grid.CellZ(z);
        const bool sameCell = cx == grid.CellX(b.position.x) && cz == grid.CellZ(b.position.z);
        b.position = Vec3(x, !sameCell && grid.Walkable(cx, cz) ? grid.Height(cx, cz) : b.position.y, z);
        if (Length(b.velocity) > kMinTurnSpeed) {
            const float wanted = std::atan2(b.velocity.x, b.velocity.y);
            const float turn = WrapAngle(wanted - b.yaw);
            const float most = glm::radians(b.angularSpeed) * deltaTime;
            b.yaw = WrapAngle(b.yaw + std::clamp(turn, -most, most));
            b.turned = turn != 0.0f;
        }
    }
}

}  // namespace engine::nav_detail
