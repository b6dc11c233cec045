#include "engine/core/GameObject.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Name -> how many objects bear it. Node-based: a name's address stays put while others come and go.
// Never destroyed, as objects held by statics may go while statics are torn down.
std::unordered_map<std::string, uint32_t>& Names() {
    static auto* const names = new std::unordered_map<std::string, uint32_t>;
    return *names;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(&AcquireName(std::move(name))), _transform(*this) {}

GameObject::~GameObject() {
    ReleaseName(*_name);
}

const std::string& GameObject::AcquireName(std::string name) {
    auto [at, added] = Names().try_emplace(std::move(name), 0);
    ++at->second;
    return at->first;
}

void GameObject::ReleaseName(const std::string& name) {
    auto& names = Names();
    auto at = names.find(name);
    if (--at->second == 0) names.erase(at);
}

void GameObject::SetName(std::string name) {
    if (name == *_name) return;
    const std::string& next = AcquireName(std::move(name));
    ReleaseName(*_name);
    _name = &next;
}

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
