#pragma once
// One loaded scene: owns its GameObjects (in creation order), the schedule of their components and
// the scene-wide services (physics world, navigation, ...) that live exactly as long as the scene.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// Engine-side work that runs at fixed points of the frame (see docs/ARCHITECTURE.md).
class FrameHooks {
  public:
    virtual ~FrameHooks() = default;
    /// After the components' FixedUpdate of each fixed step (collision sync, trigger delivery).
    virtual void FixedStep() {}
    /// Before Start/Update (input sampling).
    virtual void BeginFrame() {}
    /// After LateUpdate (navigation crowd update writes positions back).
    virtual void AfterLateUpdate() {}
    /// Drawing; skipped in headless runs that have no renderer hook.
    virtual void Render() {}
    /// After deferred destruction, last thing of the frame (store commit).
    virtual void EndFrame() {}
};

/// A service owned by one scene, created on first use with Scene::Service<T>(); destroyed after every
/// GameObject of the scene is gone, so components may unregister from it in OnDestroy.
class SceneService : public FrameHooks {
  public:
    explicit SceneService(class Scene& scene) : _scene(&scene) {}
    class Scene& scene() const {
        return *_scene;
    }

  private:
    class Scene* _scene;
};

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }

    /// A new empty object (under `parent` when given). Components added to it wake at once unless a
    /// construction batch is open.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const { return _objects.size(); }

    /// Scene-wide service of type T (constructed with this Scene on first use).
    template <class T>
    T& Service() {
        auto it = _services.find(typeid(T));
        if (it != _services.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        _serviceOrder.push_back(owned.get());
        _services.emplace(typeid(T), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = _services.find(typeid(T));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    const std::vector<SceneService*>& services() const { return _serviceOrder; }

    /// Components added while a batch is open wake together, in execution order, when the outermost
    /// batch of this scope closes. Instantiation and scene building open one.
    class ConstructionScope {
      public:
        explicit ConstructionScope(Scene& scene);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        Scene& _scene;
    };
    bool InConstruction() const { return !_batches.empty(); }

    /// Marks for removal at the end of the frame (children included).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyAfter(GameObject& object, double gameTime);
    bool HasPendingDestruction() const { return !_destroyObjects.empty() || !_destroyComponents.empty(); }

    // Frame steps, called by the Engine.
    void MergePending();
    void RunStarts();
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void ProcessDestruction(double gameTime);
    /// Destroys every object (OnDisable/OnDestroy as for Destroy), then the services.
    void Teardown();

  private:
    friend class GameObject;
    friend class Component;
    friend class Engine;

    void Register(Component& component);
    void Wake(Component& component);
    /// Lists a scheduled component that is enabled but has not started; RunStarts walks only these.
    void QueueStart(Component& component);
    static bool ScheduleOrder(const Component* a, const Component* b);
    void RunDestroyCallbacks(GameObject& object);
    void RunDestroyCallbacks(Component& component);
    void CollectPostOrder(GameObject& object, std::vector<GameObject*>& out);
    void RemoveDoomedFromLists();

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    // One list per update hook, each sorted by (execution order, creation sequence). A component leaves a
    // list once it turns out not to override that hook, so a walk touches only the components it calls:
    // most of a zombie's parts have no Update at all.
    enum Hook { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kHookCount };
    std::array<std::vector<Component*>, kHookCount> _hookLists;
    template <Hook hook>
    void RunHook(const char* phase);
    std::vector<Component*> _pending;     // added since the last merge
    std::vector<Component*> _startQueue;  // enabled, scheduled, not started; any order
    std::vector<Component*> _starting;    // the pass RunStarts is walking, in schedule order
    std::vector<std::vector<Component*>> _batches;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    struct TimedDestroy {
        double due;
        uint64_t order;  // when it was asked for: ties and same-frame batches go in this order
        Ref<GameObject> object;
    };
    std::vector<TimedDestroy> _timedDestroy;  // a heap, soonest due first
    uint64_t _timedDestroyOrder = 0;
    uint32_t _nextObjectOrder = 0;
    // Reused by ProcessDestruction, so a frame with deaths allocates nothing once warmed up.
    std::vector<TimedDestroy> _dueNow;
    std::vector<Ref<GameObject>> _destroyingObjects;
    std::vector<Ref<Component>> _destroyingComponents;
    std::vector<GameObject*> _postOrder;
    std::vector<GameObject*> _doomedObjects;
    std::vector<Component*> _doomedComponents;
    std::vector<size_t> _removedAt;
    std::vector<size_t> _hookDropped;  // reused by RunHook
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> _services;
    std::vector<SceneService*> _serviceOrder;
    bool _tearingDown = false;
};

}  // namespace engine
