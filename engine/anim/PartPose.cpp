/*
 * Works out a figure's part hierarchy from path names once, in PartLayout, and lets many PartPose
 * objects share it while each stores just its own local placements. Matrices are derived from
 * those on request: PartMatrix climbs from one part to the top, and PartMatrices fills the whole
 * figure in a single pass along the layout's parent-first order.
 */
#include "engine/anim/PartPose.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <utility>

namespace engine {

namespace {
size_t Depth(std::string_view path) {
    return static_cast<size_t>(std::count(path.begin(), path.end(), '/'));
}

// Whether `parent` names a node above `path`: a whole-name prefix, so "Hip" is not above "Hips/Arm".
bool Above(std::string_view parent, std::string_view path) {
    return parent.size() < path.size() && path.substr(0, parent.size()) == parent &&
           path[parent.size()] == '/';
}
}  // namespace

// Compares every pair of parts, once per layout. The longest matching path wins, so "A/B/C" hangs
// from "A/B" when that is a part and otherwise from "A"; names in between need not be parts.
PartLayout::PartLayout(std::vector<Part> parts) : _parts(std::move(parts)) {
    _parents.assign(_parts.size(), -1);
    for (size_t i = 0; i < _parts.size(); ++i) {
        size_t best = 0;
        for (size_t j = 0; j < _parts.size(); ++j) {
            if (j == i || !Above(_parts[j].path, _parts[i].path)) continue;
            if (_parents[i] < 0 || _parts[j].path.size() > best) {
                _parents[i] = static_cast<int>(j);
                best = _parts[j].path.size();
            }
        }
    }
    // A parent's path is shorter by at least one name, so going by depth places it first.
    _order.resize(_parts.size());
    std::iota(_order.begin(), _order.end(), 0);
    // Depth counts slashes, so "Hips" (0) comes before "Hips/Arm" (1). Parts of equal depth keep
    // their index order.
    std::stable_sort(_order.begin(), _order.end(), [&](int a, int b) {
        return Depth(_parts[static_cast<size_t>(a)].path) < Depth(_parts[static_cast<size_t>(b)].path);
    });
}

int PartLayout::Find(std::string_view path) const {
    for (size_t i = 0; i < _parts.size(); ++i)
        if (_parts[i].path == path) return static_cast<int>(i);
    return -1;
}

PartPose::PartPose(std::shared_ptr<const PartLayout> layout) : _layout(std::move(layout)) {
    assert(_layout && "PartPose: a pose needs its layout");
    // Sized before Reset, which loops over the entries of _local.
    _local.resize(_layout->size());
    Reset();
}

void PartPose::Reset() {
    for (size_t i = 0; i < _local.size(); ++i) {
        const PartLayout::Part& rest = _layout->part(i);
        _local[i] = {rest.position, rest.rotation, rest.scale};
    }
}

Mat4 PartPose::LocalMatrix(size_t i) const {
    const Local& l = _local[i];
    return ComposePlacement(l.position, l.rotation, l.scale);
}

Mat4 PartPose::PartMatrix(size_t i) const {
    Mat4 m = LocalMatrix(i);
    // Each ancestor multiplies from the left: for "Hips/Arm" the result is Hips * Arm.
    for (int p = _layout->parent(i); p >= 0; p = _layout->parent(static_cast<size_t>(p)))
        m = LocalMatrix(static_cast<size_t>(p)) * m;
    return m;
}

void PartPose::PartMatrices(std::span<Mat4> out) const {
    assert(out.size() >= _local.size());
    for (int at : _layout->_order) {
        const size_t i = static_cast<size_t>(at);
        const int parent = _layout->_parents[i];
        // The parent's entry in `out` is already final here, so a part costs one multiplication at
        // most, however deep it sits.
        out[i] = parent < 0 ? LocalMatrix(i) : out[static_cast<size_t>(parent)] * LocalMatrix(i);
    }
}

}  // namespace engine
