#pragma once
// Placement of a GameObject in its parent's space. Part of every GameObject (not a separate component).
// World values are derived from the parent chain and cached until something above changes.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class GameObject;
class Transform;

/// A node's children, in order. Most nodes of a horde have none: a pointer and two counts (16 bytes)
/// rather than a vector's 24, in every game object.
class ChildList {
  public:
    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList() { delete[] _items; }

    Transform* const* begin() const { return _items; }
    Transform* const* end() const { return _items + _size; }
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    Transform* operator[](size_t i) const { return _items[i]; }
    Transform* front() const { return _items[0]; }
    Transform* back() const { return _items[_size - 1]; }

    void Insert(size_t at, Transform* child);
    void PushBack(Transform* child) { Insert(_size, child); }
    /// Takes `child` out (nothing when it is not there).
    void Remove(Transform* child);
    void Clear() { _size = 0; }

  private:
    Transform** _items = nullptr;
    uint32_t _size = 0;
    uint32_t _capacity = 0;
};

class Transform {
  public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Every transform is the one member of its GameObject at this place (GameObject.cpp checks it): the
    // object is found from the transform's own address, which spares every node of a horde a pointer.
    static constexpr size_t kPlaceInGameObject = 48;
    GameObject& gameObject() const {
        return *reinterpret_cast<GameObject*>(reinterpret_cast<uintptr_t>(this) - kPlaceInGameObject);
    }

    Vec3 localPosition() const { return _localPosition; }
    Quat localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return EulerAngles(_localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    /// Scale as seen from the world (product of the chain; exact without skew).
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetPositionAndRotation(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    /// Points forward along `direction` (ignored when zero).
    void SetForward(Vec3 direction);
    void LookAt(Vec3 worldTarget, Vec3 worldUp = kUp);
    void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(_localRotation * Euler(degrees)); }

    const Mat4& localToWorldMatrix() const;
    /// Grows whenever the world placement may have changed since it was last read (a change to this
    /// transform or one above it). Read it after reading the placement: equal later means unchanged.
    uint32_t changeCount() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    Transform* parent() const { return _parent; }
    /// Moves under `newParent` (nullptr: to the root). With worldPositionStays the world placement is kept,
    /// otherwise the local placement is.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const { return _children.size(); }
    Transform& GetChild(size_t index) const {
        if (index >= _children.size())
            throw std::out_of_range("Transform::GetChild: no child " + std::to_string(index));
        return *_children[index];
    }
    const ChildList& children() const { return _children; }
    /// Direct child with this name, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();
    /// Position among the parent's children (or among the scene roots' order of creation).
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

  private:
    friend class GameObject;
    friend class Scene;
    Transform() = default;  // only as a GameObject's member
    void MarkDirty();
    void Detach();
    void RefreshWorldRotation() const;

    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    ChildList _children;
    mutable Mat4 _world{1.0f};
    mutable Quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Changes to this node's own placement (and moves to a new parent). changeCount() sums them up the
    // chain, so a change marks nothing below; each derived value remembers the sum it was built at, so a
    // root's position or a collider's matrix costs only what it reads.
    uint32_t _changes = 1;
    mutable uint32_t _matrixBuiltAt = 0;
    mutable uint32_t _rotationBuiltAt = 0;
};

}  // namespace engine
