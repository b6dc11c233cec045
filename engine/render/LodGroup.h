#pragma once
// Level of detail for one drawn thing: the renderers put under the group (MeshRenderer::SetLodGroup)
// each draw a mesh per level, the renderer picks one level a frame by how tall the group stands on the
// screen, and below the last level the group is not drawn at all. A figure built of moving parts can so
// fall back to a single cheap mesh far away, and a group outside the view costs one sphere test for all
// its parts. The levels are kept in place (a handful of numbers), so a crowd of groups holds no list
// per group.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {

class LodGroup : public Component {
  public:
    /// More levels than any look needs; the rest of a longer list is dropped, with a warning.
    static constexpr size_t kMaxLevels = 4;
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

    /// Replaces the levels: per level the fraction of the screen's height (0..1) the group must reach
    /// to draw it, from the largest to the smallest.
    void SetLevels(std::span<const float> screenHeights);
    void SetLevels(std::initializer_list<float> screenHeights) {
        SetLevels(std::span<const float>(screenHeights.begin(), screenHeights.size()));
    }
    std::span<const float> levels() const { return {_screenHeights.data(), _levelCount}; }
    /// The level drawn at `screenHeight` (fraction of the screen), or kHidden below the last one.
    int LevelFor(float screenHeight) const {
        for (size_t i = 0; i < _levelCount; ++i)
            if (screenHeight >= _screenHeights[i]) return static_cast<int>(i);
        return kHidden;
    }

    /// The level the renderer chose the last time it placed this group (kHidden when outside the
    /// view or too small, kUnplaced before it was placed or while disabled).
    int drawnLevel() const { return _drawnLevel; }
    /// Called by the renderer each frame it draws the group's scene.
    void SetDrawnLevel(int level) { _drawnLevel = level; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderRegistry;  // lists what was enabled before the first frame drawn

    std::array<float, kMaxLevels> _screenHeights{};
    uint8_t _levelCount = 0;
    int _drawnLevel = kUnplaced;
    int _slot = -1;
};

}  // namespace engine
