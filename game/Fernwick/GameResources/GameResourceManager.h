#pragma once
// The scene component that starts the game resources: when it wakes it collects the assets it
// references, initialises them in InitOrder (binding the static accessors and loading the saved
// values), and when it is destroyed it drops every listener, so nothing registered in one scene is
// called in the next. It wakes right after the events manager and before the other components.
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Fernwick {

class GameResource;
class Cash;
class LevelNumber;
struct GameResourceAssets;

class GameResourceManager : public engine::Component {
  public:
    static constexpr int kExecutionOrder = -1;

    GameResourceManager() = default;
    /// References the assets of `assets`, which must outlive the manager (they live for the process).
    explicit GameResourceManager(GameResourceAssets& assets);
    GameResourceManager(Cash* cash_, LevelNumber* levelNumber_);

    /// The live manager, or nullptr when none has woken or it was destroyed.
    static GameResourceManager* Instance();
    /// The live manager's resource whose exact type is `type` (a derived type does not match), or
    /// nullptr (also with no manager).
    static GameResource* FindEventByType(const std::type_info& type);

    /// The collected resources in initialisation order; empty until the manager wakes.
    const std::vector<GameResource*>& dataSources() const { return _dataSources; }

    // Authored references, in this order (equal InitOrder keeps it).
    Cash* cash = nullptr;
    LevelNumber* levelNumber = nullptr;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static engine::Ref<GameResourceManager>& InstanceRef();

    std::vector<GameResource*> _dataSources;
};

}  // namespace Fernwick
