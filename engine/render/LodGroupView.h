#pragma once
// What one camera sees of level-of-detail groups: the level each shows, by the same sphere test and
// screen size the renderer draws with. Game code asks it within the frame (a figure shown as a still
// block needs no limb pose), so runs that never draw still do only what a drawn frame would need.
#include "engine/core/MathTypes.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class LodGroup;

class LodGroupView {
  public:
    explicit LodGroupView(const Camera& camera);
    /// The level `group` shows (LodGroup::kHidden when outside the view or smaller than its last level).
    /// `grow` > 1 asks about the group as if that much larger: a caller acting ahead of the renderer
    /// (posing limbs before they are drawn) then starts before the drawn level changes.
    int LevelOf(const LodGroup& group, float grow = 1.0f) const;
    /// The same for `group` placed at `world` (its node's world matrix, when the caller has it at hand).
    int LevelAt(const LodGroup& group, const Mat4& world, float grow = 1.0f) const;

  private:
    Frustum _frustum;
    Vec3 _position{0.0f};
    Vec3 _forward{0.0f, 0.0f, 1.0f};
    float _heightAtUnitDepth = 1.0f;  // screen-height fraction of one unit at one unit's depth
};

}  // namespace engine
