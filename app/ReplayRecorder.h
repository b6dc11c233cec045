#pragma once
// --record FILE: writes down, frame by frame, whatever reaches the simulation from outside (the
// InputSystem's sampled events — a player's or the bot's taps alike —, frame times, window size and
// focus, the scenes the bot loads by itself) and the state digest once every second of game time. Add
// it after the InputSystem and the bot, so its EndFrame sees the frame finished.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/ReplayFile.h"
#include "engine/core/Scene.h"
#include "engine/store/PrefStore.h"

namespace hordeway {

class GameData;

/// What a recording starts from, taken as the run begins: the seed, the content folder's hash and the
/// whole save. Fails, naming the file or folder, when `file` cannot be written (better now than after
/// the run) or the content cannot be read.
engine::Result<Replay> BeginRecording(const std::filesystem::path& file, uint64_t seed,
                                      const std::filesystem::path& contentRoot,
                                      const engine::PrefStore& store, bool developerTools,
                                      std::optional<int> startChapter);

class ReplayRecorder : public engine::FrameHooks {
  public:
    /// `start` comes from BeginRecording. Observes `input` until Finish.
    ReplayRecorder(GameData& data, engine::InputSystem& input, Replay start);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void EndFrame() override;

    /// The window's focus changed (between frames: it counts for the next one).
    void OnFocusChanged(bool focused);
    /// The bot loaded `scene` itself at the end of this frame, after choosing `chapter`.
    void OnSceneLoaded(const std::string& scene, std::optional<int> chapter);

    /// The run as recorded, ended by a digest of the last frame. Stops observing the input.
    Replay Finish();

  private:
    void OnInput(const engine::InputEvents& events);
    ReplayFrame& Frame(uint64_t frame);

    GameData& _data;
    engine::InputSystem& _input;
    Replay _replay;
    std::pair<int, int> _screen;
    long long _lastSecond = 0;
    bool _observing = true;
};

}  // namespace hordeway
