#pragma once
// A poolable template: a prefab whose root object carries a PooledMonobehaviour (or a subclass), and how
// the pool of its copies grows. It is an authored asset: pools are found by the template's identity, not
// its name, and it must outlive every pool and copy made from it (assets live for the whole process).
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MathTypes.h"
#include "game/Fernwick/PoolingSystem/IPooledObject.h"

namespace Fernwick {

class PooledMonobehaviour;

class PoolTemplate : public IPooledObject {
  public:
    explicit PoolTemplate(engine::Prefab prefab, int32_t initialPoolSize = 1, bool OneTimeUse = false);
    PoolTemplate(const PoolTemplate&) = delete;
    PoolTemplate& operator=(const PoolTemplate&) = delete;

    const std::string& name() const { return prefab.name; }
    int32_t InitialPoolSize() const { return initialPoolSize; }
    /// Unique for the process (a later template at the same address gets another).
    uint64_t id() const { return _id; }

    /// A copy from this template's pool (made with its first growth if needed), activated when `enable`.
    /// Valid until the copy is destroyed; nullptr when the pool cannot make one.
    PooledMonobehaviour* Get(bool enable) const;
    /// Get(true), moved under `parent` (local placement kept); with `resetTransform`, at local zero with no
    /// rotation.
    PooledMonobehaviour* Get(engine::Transform* parent, bool resetTransform) const;
    /// Get(enable), moved under `parent` at the given local position and rotation.
    PooledMonobehaviour* Get(engine::Transform* parent, engine::Vec3 relativePosition,
                             engine::Quat relativeRotation, bool enable) const;
    /// The typed forms: the copy as T (nullptr when it is not a T).
    template <class T>
    T* Get(bool enable) const {
        return dynamic_cast<T*>(Get(enable));
    }

    /// Makes the pool now (growing by InitialPoolSize) so the first Get does not.
    void PreLoad() override;
    /// Makes the pool now, growing by `count`; an existing pool is left as it is.
    void PreLoad(int32_t count) const;

    engine::Prefab prefab;
    /// Copies a pool adds each time it grows.
    int32_t initialPoolSize = 1;
    /// Pools of such templates are removed by Pool::CleanPool.
    bool OneTimeUse = false;

  private:
    uint64_t _id;
};

}  // namespace Fernwick
