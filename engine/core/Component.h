#pragma once
// Base of every behaviour. The Engine calls the lifecycle hooks in the frame order of
// docs/ARCHITECTURE.md:
//   Awake      once, when the object is first active in the hierarchy (inside instantiation or scene
//              building, in execution order);
//   OnEnable   each time it becomes active and enabled (right after Awake the first time);
//   Start      once, before its first Update, if active and enabled then;
//   FixedUpdate / Update / LateUpdate  while active and enabled;
//   OnDisable  each time it stops being active and enabled (also before OnDestroy);
//   OnDestroy  once, at the end of the frame it was destroyed in, if it ever woke.
// A type's execution order comes from a public `static constexpr int kExecutionOrder` (default 0);
// lower runs first, equal orders run in creation order.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;
class Collider;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    // Inline, through the transform's fixed place in its object (this header cannot see GameObject):
    // movers and colliders call it every frame.
    Transform& transform() const {
        return *reinterpret_cast<Transform*>(reinterpret_cast<uintptr_t>(_gameObject) +
                                             Transform::kPlaceInGameObject);
    }
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    /// Enabling/disabling runs OnEnable/OnDisable when the object is active. Routines keep running.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return _enabledCalled; }
    int executionOrder() const { return _executionOrder; }

    /// Starts a routine owned by this component; its first step runs now. On an inactive object it logs
    /// an error and returns an empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRunning(RoutineHandle handle) const;

    template <class T>
    T* GetComponent() const;

    /// Called by the physics layer for trigger contacts (after the fixed step, in a stable order).
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base bodies only tell the Engine that this type has no such hook, so it stops calling it.
    virtual void Update() { _wantsUpdate = false; }
    virtual void FixedUpdate() { _wantsFixedUpdate = false; }
    virtual void LateUpdate() { _wantsLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    // Creation order among components of equal execution order. 32 bits sit in Object's tail padding;
    // the Scene compares them as serial numbers, so the count may wrap in a long-lived process.
    uint32_t _sequence = 0;
    GameObject* _gameObject = nullptr;
    // The lifecycle flags and the execution order live in Object (a horde holds tens of thousands of
    // components).
};

namespace detail {
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        static_assert(T::kExecutionOrder >= INT16_MIN && T::kExecutionOrder <= INT16_MAX,
                      "kExecutionOrder must fit in 16 bits");
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}
}  // namespace detail

}  // namespace engine
