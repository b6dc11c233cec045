/*
 * Converts between the IDamageable interface and the engine component that the weak reference
 * really holds, using dynamic_cast in both directions.
 */
#include "game/Damageable/IDamageable.h"

#include <cassert>

DamageableRef::DamageableRef(IDamageable* damageable) {
    if (!damageable) return;
    auto* component = dynamic_cast<engine::Component*>(damageable);
    assert(component && "DamageableRef: an IDamageable must also derive from engine::Component");
    _component = engine::Ref<engine::Component>(component);
}

IDamageable* DamageableRef::Get() const {
    engine::Component* component = _component.Get();
    if (!component) return nullptr;
    return dynamic_cast<IDamageable*>(component);
}

bool DamageableRef::Is(const IDamageable* damageable) const {
    // A null argument matches nothing, not even an empty reference.
    if (!damageable) return false;
    const auto* component = dynamic_cast<const engine::Component*>(damageable);
    // Ids are compared, so only `damageable` has to be alive here.
    return component && component->Id() == _component.Id();
}
