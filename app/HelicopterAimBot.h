#pragma once
// The bot's finger on the hand-aimed gun: where the player aims by hand it holds the screen and drags
// the aim point toward the densest group of zombies on screen, like a trackpad — lifting and putting the
// finger down again at the middle when it nears an edge, and letting go whenever the game is frozen (a
// card menu) or the run is over. It feeds the same scripted input a test would, so the gun, the reticle
// and the reloads all see a real finger.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"

struct TouchInput;

namespace engine {
class Camera;
}  // namespace engine

namespace hordeway {

class HelicopterAimBot : public engine::FrameHooks {
  public:
    /// Screen pixels the aim point moves at most per frame, on a 1920-pixel-high screen.
    static constexpr float kAimSpeed = 45.0f;
    /// Zombies closer than this (world units) count as one group.
    static constexpr float kGroupRadius = 4.0f;

    explicit HelicopterAimBot(TouchInput& touchInput) : _touchInput(touchInput) {}

    void EndFrame() override;

    /// Camera::WorldToScreenPoint with the camera's matrices worked out once, for a frame's many points:
    /// the same arithmetic in the same order, so the same screen points to the last bit.
    struct ScreenProjection {
        explicit ScreenProjection(const engine::Camera& camera);
        engine::Vec3 operator()(engine::Vec3 world) const;

        engine::Mat4 view, projection;
        float width, height;
    };

    struct Candidate {
        engine::Vec3 world;
        engine::Vec2 screen;
    };
    /// Index of the candidate with the most others (itself included) within kGroupRadius; the first
    /// such in `seen`'s order on a tie. `counts` and `order` are scratch space. `seen` is not empty.
    static size_t DensestCandidate(const std::vector<Candidate>& seen, std::vector<int>& counts,
                                   std::vector<uint32_t>& order);

  private:
    /// The screen point to aim at this frame; false when there is nothing worth shooting.
    bool PickTarget(engine::Vec2& target);
    void Release();

    TouchInput& _touchInput;
    bool _holding = false;
    engine::Vec2 _finger{0.0f};
    // Kept between frames: the bot looks every frame, and a frame should not allocate.
    std::vector<Candidate> _seen;
    std::vector<int> _neighbours;
    std::vector<uint32_t> _order;
};

}  // namespace hordeway
