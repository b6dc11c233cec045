#pragma once
// The scene's registry of damageables by type name. Only the vehicle and zombies register; spawners
// take element 0 of the "Car" list as every zombie's target. Lists keep registration order, are made on
// the first registration of a type and are never removed.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Damageable/IDamageable.h"

class DamageablesManager : public engine::Component {
  public:
    /// The stored manager; when none is stored or it was destroyed, the scene is searched (inactive
    /// objects included) and the result stored. nullptr when the scene holds none.
    static DamageablesManager* Instance();

    /// Appends to the list of its DamageableType (made when missing). Added twice: listed twice.
    void AddDamageable(IDamageable* damageable);
    /// Removes the first occurrence from the list of its type; nothing when not listed or no list.
    void RemoveDamageable(IDamageable* damageable);
    /// The live list for `damageableType`; read it at once, do not keep it. A type that never registered
    /// reads as an empty list (no list is made on lookup). Entries read nullptr once their object is gone.
    const std::vector<DamageableRef>& GetDamageable(const std::string& damageableType) const;
    bool HasList(const std::string& damageableType) const { return _damageables.count(damageableType) != 0; }

  private:
    inline static engine::Ref<DamageablesManager> _instance;
    std::unordered_map<std::string, std::vector<DamageableRef>> _damageables;
};
