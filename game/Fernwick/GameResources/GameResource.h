#pragma once
// A persistent game value held by an authored data asset: loaded from the preference store when a
// scene's GameResourceManager starts, written back on every change. Resource assets live for the
// whole process (see GameResourceAssets); managers and accessors only point at them.
#include <cstdint>
#include <string>

namespace Fernwick {

class GameResource {
  public:
    explicit GameResource(int32_t initOrder = 0) : _initOrder(initOrder) {}
    virtual ~GameResource() = default;
    GameResource(const GameResource&) = delete;
    GameResource& operator=(const GameResource&) = delete;

    /// Authored; lower values are initialised first by the manager.
    virtual int32_t InitOrder() const { return _initOrder; }
    /// The preference key the value is stored under.
    virtual std::string PrefsKey() const = 0;
    /// Drops every listener (the manager calls it when its scene ends).
    virtual void ClearEvents() = 0;
    /// Called by the manager when its scene starts: binds the accessor and loads the value.
    virtual void OnAwake() = 0;

  private:
    int32_t _initOrder;
};

}  // namespace Fernwick
