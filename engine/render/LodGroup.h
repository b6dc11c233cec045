#pragma once
// Level of detail for one drawn thing made of any number of MeshRenderers (on its object or its
// children): each level names the renderers that draw it, the renderer picks one level a frame by how
// tall the group stands on the screen, and below the last level the group is not drawn at all. A
// figure built of moving parts can so fall back to a single cheap mesh far away, and a group outside
// the view costs one sphere test for all its parts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {

class MeshRenderer;

class LodGroup : public Component {
  public:
    struct Level {
        /// Fraction of the screen's height the group must reach for this level (0..1); the levels
        /// go from the largest to the smallest.
        float screenHeight = 0.0f;
        std::vector<Ref<MeshRenderer>> renderers;
    };
    /// What the renderer reads from `drawnLevel()` for a group it has not placed this frame.
    static constexpr int kUnplaced = -2;
    static constexpr int kHidden = -1;

    /// Diameter of a sphere around `localCentre` holding every part, in this object's units (scaled
    /// with it): the size measured on the screen and the volume tested against the view.
    float size = 1.0f;
    Vec3 localCentre{0.0f};
    /// How far moving parts (a swinging arm, a fall) may reach past that sphere, as a factor on
    /// `size`: the view test takes the grown sphere, so nothing vanishes at the edge of the picture
    /// while part of it still shows, but the level is picked by `size` alone, how tall it stands.
    float reach = 1.0f;

    /// Replaces the levels; their renderers draw only at their level from now on, and renderers of
    /// the levels replaced draw as plain renderers again.
    void SetLevels(std::vector<Level> levels);
    const std::vector<Level>& levels() const { return _levels; }
    /// The level drawn at `screenHeight` (fraction of the screen), or kHidden below the last one.
    int LevelFor(float screenHeight) const;

    /// The level the renderer chose the last time it placed this group (kHidden when outside the
    /// view or too small, kUnplaced before it was placed or while disabled).
    int drawnLevel() const { return _drawnLevel; }
    /// Called by the renderer each frame it draws the group's scene.
    void SetDrawnLevel(int level) { _drawnLevel = level; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class RenderRegistry;  // lists what was enabled before the first frame drawn
    void Unlink();

    std::vector<Level> _levels;
    int _drawnLevel = kUnplaced;
    int _slot = -1;
};

}  // namespace engine
