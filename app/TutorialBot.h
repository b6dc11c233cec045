#pragma once
// The bot's hand during the home scene's tutorials: while a tutorial has the screen, it waits until the
// pointing hand rests on its control and taps there, as a player following the hand would. The talent
// nodes it buys that way are written down like the shopping's, marked as the tutorial's.
#include <vector>

#include "app/ShoppingBot.h"
#include "engine/core/Scene.h"

namespace hordeway {

class TutorialBot {
  public:
    /// A tutorial has the screen: nothing but the control it points at answers.
    bool Guiding() const;
    /// One step; true when it pressed the control the hand points at.
    bool Step(engine::Scene& scene);
    /// The talent nodes bought through the tutorial since the last call.
    std::vector<Purchase> TakePurchases();

  private:
    void CheckLastPurchase();

    std::vector<Purchase> _purchases;
    int _levelBefore = -1;
    double _costBefore = 0.0;
};

}  // namespace hordeway
