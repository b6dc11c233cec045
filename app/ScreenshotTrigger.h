#pragma once
// When `--screenshot-on EVENT` takes its picture: at the moment the named screen of the real game has
// come up and settled, so the README's pictures show the scenes a player sees. "cards": a card menu is
// revealed and waits for a pick; "pause": the pause panel is open (the trigger presses the HUD's pause
// button itself, `--after` seconds into the run); "finish": the end-of-run panel has come up.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace hordeway {

class ScreenshotTrigger {
  public:
    enum class Event { Finish, Pause, Cards };

    /// The events' names as the command line takes them.
    static const std::vector<std::string>& Names();
    static std::optional<Event> Parse(std::string_view name);

    /// `after`: seconds of real time before the trigger may fire (for "pause", before it presses).
    ScreenshotTrigger(Event event, float after) : _event(event), _after(after) {}

    /// Checked once a frame, after the frame ran: true on the frame the picture should be taken.
    bool Ready(engine::Engine& engine);

  private:
    /// Seconds the screen must have stood before the picture (its opening clip has played).
    static constexpr float kSettleSeconds = 0.6f;

    bool ScreenUp(engine::Engine& engine);

    Event _event;
    float _after;
    bool _pressedPause = false;
    double _upSince = -1.0;
};

}  // namespace hordeway
