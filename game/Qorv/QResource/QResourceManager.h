#pragma once
// The scene's door to the two currencies. Other components reach it through Instance().
#include "engine/core/Core.h"
#include "game/Qorv/QResource/QResource.h"

class QResourceManager : public engine::Component {
  public:
    /// The manager of the loaded scene (searched once, inactive objects included, then cached);
    /// nullptr when the scene has none.
    static QResourceManager* Instance();

    /// Authored: the currency assets (they live for the whole process).
    CoinQResource* coinQResource = nullptr;
    StarQResource* starQResource = nullptr;

  protected:
    /// Empties both currencies' events so no listener of the finished scene stays registered.
    void OnDestroy() override;
};
