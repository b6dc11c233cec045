#pragma once
// One pool per template, on a scene object of its own named "Pool-<template name>", plus a registry of all
// pools. Copies wait inactive in a first-in first-out queue; returned copies are moved under the pool's
// object once they are inactive. A pool dies with its scene; the registry then drops it on the next lookup.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Core.h"
#include "game/Fernwick/PoolingSystem/PoolTemplate.h"
#include "game/Fernwick/PoolingSystem/PooledMonobehaviour.h"

namespace Fernwick {

class Pool : public engine::Component {
  public:
    /// The live pool of `poolTemplate`, or a new one grown by its InitialPoolSize. Valid until the pool is
    /// destroyed (with its scene, or by Clean).
    static Pool* GetPool(const PoolTemplate& poolTemplate);
    /// As GetPool, but a new pool grows by `WarmupCount`; an existing pool is returned unchanged.
    static Pool* GetPool(const PoolTemplate& poolTemplate, int32_t WarmupCount);
    /// GetPool without a result. `IsParticle` changes nothing.
    static void MakePool(const PoolTemplate& poolTemplate, bool IsParticle);
    /// Cleans and forgets the pools of every template marked OneTimeUse (logging "Cleaning : <name>").
    static void CleanPool();
    /// Forgets every pool (the pools themselves stay in their scene).
    static void InitPool();
    /// How many pools the registry holds (destroyed ones included until looked up).
    static size_t RegisteredCount();

    /// The first waiting copy (growing first when none waits), still inactive; nullptr when the pool
    /// cannot make copies.
    PooledMonobehaviour* Get();
    template <class T>
    T* Get() {
        return dynamic_cast<T*>(Get());
    }

    /// Makes `Count` copies named "<copy name> <i>" and parks them. Must not run inside a scene or prefab
    /// builder: the copies could not wake there.
    void GrowPool(int32_t Count);
    /// Destroys the returned copies not yet parked, then this pool's object with every parked copy.
    void Clean();
    /// Puts a returned copy at the end of the queue.
    void AddObjectToAvailable(PooledMonobehaviour& pooledObject);
    /// Parks the copies returned since the last frame that are inactive by now (local placement kept).
    void MakeDisabledObjectsChildren();

    const PoolTemplate* poolTemplate() const { return _template; }
    size_t AvailableCount() const { return objects.size(); }

    /// Kept for authors; the pool never reads it.
    std::vector<const PoolTemplate*> PreloadTargets;

  protected:
    void Update() override;

  private:
    static Pool* Create(const PoolTemplate& poolTemplate, int32_t count);

    std::deque<engine::Ref<PooledMonobehaviour>> objects;
    std::vector<engine::Ref<PooledMonobehaviour>> disabledObjects;
    const PoolTemplate* _template = nullptr;
};

}  // namespace Fernwick
