/*
 * Keeps a node's local placement and derives its world placement from the parent chain on demand.
 * Local setters store a value and raise this node's own counter; localToWorldMatrix() and
 * rotation() compare the counters summed up the chain with the sum their cache was built at, and
 * rebuild when the two differ. World setters convert through the parent first. Detach() and
 * SetParent() adjust the counter so that sums stay comparable across a move between chains.
 * ChildList holds the ordered child pointers and does not delete the children.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"

namespace engine {

// A change counts on this node alone: what lies below sees it through the sum of the chain, so moving
// a zombie costs the same whether it carries one child or twenty.
void Transform::MarkDirty() {
    ++_changes;
}

uint32_t Transform::changeCount() const {
    uint32_t sum = _changes;
    for (const Transform* t = _parent; t; t = t->_parent) sum += t->_changes;
    return sum;
}

void Transform::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
    // Kept at unit length, so repeated Rotate() calls do not build up a scale error.
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    _localScale = s;
    MarkDirty();
}

namespace {

// parent * local for two placements whose last row is (0, 0, 0, 1), summed in the order the full
// product sums, so the result is the same.
Mat4 MultiplyPlacements(const Mat4& a, const Mat4& b) {
    Mat4 r;
    // The three axes carry no translation; only the fourth column adds that of a.
    for (int i = 0; i < 3; ++i) {
        r[i] = Vec4(Vec3(a[0]) * b[i][0] + Vec3(a[1]) * b[i][1] + Vec3(a[2]) * b[i][2], 0.0f);
    }
    r[3] = Vec4(Vec3(a[0]) * b[3][0] + Vec3(a[1]) * b[3][1] + Vec3(a[2]) * b[3][2] + Vec3(a[3]), 1.0f);
    return r;
}

}  // namespace

const Mat4& Transform::localToWorldMatrix() const {
    // The counter starts at 1 and the build mark at 0, so the first read builds.
    if (const uint32_t now = changeCount(); _matrixBuiltAt != now) {
        const Mat4 local = ComposePlacement(_localPosition, _localRotation, _localScale);
        _world = _parent ? MultiplyPlacements(_parent->localToWorldMatrix(), local) : local;
        _matrixBuiltAt = now;
    }
    return _world;
}

void Transform::RefreshWorldRotation() const {
    if (const uint32_t now = changeCount(); _rotationBuiltAt != now) {
        _worldRotation = _parent ? glm::normalize(_parent->rotation() * _localRotation) : _localRotation;
        _rotationBuiltAt = now;
    }
}

Vec3 Transform::position() const {
    // A root's local position is its world position, so no matrix is built.
    if (!_parent) return _localPosition;
    return Vec3(localToWorldMatrix()[3]);
}

Quat Transform::rotation() const {
    RefreshWorldRotation();
    return _worldRotation;
}

Vec3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    // World rotation is parent * local, so local is inverse(parent) * world.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    if (_parent) {
        SetPosition(p);
        SetRotation(q);
        return;
    }
    _localPosition = p;
    _localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetForward(Vec3 direction) {
    // A vector shorter than 1e-6 (squared, 1e-12) has no usable direction, so the rotation stays.
    if (glm::length2(direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, kUp));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 d = worldTarget - position();
    if (glm::length2(d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.0f));
}

void ChildList::Insert(size_t at, Transform* child) {
    if (_size == _capacity) {
        // Doubling, as a vector would: a built node rarely gains children later.
        const uint32_t capacity = _capacity ? _capacity * 2 : 1;
        auto* items = new Transform*[capacity];
        std::copy(_items, _items + _size, items);
        delete[] _items;
        _items = items;
        _capacity = capacity;
    }
    // A larger index appends. Later entries shift one place right, copied from the back so none is
    // overwritten before it moves.
    at = std::min<size_t>(at, _size);
    std::copy_backward(_items + at, _items + _size, _items + _size + 1);
    _items[at] = child;
    ++_size;
}

void ChildList::Remove(Transform* child) {
    Transform** const last = _items + _size;
    // std::remove closes the gap and keeps the order; an absent child gives kept == last, so the
    // size stays.
    Transform** const kept = std::remove(_items, last, child);
    _size -= static_cast<uint32_t>(last - kept);
}

void Transform::Detach() {
    if (!_parent) return;
    // With 3 changes here and 5 above, before is 8; alone the node sums to 3, so it gains 5 and
    // reads 8 again.
    const uint32_t before = changeCount();
    _parent->_children.Remove(this);
    _parent = nullptr;
    // Taken out of the chain, it keeps the count it had: its cached placement stands as it was.
    _changes += before - changeCount();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    assert((!newParent || !newParent->IsChildOf(*this)) &&
           "Transform::SetParent would make a cycle: the new parent is below this transform");
    // World values are read while the old chain still stands, since Detach() cuts it.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();
    // Say the sum is 8 and the new parent's is 10: once attached it reads 18, so 8 + 1 - 18 = -9
    // is added and it reads 9. Unsigned arithmetic wraps, so the negative step works out.
    const uint32_t before = changeCount();
    Detach();
    _parent = newParent;
    if (newParent) newParent->_children.PushBack(this);
    // The new chain counts on from the old one, so no cache here or below is taken for fresh.
    _changes += before + 1 - changeCount();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1.0f);
        // Dividing by the parent's scale undoes it: world 6 under parent 2 gives local 3. An axis
        // where the parent's scale is 0 cannot be divided, so it takes the world value.
        SetLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
    gameObject().OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : _children) {
        if (c->gameObject().name() == name) return c;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &other) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

size_t Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!_parent) return;
    ChildList& s = _parent->_children;
    // The index counts places without this child: in A, B, C, moving A to 1 gives B, A, C. A
    // larger index, such as SetAsLastSibling() passes, is clamped to the end.
    s.Remove(this);
    s.Insert(std::min(index, s.size()), this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->_children.size());
}

}  // namespace engine
