/*
 * Gives each template its identity and turns requests for a copy into pool calls. Every Get
 * overload ends in Get(bool), which finds or creates the pool and takes a waiting copy; the others
 * then place it under a parent. The PreLoad overloads create the pool ahead of the first Get.
 */
#include "game/Fernwick/PoolingSystem/PoolTemplate.h"

#include "game/Fernwick/PoolingSystem/Pool.h"

namespace Fernwick {

namespace {
uint64_t NextTemplateId() {
    // The first id is 1, and the counter never goes back, so an id is not reused after its
    // template is gone.
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

PoolTemplate::PoolTemplate(engine::Prefab prefab, int32_t initialPoolSize, bool OneTimeUse)
    : prefab(std::move(prefab)),
      initialPoolSize(initialPoolSize),
      OneTimeUse(OneTimeUse),
      _id(NextTemplateId()) {}

PooledMonobehaviour* PoolTemplate::Get(bool enable) const {
    Pool* pool = Pool::GetPool(*this);
    PooledMonobehaviour* copy = pool ? pool->Get() : nullptr;
    if (copy && enable) copy->gameObject().SetActive(true);
    return copy;
}

PooledMonobehaviour* PoolTemplate::Get(engine::Transform* parent, bool resetTransform) const {
    // Activation comes before the move, so code that runs on activation still sees the old parent
    // and placement. To place a copy first, call the overload with `enable` false and activate it
    // afterwards.
    PooledMonobehaviour* copy = Get(true);
    if (!copy) return nullptr;
    copy->transform().SetParent(parent, false);
    if (resetTransform) {
        copy->transform().SetLocalPosition(engine::Vec3(0.0f));
        copy->transform().SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    return copy;
}

PooledMonobehaviour* PoolTemplate::Get(engine::Transform* parent, engine::Vec3 relativePosition,
                                       engine::Quat relativeRotation, bool enable) const {
    PooledMonobehaviour* copy = Get(enable);
    if (!copy) return nullptr;
    copy->transform().SetParent(parent, false);
    copy->transform().SetLocalPosition(relativePosition);
    copy->transform().SetLocalRotation(relativeRotation);
    return copy;
}

void PoolTemplate::PreLoad() {
    Pool::MakePool(*this, false);
}

void PoolTemplate::PreLoad(int32_t count) const {
    (void)Pool::GetPool(*this, count);
}

}  // namespace Fernwick
