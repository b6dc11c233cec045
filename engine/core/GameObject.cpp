#include "engine/core/GameObject.h"

#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

const std::string& GameObject::InternTag(std::string tag) {
    // Node-based: a tag's address stays put while others are added. Lives as long as the process.
    static std::unordered_set<std::string> tags;
    return *tags.insert(std::move(tag)).first;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->parent()) {
        if (!t->gameObject()._activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    const bool was = activeInHierarchy();
    _activeSelf = value;
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
    const bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) ApplyActivation(now);
}

void GameObject::ApplyActivation(bool nowActive) {
    // Children whose own flag is off stay inactive whatever happens above them.
    if (nowActive) {
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (c._dead || c._inBatch) continue;
            if (!c._awoken) {
                _scene->Wake(c);
            } else if (c._enabled && !c._enabledCalled) {
                c._enabledCalled = true;
                _scene->QueueStart(c);
                c.OnEnable();
            }
        }
    } else {
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (c._dead) continue;
            if (Engine::HasCurrent()) Engine::Current().routines().StopAll(c.Id());
            if (c._enabledCalled) {
                c._enabledCalled = false;
                c.OnDisable();
            }
        }
    }
    // Copy: a hook above may reparent children.
    const std::vector<Transform*> children = _transform.children();
    for (Transform* child : children) {
        GameObject& go = child->gameObject();
        if (go._activeSelf) go.ApplyActivation(nowActive);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, int executionOrder) {
    Component& c = *component;
    c._gameObject = this;
    c._executionOrder = executionOrder;
    _components.push_back(std::move(component));
    _scene->Register(c);
}

}  // namespace engine
