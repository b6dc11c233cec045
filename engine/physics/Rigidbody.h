#pragma once
// A minimal body: the scene's PhysicsWorld moves it by its velocity, gravity and forces each fixed step
// unless it is kinematic. It collides with nothing but the world's ground plane, if one is set.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class ForceMode : uint8_t {
    Force,          // mass-scaled, over the next fixed step
    Acceleration,   // over the next fixed step, mass ignored
    Impulse,        // mass-scaled, at once
    VelocityChange  // at once, mass ignored
};

class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    /// Linear damping per second (0: none).
    float drag = 0.0f;
    bool useGravity = true;
    /// A kinematic body is placed by its transform only: no velocity, gravity or forces.
    bool isKinematic = false;
    Vec3 velocity{0.0f};

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// True when the last fixed step left the body resting on the ground plane.
    bool isGrounded() const { return _grounded; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    Vec3 _pendingAcceleration{0.0f};
    bool _grounded = false;
    bool _registered = false;
};

}  // namespace engine
