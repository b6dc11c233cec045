#include "engine/core/GameObject.h"

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <unordered_map>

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
    : _scene(&scene), _name(&AcquireName(std::move(name))) {
    // The transform works out its object from where it sits in it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(GameObject, _transform) == Transform::kPlaceInGameObject,
                  "Transform::kPlaceInGameObject must be where GameObject keeps its transform");
#pragma GCC diagnostic pop
}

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

namespace {
// Tags by number, and numbers by tag. A deque: a tag's address stays put while others are added. Never
// destroyed, as objects held by statics may read their tag while statics are torn down.
struct Tags {
    std::deque<std::string> names{"Untagged"};
    std::unordered_map<std::string, uint16_t> numbers{{"Untagged", 0}};
};
Tags& TheTags() {
    static auto* const tags = new Tags;
    return *tags;
}
}  // namespace

uint16_t GameObject::InternTag(std::string tag) {
    Tags& tags = TheTags();
    if (auto at = tags.numbers.find(tag); at != tags.numbers.end()) return at->second;
    if (tags.names.size() > UINT16_MAX)
        throw std::length_error("more than 65536 different tags; tags name kinds of objects, not objects");
    const auto number = static_cast<uint16_t>(tags.names.size());
    tags.names.push_back(tag);
    tags.numbers.emplace(std::move(tag), number);
    return number;
}

const std::string& GameObject::TagName(uint16_t tag) {
    return TheTags().names[tag];
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " of '" + *_name + "' is outside 0 to 31");
    _layer = static_cast<uint8_t>(layer);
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
    const std::vector<Transform*> children(_transform.children().begin(), _transform.children().end());
    for (Transform* child : children) {
        GameObject& go = child->gameObject();
        if (go._activeSelf) go.ApplyActivation(nowActive);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, int executionOrder) {
    Component& c = *component;
    c._gameObject = this;
    c._executionOrder = static_cast<int16_t>(executionOrder);
    _components.push_back(std::move(component));
    _scene->Register(c);
}

}  // namespace engine
