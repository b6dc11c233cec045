#pragma once
// Base of every component that can be pooled. A pool makes copies of a PoolTemplate and parks them
// inactive; a plain copy returns to its pool by being deactivated (its object, or the component).
#include <cstdint>

#include "engine/core/Core.h"
#include "game/Fernwick/PoolingSystem/PoolTemplate.h"

namespace Fernwick {

class Pool;

class PooledMonobehaviour : public engine::Component {
  public:
    /// Called by the pool once, right after it made the copy and before parking it.
    virtual void ObjectInitiated() {}
    /// Makes the pool of this copy's template (see PoolTemplate::PreLoad).
    virtual void PreLoad();
    virtual void PreLoad(int32_t Count);

    /// Another copy of the same template (see PoolTemplate::Get). Only for copies made by a pool.
    PooledMonobehaviour* Get(bool enable) const;
    PooledMonobehaviour* Get(engine::Transform* parent, bool resetTransform) const;
    PooledMonobehaviour* Get(engine::Transform* parent, engine::Vec3 relativePosition,
                             engine::Quat relativeRotation, bool enable) const;

    int32_t InitialPoolSize() const { return initialPoolSize; }
    /// The template this copy was made from; nullptr for an object no pool made.
    const PoolTemplate* poolTemplate() const { return _template; }

    /// Copied from the template when the pool makes the copy.
    int32_t initialPoolSize = 1;
    bool OneTimeUse = false;
    /// Set by the pool on each copy it makes (replacing any earlier one): hands the copy back to it.
    engine::Action<> OnDestroyEvent;

  protected:
    /// The when-disabled handler: deactivates the object, then returns the copy through OnDestroyEvent.
    /// Nothing happens while the copy is being destroyed.
    void OnDisable() override;

    const PoolTemplate& RequireTemplate() const;

  private:
    friend class Pool;
    const PoolTemplate* _template = nullptr;
};

}  // namespace Fernwick
