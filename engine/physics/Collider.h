#pragma once
// Base of the collision shapes. A collider takes part in the scene's PhysicsWorld while it is active
// and enabled; it follows its object's world transform (position, rotation and scale) as of the last
// fixed step. Layer and tag are its GameObject's.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Shapes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    ~Collider() override;

    /// A trigger reports enter/exit with every collider it touches and stops nothing.
    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool value);
    /// Offset of the shape's centre in the object's local space.
    Vec3 center() const { return _center; }
    void SetCenter(Vec3 value);

    int layer() const { return gameObject().layer(); }
    const std::string& tag() const { return gameObject().tag(); }
    bool CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }
    GameObject& attachedObject() const { return gameObject(); }
    /// The Rigidbody on this object or the nearest parent, or nullptr.
    Rigidbody* attachedRigidbody() const;

    /// The shape in world space for the object's current transform.
    WorldShape worldShape() const;
    /// World-space box around worldShape().
    Bounds bounds() const { return worldShape().ComputeBounds(); }
    /// Order of creation among colliders; trigger callbacks are delivered in this order.
    uint64_t creationSequence() const { return _sequence; }

    /// Writes the world-space shape for an object placed by `localToWorld`.
    void BuildShape(const Mat4& localToWorld, WorldShape& out) const {
        PlaceShape(localShape(), localToWorld, out);
    }
    /// The shape in the object's own space.
    virtual LocalShape localShape() const = 0;

  protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Subclasses call this when a size changes so the world rebuilds the shape.
    void MarkShapeChanged();

  private:
    friend class PhysicsWorld;

    // The scene's world while this collider is known to it; the world outlives every object of the scene.
    PhysicsWorld* _world = nullptr;
    uint64_t _sequence;
    Vec3 _center{0.0f};
    // Last, so that the sizes of the shapes can sit in what would be padding.
    int32_t _proxy = -1;  // the world's slot for it while registered
    bool _isTrigger = false;
};

}  // namespace engine
