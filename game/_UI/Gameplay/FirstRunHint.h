#pragma once
// A new player is not told that the car drives and fires by itself; one line at the start of the first
// run says so and what is theirs to do. It stays until the player has picked a card (in any run), which
// is saved, so a later run starts without it.
#include "engine/core/Core.h"

class FirstRunHint : public engine::Component {
  public:
    /// Flag (1/0) set once the player has picked a card.
    static constexpr const char* kPickedKey = "HasPickedCard";

    /// Whether the player has ever picked a card.
    static bool HasPickedCard();
    /// Saves that the player has picked a card; live hints go at their next frame.
    static void MarkCardPicked();

    /// The line's object (shown and hidden).
    engine::Ref<engine::GameObject> content;

  protected:
    void Start() override;
    void Update() override;
};
