/*
 * Hands out reusable copies of prefabs through a process-wide registry keyed by template id.
 * GetPool finds or creates a pool; creation grows it, and every new copy gets a callback that
 * appends it to both the waiting queue and the list of returns still to be parked. Get takes from
 * the front of the queue and grows the pool when nothing waits, while Update moves returned copies
 * under the pool's object. Refs are tested before use because a copy and its pool can be destroyed
 * independently.
 */
#include "game/Fernwick/PoolingSystem/Pool.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace Fernwick {

namespace {

struct Entry {
    uint64_t templateId;
    const PoolTemplate* poolTemplate;
    engine::Ref<Pool> pool;
};

// In registration order, so CleanPool walks (and logs) the pools the same way every run.
std::vector<Entry>& Registry() {
    static std::vector<Entry> registry;
    return registry;
}

// Matches by id, not address, and drops a stale entry on the way. The returned pointer points into
// the registry vector, so use it before anything is added or erased.
Entry* FindEntry(const PoolTemplate& poolTemplate) {
    auto& registry = Registry();
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        if (it->templateId != poolTemplate.id()) continue;
        const Pool* pool = it->pool.Get();
        if (pool && !pool->gameObject().IsDestroyRequested()) return &*it;
        registry.erase(it);  // its pool was destroyed (scene change or Clean), or is going this frame
        return nullptr;
    }
    return nullptr;
}

}  // namespace

Pool* Pool::GetPool(const PoolTemplate& poolTemplate) {
    return GetPool(poolTemplate, poolTemplate.InitialPoolSize());
}

Pool* Pool::GetPool(const PoolTemplate& poolTemplate, int32_t WarmupCount) {
    if (Entry* entry = FindEntry(poolTemplate)) return entry->pool.Get();
    return Create(poolTemplate, WarmupCount);
}

Pool* Pool::Create(const PoolTemplate& poolTemplate, int32_t count) {
    engine::GameObject& object = engine::CreateGameObject("Pool-" + poolTemplate.name());
    Pool& pool = object.AddComponent<Pool>();
    pool._template = &poolTemplate;
    pool.GrowPool(count);
    // Registered only after growing, so the registry does not list this pool while its first
    // copies wake.
    Registry().push_back({poolTemplate.id(), &poolTemplate, engine::Ref<Pool>(pool)});
    return &pool;
}

void Pool::MakePool(const PoolTemplate& poolTemplate, bool IsParticle) {
    (void)IsParticle;
    (void)GetPool(poolTemplate);
}

void Pool::CleanPool() {
    auto& registry = Registry();
    std::vector<uint64_t> cleaned;
    for (const Entry& entry : registry) {
        if (!entry.poolTemplate->OneTimeUse) continue;
        engine::Log::Debug("Cleaning : {}", entry.poolTemplate->name());
        if (entry.pool) entry.pool->Clean();
        cleaned.push_back(entry.templateId);
    }
    // Erased after the walk, since removing entries inside the loop would invalidate its
    // iterators. Entries whose pool was already gone are dropped too.
    std::erase_if(registry, [&](const Entry& e) {
        return std::find(cleaned.begin(), cleaned.end(), e.templateId) != cleaned.end();
    });
}

void Pool::InitPool() {
    // Copies of a forgotten pool still return to it through their own callback, but the next
    // GetPool for that template builds a second pool.
    Registry().clear();
}

size_t Pool::RegisteredCount() {
    return Registry().size();
}

PooledMonobehaviour* Pool::Get() {
    // Someone may have destroyed a waiting copy outright; it cannot be handed out.
    while (!objects.empty() && !objects.front()) objects.pop_front();
    // With an initial size of 3, the fourth Get in a row without returns makes three more plain
    // copies, hands out the first and leaves two waiting. A size of 0 or less adds none and ends
    // in the error below.
    if (objects.empty()) GrowPool(_template->InitialPoolSize());
    while (!objects.empty() && !objects.front()) objects.pop_front();
    if (objects.empty()) {
        engine::Log::Error("Pool-{}: growing made no available copy (initialPoolSize {})", _template->name(),
                           _template->InitialPoolSize());
        return nullptr;
    }
    PooledMonobehaviour* copy = objects.front().Get();
    objects.pop_front();
    return copy;
}

void Pool::GrowPool(int32_t Count) {
    assert(!gameObject().scene().InConstruction() &&
           "Pool::GrowPool inside a scene or prefab builder: copies cannot wake there; make the pool from a "
           "component's Awake or Start");
    // The callback outlives this call and possibly the pool, so it holds Refs, not raw pointers; a
    // copy returned after its pool died is simply not queued.
    const engine::Ref<Pool> self(this);
    for (int32_t i = 0; i < Count; ++i) {
        engine::GameObject& object = engine::Instantiate(_template->prefab);
        auto* copy = object.GetComponent<PooledMonobehaviour>();
        if (!copy) {
            engine::Log::Error(
                "PoolTemplate '{}': its prefab must add a PooledMonobehaviour to the root object",
                _template->name());
            engine::Destroy(object);
            return;
        }
        // The index restarts at 0 with each growth, so names can repeat within a pool.
        object.SetName(object.name() + " " + std::to_string(i));
        copy->_template = _template;
        copy->initialPoolSize = _template->initialPoolSize;
        copy->OneTimeUse = _template->OneTimeUse;
        const engine::Ref<PooledMonobehaviour> ref(copy);
        // Must be set before ObjectInitiated and SetActive(false), because either one may hand the
        // copy back through it.
        copy->OnDestroyEvent = engine::Action<>([self, ref] {
            if (self && ref) self->AddObjectToAvailable(*ref);
        });
        copy->ObjectInitiated();
        // A plain copy queues itself here, through its when-disabled handler.
        object.SetActive(false);
    }
}

void Pool::Clean() {
    // Returned copies not yet parked are not children of the pool's object, so destroying that
    // object would miss them.
    for (const auto& copy : disabledObjects) {
        if (copy) engine::Destroy(copy->gameObject());
    }
    disabledObjects.clear();
    engine::Destroy(gameObject());
}

void Pool::AddObjectToAvailable(PooledMonobehaviour& pooledObject) {
    disabledObjects.emplace_back(&pooledObject);
    objects.emplace_back(&pooledObject);
}

void Pool::Update() {
    MakeDisabledObjectsChildren();
}

void Pool::MakeDisabledObjectsChildren() {
    if (disabledObjects.empty()) return;
    for (const auto& copy : disabledObjects) {
        // A copy that is active again by now has been reused, or is a particle still playing, and
        // keeps its parent. The list is cleared either way, so a skipped copy is not looked at
        // again until its next return.
        if (copy && !copy->gameObject().activeInHierarchy()) copy->transform().SetParent(&transform(), false);
    }
    disabledObjects.clear();
}

}  // namespace Fernwick
