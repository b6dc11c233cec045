#pragma once
// A node of the scene: name, tag, layer, active flag, a Transform and components.
// GameObjects are owned by their Scene; hold them through Ref<GameObject>, never a stored raw pointer.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return *_name; }
    void SetName(std::string name);
    const std::string& tag() const { return TagName(_tag); }
    void SetTag(std::string tag) { _tag = InternTag(std::move(tag)); }
    bool CompareTag(std::string_view tag) const { return TagName(_tag) == tag; }
    int layer() const { return _layer; }
    /// Layers are 0 to 31 (a bit each in the physics masks).
    void SetLayer(int layer);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    /// Activating wakes components that never woke and enables the rest; deactivating disables them and
    /// stops their routines (for this object and everything below it).
    void SetActive(bool value);

    /// Adds a component. On an object that is being built (instantiation, scene building) the component
    /// wakes with the rest of the batch; on a live active object it wakes (and is enabled) at once.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>,
                      "AddComponent<T>: T must derive from engine::Component");
        static_assert(alignof(T) <= ObjectPool::kStep, "AddComponent<T>: the object pool aligns to 8 bytes");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned), detail::ExecutionOrderOf<T>());
        return ref;
    }

    /// First component of type T (or derived) on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        }
        return out;
    }
    /// Depth-first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : _transform.children()) {
            if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent()) {
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  private:
    friend class Scene;
    friend class Engine;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        }
        for (Transform* c : _transform.children()) c->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    void AttachComponent(std::unique_ptr<Component> component, int executionOrder);
    /// Runs the enable/disable transitions after something above may have changed activity.
    void OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);
    void ApplyActivation(bool nowActive);

    uint32_t _order = 0;  // place in the scene's creation order (first, to sit in Object's padding)
    Scene* _scene;
    // Names are shared: a horde is thousands of "walker(Clone)", "Graphics" and "HitPoint". Each object
    // points at the one copy of its name, which goes when the last object with it does.
    static const std::string& AcquireName(std::string name);
    static void ReleaseName(const std::string& name);
    const std::string* _name;
    // A game has a handful of tags and thousands of objects: each object holds the number of the one
    // shared copy, 0 being "Untagged". With the layer and the active flag it fits in the bytes before
    // the transform.
    static uint16_t InternTag(std::string tag);
    static const std::string& TagName(uint16_t tag);
    uint16_t _tag = 0;
    uint8_t _layer = 0;
    bool _activeSelf = true;
    // At a fixed place, so that the transform finds its object without a pointer of its own (see
    // Transform::gameObject); GameObject.cpp checks the place.
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace engine
