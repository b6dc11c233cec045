#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/FrameProfile.h"

namespace engine {

namespace {
uint32_t NextSequence() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    Teardown();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    go._order = _nextObjectOrder++;
    _objects.push_back(std::move(owned));
    if (parent) {
        go._transform._parent = parent;
        parent->_children.PushBack(&go._transform);
    }
    return go;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects) {
        if (!o->transform().parent() && !o->IsDestroyRequested()) roots.push_back(o.get());
    }
    return roots;
}

Scene::ConstructionScope::ConstructionScope(Scene& scene) : _scene(scene) {
    _scene._batches.emplace_back();
}

Scene::ConstructionScope::~ConstructionScope() {
    std::vector<Component*> batch = std::move(_scene._batches.back());
    _scene._batches.pop_back();
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
        return a->executionOrder() < b->executionOrder();
    });
    for (Component* c : batch) {
        c->_inBatch = false;
        // A built object rarely gains components later; the doubling slack would stay for its life.
        auto& list = c->gameObject()._components;
        if (list.capacity() != list.size()) list.shrink_to_fit();
    }
    // Waking may destroy or deactivate later members of the batch; check each one as we reach it.
    for (Component* c : batch) {
        if (c->_dead || c->_awoken || c->IsDestroyRequested()) continue;
        if (c->gameObject().activeInHierarchy()) _scene.Wake(*c);
    }
}

void Scene::Register(Component& component) {
    component._sequence = NextSequence();
    _pending.push_back(&component);
    if (InConstruction()) {
        component._inBatch = true;
        _batches.back().push_back(&component);
    } else if (component.gameObject().activeInHierarchy()) {
        Wake(component);
    }
}

void Scene::Wake(Component& c) {
    c._awoken = true;
    c.Awake();
    if (!c._dead && c._enabled && !c._enabledCalled && c.gameObject().activeInHierarchy()) {
        c._enabledCalled = true;
        QueueStart(c);
        c.OnEnable();
    }
}

bool Scene::ScheduleOrder(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    // As serial numbers: a wrapped count still orders the components alive together (far fewer than 2^31).
    return static_cast<int32_t>(a->_sequence - b->_sequence) < 0;
}

void Scene::QueueStart(Component& c) {
    if (c._started || c._dead || !c._scheduled || c._startQueued) return;
    c._startQueued = true;
    _startQueue.push_back(&c);
}

void Scene::MergePending() {
    if (_pending.empty()) return;
    auto order = ScheduleOrder;
    std::vector<Component*> added;
    added.swap(_pending);
    std::erase_if(added, [](const Component* c) { return c->_dead; });
    std::stable_sort(added.begin(), added.end(), order);
    for (Component* c : added) {
        c->_scheduled = true;
        if (c->_enabledCalled) QueueStart(*c);
    }
    // Every new component may override every hook: it leaves a list the first time it shows it does not.
    for (std::vector<Component*>& list : _hookLists) {
        const size_t middle = list.size();
        list.insert(list.end(), added.begin(), added.end());
        std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(middle), list.end(),
                           order);
    }
}

void Scene::RunStarts() {
    if (_startQueue.empty()) return;
    FrameProfile::Scope timed("frame", "Start");
    // One pass in schedule order, as a walk over the whole schedule would go: a component enabled by
    // a Start starts in this pass when it comes later in the schedule, otherwise in the next one.
    std::vector<Component*>& pass = _starting;
    pass.swap(_startQueue);
    std::sort(pass.begin(), pass.end(), ScheduleOrder);
    for (size_t i = 0; i < pass.size(); ++i) {
        Component& c = *pass[i];
        c._startQueued = false;
        if (c._dead || c._started || !c._enabledCalled) continue;  // a later enable queues it again
        c._started = true;
        c.Start();
        if (_startQueue.empty()) continue;
        size_t kept = 0;
        for (Component* queued : _startQueue) {
            if (ScheduleOrder(&c, queued)) {
                pass.insert(std::upper_bound(pass.begin() + static_cast<std::ptrdiff_t>(i) + 1, pass.end(),
                                             queued, ScheduleOrder),
                            queued);
            } else {
                _startQueue[kept++] = queued;
            }
        }
        _startQueue.resize(kept);
    }
    pass.clear();
}

namespace {
bool DueLater(const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

// Removes the entries at `positions` (ascending, no repeats) keeping the others' order, in one pass.
template <class T>
void RemoveAt(std::vector<T>& list, const std::vector<size_t>& positions) {
    if (positions.empty()) return;
    size_t out = positions.front();
    size_t next = 0;
    for (size_t i = positions.front(); i < list.size(); ++i) {
        if (next < positions.size() && positions[next] == i) {
            ++next;
            continue;
        }
        list[out++] = std::move(list[i]);
    }
    list.resize(out);
}
}  // namespace

template <Scene::Hook hook>
void Scene::RunHook(const char* phase) {
    FrameProfile* profile = FrameProfile::Current();
    std::vector<Component*>& list = _hookLists[hook];
    const auto call = [](Component& c) {
        if constexpr (hook == kFixedUpdateHook) {
            c.FixedUpdate();
            return c._wantsFixedUpdate;
        } else if constexpr (hook == kUpdateHook) {
            c.Update();
            return c._wantsUpdate;
        } else {
            c.LateUpdate();
            return c._wantsLateUpdate;
        }
    };
    _hookDropped.clear();
    // Components added during the walk wait in _pending, so the list keeps its size until the walk ends.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component& c = *list[i];
        if (!c._enabledCalled || c._dead || !c._started) continue;
        bool wanted;
        if (profile) {
            const auto start = FrameProfile::Clock::now();
            wanted = call(c);
            profile->Add(phase, typeid(c).name(), FrameProfile::Since(start));
        } else {
            wanted = call(c);
        }
        if (!wanted) _hookDropped.push_back(i);
    }
    RemoveAt(list, _hookDropped);
}

void Scene::RunFixedUpdate() {
    RunStarts();  // Start comes before a component's first FixedUpdate too
    RunHook<kFixedUpdateHook>("FixedUpdate");
}

void Scene::RunStartAndUpdate() {
    RunStarts();
    RunHook<kUpdateHook>("Update");
}

void Scene::RunLateUpdate() {
    RunHook<kLateUpdateHook>("LateUpdate");
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    _destroyObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    _destroyComponents.emplace_back(&component);
}

void Scene::DestroyAfter(GameObject& object, double gameTime) {
    _timedDestroy.push_back({gameTime, _timedDestroyOrder++, Ref<GameObject>(&object)});
    std::push_heap(_timedDestroy.begin(), _timedDestroy.end(), DueLater<TimedDestroy, TimedDestroy>);
}

void Scene::CollectPostOrder(GameObject& object, std::vector<GameObject*>& out) {
    for (Transform* child : object._transform.children()) CollectPostOrder(child->gameObject(), out);
    out.push_back(&object);
}

void Scene::RunDestroyCallbacks(Component& c) {
    if (c._dead) return;
    if (Engine::HasCurrent()) Engine::Current().routines().StopAll(c.Id());
    if (c._enabledCalled) {
        c._enabledCalled = false;
        c.OnDisable();
    }
    c._dead = true;
    if (c._awoken) c.OnDestroy();
    if (Engine::HasCurrent()) Engine::Current().routines().StopAll(c.Id());
}

void Scene::RunDestroyCallbacks(GameObject& object) {
    object._destroyRequested = true;
    object._dead = true;
    for (size_t i = 0; i < object._components.size(); ++i) RunDestroyCallbacks(*object._components[i]);
}

void Scene::ProcessDestruction(double gameTime) {
    if (!_timedDestroy.empty() && _timedDestroy.front().due <= gameTime) {
        // Everything due this frame goes in the order it was asked for, whatever its due time.
        _dueNow.clear();
        while (!_timedDestroy.empty() && _timedDestroy.front().due <= gameTime) {
            std::pop_heap(_timedDestroy.begin(), _timedDestroy.end(), DueLater<TimedDestroy, TimedDestroy>);
            _dueNow.push_back(std::move(_timedDestroy.back()));
            _timedDestroy.pop_back();
        }
        std::sort(_dueNow.begin(), _dueNow.end(),
                  [](const TimedDestroy& a, const TimedDestroy& b) { return a.order < b.order; });
        for (const TimedDestroy& entry : _dueNow) {
            if (GameObject* object = entry.object.Get()) Destroy(*object);
        }
        _dueNow.clear();
    }
    if (_destroyObjects.empty() && _destroyComponents.empty()) return;

    // Callbacks first (they may destroy more), then unlink, then free: nothing is freed while a list
    // or a hook could still reach it.
    _doomedObjects.clear();
    _doomedComponents.clear();
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        _destroyingComponents.clear();
        _destroyingComponents.swap(_destroyComponents);
        for (auto& ref : _destroyingComponents) {
            if (Component* c = ref.Get(); c && !c->_dead) {
                RunDestroyCallbacks(*c);
                _doomedComponents.push_back(c);
            }
        }
        _destroyingObjects.clear();
        _destroyingObjects.swap(_destroyObjects);
        for (auto& ref : _destroyingObjects) {
            GameObject* root = ref.Get();
            if (!root) continue;
            _postOrder.clear();
            CollectPostOrder(*root, _postOrder);
            for (GameObject* go : _postOrder) {
                if (go->_dead) continue;
                RunDestroyCallbacks(*go);
                _doomedObjects.push_back(go);
            }
        }
    }
    _destroyingComponents.clear();
    _destroyingObjects.clear();

    RemoveDoomedFromLists();

    for (Component* c : _doomedComponents) {
        auto& list = c->_gameObject->_components;
        if (c->_gameObject->_destroyRequested) continue;  // freed with its object below
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* go : _doomedObjects) go->_transform.Detach();
    for (GameObject* go : _doomedObjects) {
        // Children were collected and detached too; nothing links to go any more.
        go->_transform._children.Clear();
    }
    // Found by their creation order rather than by a walk over every object of the scene.
    _removedAt.clear();
    for (GameObject* go : _doomedObjects) {
        auto at = std::lower_bound(
            _objects.begin(), _objects.end(), go->_order,
            [](const std::unique_ptr<GameObject>& o, uint32_t order) { return o->_order < order; });
        if (at != _objects.end() && at->get() == go)
            _removedAt.push_back(static_cast<size_t>(at - _objects.begin()));
    }
    std::sort(_removedAt.begin(), _removedAt.end());
    _removedAt.erase(std::unique(_removedAt.begin(), _removedAt.end()), _removedAt.end());
    RemoveAt(_objects, _removedAt);
    _doomedObjects.clear();
    _doomedComponents.clear();
}

void Scene::RemoveDoomedFromLists() {
    // Every component that went dead this round: the ones destroyed alone and those of the objects.
    for (std::vector<Component*>& list : _hookLists) {
        _removedAt.clear();
        auto find = [this, &list](Component* c) {
            if (!c->_scheduled) return;
            auto at = std::lower_bound(list.begin(), list.end(), c, ScheduleOrder);
            if (at != list.end() && *at == c) _removedAt.push_back(static_cast<size_t>(at - list.begin()));
        };
        for (Component* c : _doomedComponents) find(c);
        for (GameObject* go : _doomedObjects) {
            for (const auto& c : go->_components) find(c.get());
        }
        std::sort(_removedAt.begin(), _removedAt.end());
        _removedAt.erase(std::unique(_removedAt.begin(), _removedAt.end()), _removedAt.end());
        RemoveAt(list, _removedAt);
    }
    _removedAt.clear();

    auto dead = [](const Component* c) { return c->_dead; };
    std::erase_if(_pending, dead);
    std::erase_if(_startQueue, dead);
    for (auto& batch : _batches) std::erase_if(batch, dead);
}

void Scene::Teardown() {
    if (_tearingDown) return;
    _tearingDown = true;
    for (GameObject* root : RootObjects()) Destroy(*root);
    // Objects already marked (but not yet processed) are covered by their roots above or queued.
    for (const auto& o : _objects) {
        if (!o->_transform.parent() && !o->_destroyRequested) Destroy(*o);
    }
    ProcessDestruction(0.0);
    // Anything left (objects created by OnDestroy hooks during teardown) goes too.
    constexpr int kMaxTeardownRounds = 8;
    for (int round = 0; round < kMaxTeardownRounds && !_objects.empty(); ++round) {
        for (const auto& o : _objects) {
            if (!o->_transform.parent()) {
                o->_destroyRequested = false;
                Destroy(*o);
            }
        }
        ProcessDestruction(0.0);
    }
    assert(_objects.empty() && "Scene teardown: OnDestroy hooks keep creating objects");
    _serviceOrder.clear();
    _services.clear();
}

}  // namespace engine
