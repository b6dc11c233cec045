#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/FrameProfile.h"

namespace engine {

namespace {
uint64_t NextSequence() {
    static uint64_t next = 0;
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
    _objects.push_back(std::move(owned));
    if (parent) {
        go._transform._parent = parent;
        parent->_children.push_back(&go._transform);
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
    for (Component* c : batch) c->_inBatch = false;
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
        c.OnEnable();
    }
}

void Scene::MergePending() {
    if (_pending.empty()) return;
    auto order = [](const Component* a, const Component* b) {
        if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
        return a->_sequence < b->_sequence;
    };
    std::vector<Component*> added;
    added.swap(_pending);
    std::erase_if(added, [](const Component* c) { return c->_dead; });
    std::stable_sort(added.begin(), added.end(), order);
    const size_t middle = _schedule.size();
    _schedule.insert(_schedule.end(), added.begin(), added.end());
    std::inplace_merge(_schedule.begin(), _schedule.begin() + static_cast<std::ptrdiff_t>(middle),
                       _schedule.end(), order);
}

void Scene::EnsureStarted(Component& c) {
    if (c._started || !c._enabledCalled) return;
    c._started = true;
    c.Start();
}

void Scene::RunStarts() {
    FrameProfile::Scope timed("frame", "Start");
    const size_t n = _schedule.size();
    for (size_t i = 0; i < n; ++i) {
        Component& c = *_schedule[i];
        if (!c._dead) EnsureStarted(c);
    }
}

void Scene::RunFixedUpdate() {
    RunStarts();  // Start comes before a component's first FixedUpdate too
    FrameProfile* profile = FrameProfile::Current();
    const size_t n = _schedule.size();
    for (size_t i = 0; i < n; ++i) {
        Component& c = *_schedule[i];
        if (!c._enabledCalled || c._dead || !c._started || !c._wantsFixedUpdate) continue;
        if (profile) {
            const auto start = FrameProfile::Clock::now();
            c.FixedUpdate();
            profile->Add("FixedUpdate", typeid(c).name(), FrameProfile::Since(start));
            continue;
        }
        c.FixedUpdate();
    }
}

void Scene::RunStartAndUpdate() {
    RunStarts();
    FrameProfile* profile = FrameProfile::Current();
    const size_t n = _schedule.size();
    for (size_t i = 0; i < n; ++i) {
        Component& c = *_schedule[i];
        if (!c._enabledCalled || c._dead || !c._started || !c._wantsUpdate) continue;
        if (profile) {
            const auto start = FrameProfile::Clock::now();
            c.Update();
            profile->Add("Update", typeid(c).name(), FrameProfile::Since(start));
            continue;
        }
        c.Update();
    }
}

void Scene::RunLateUpdate() {
    FrameProfile* profile = FrameProfile::Current();
    const size_t n = _schedule.size();
    for (size_t i = 0; i < n; ++i) {
        Component& c = *_schedule[i];
        if (!c._enabledCalled || c._dead || !c._started || !c._wantsLateUpdate) continue;
        if (profile) {
            const auto start = FrameProfile::Clock::now();
            c.LateUpdate();
            profile->Add("LateUpdate", typeid(c).name(), FrameProfile::Since(start));
            continue;
        }
        c.LateUpdate();
    }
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
    _timedDestroy.emplace_back(gameTime, &object);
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
    if (!_timedDestroy.empty()) {
        for (auto& [due, ref] : _timedDestroy) {
            if (due <= gameTime && ref) Destroy(*ref);
        }
        std::erase_if(_timedDestroy,
                      [&](const auto& entry) { return entry.first <= gameTime || !entry.second; });
    }
    if (_destroyObjects.empty() && _destroyComponents.empty()) return;

    // Callbacks first (they may destroy more), then unlink, then free: nothing is freed while a list
    // or a hook could still reach it.
    std::vector<GameObject*> doomedObjects;
    std::vector<Component*> doomedComponents;
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get(); c && !c->_dead) {
                RunDestroyCallbacks(*c);
                doomedComponents.push_back(c);
            }
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects) {
            GameObject* root = ref.Get();
            if (!root) continue;
            std::vector<GameObject*> order;
            CollectPostOrder(*root, order);
            for (GameObject* go : order) {
                if (go->_dead) continue;
                RunDestroyCallbacks(*go);
                doomedObjects.push_back(go);
            }
        }
    }

    auto dead = [](const Component* c) { return c->_dead; };
    std::erase_if(_schedule, dead);
    std::erase_if(_pending, dead);
    for (auto& batch : _batches) std::erase_if(batch, dead);

    for (Component* c : doomedComponents) {
        auto& list = c->_gameObject->_components;
        if (c->_gameObject->_destroyRequested) continue;  // freed with its object below
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* go : doomedObjects) go->_transform.Detach();
    for (GameObject* go : doomedObjects) {
        // Children were collected and detached too; nothing links to go any more.
        go->_transform._children.clear();
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyRequested; });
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
