/*
 * Lets a pooled copy act for its template and send itself back to its pool. The Get and PreLoad
 * calls forward to the template the pool stored in the copy, and OnDisable passes the copy to the
 * callback the pool installed.
 */
#include "game/Fernwick/PoolingSystem/PooledMonobehaviour.h"

#include <cassert>

#include "game/Fernwick/PoolingSystem/Pool.h"

namespace Fernwick {

const PoolTemplate& PooledMonobehaviour::RequireTemplate() const {
    // The assert disappears in builds with NDEBUG, so callers must hold to the precondition
    // themselves.
    assert(_template &&
           "PooledMonobehaviour: this object was not made by a pool; call Get/PreLoad on its PoolTemplate");
    return *_template;
}

void PooledMonobehaviour::PreLoad() {
    Pool::MakePool(RequireTemplate(), false);
}

void PooledMonobehaviour::PreLoad(int32_t Count) {
    RequireTemplate().PreLoad(Count);
}

PooledMonobehaviour* PooledMonobehaviour::Get(bool enable) const {
    return RequireTemplate().Get(enable);
}

PooledMonobehaviour* PooledMonobehaviour::Get(engine::Transform* parent, bool resetTransform) const {
    return RequireTemplate().Get(parent, resetTransform);
}

PooledMonobehaviour* PooledMonobehaviour::Get(engine::Transform* parent, engine::Vec3 relativePosition,
                                              engine::Quat relativeRotation, bool enable) const {
    return RequireTemplate().Get(parent, relativePosition, relativeRotation, enable);
}

void PooledMonobehaviour::OnDisable() {
    // A copy on its way out must not be queued again: the next Get would hand out a dead object.
    if (IsDestroyRequested() || gameObject().IsDestroyRequested()) return;
    // When just the component was disabled, this takes the whole object down too, so the copy is
    // inactive before it is queued.
    gameObject().SetActive(false);
    if (OnDestroyEvent) OnDestroyEvent();
}

}  // namespace Fernwick
