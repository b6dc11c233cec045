#pragma once
// A recorded run (--record FILE, --replay FILE): what the run started from (seed, content, the save as
// it stood, screen size) and, frame by frame, everything from outside the simulation that drove it —
// the sampled pointer and key events (a player's or the bot's taps alike), frame times that were not
// the nominal one, window focus, and the scenes the bot loaded by itself. The state digests taken every
// second of game time are what a replay must meet.
//
// On disk: JSON lines. The first line is the header ({"format": "hordeway-replay", "version": 1, ...});
// each later line is one frame with something in it ({"frame": N, "input": [...], ...}) or one digest
// ({"frame": N, "digest": {...}}), in frame order.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/StateDigest.h"
#include "engine/core/Result.h"
#include "engine/input/Input.h"
#include "engine/store/PrefOp.h"

namespace hordeway {

/// A scene the bot loaded itself (not through a button), after choosing `chapter` when it has one.
struct ReplaySceneLoad {
    std::string scene;
    std::optional<int> chapter;
};

/// What arrived from outside for one frame; frames with nothing in them are not stored.
struct ReplayFrame {
    uint64_t frame = 0;          // the engine's frame count during that frame (the first frame is 1)
    std::optional<float> delta;  // empty: the replay's nominal frame time
    std::optional<std::pair<int, int>> screen;      // the window's size changed before this frame
    std::optional<bool> focus;                      // the window gained or lost focus before this frame
    std::vector<engine::InputEvents::Event> input;  // as the InputSystem sampled them
    std::optional<ReplaySceneLoad> load;            // at the end of this frame
};

/// The state a replay must meet at the end of a frame.
struct ReplayCheck {
    uint64_t frame = 0;
    StateDigest digest;
};

struct Replay {
    static constexpr int kVersion = 1;

    uint64_t seed = 0;
    /// ContentHash of the content folder the run loaded.
    std::string contentHash;
    float frameTime = 1.0f / 60.0f;
    bool developerTools = false;
    /// The run began straight in this chapter's run, before the first frame.
    std::optional<int> startChapter;
    std::pair<int, int> screen{1080, 1920};
    /// The whole save as the run began.
    std::vector<std::pair<std::string, engine::PrefValue>> profile;
    /// Frames the run lasted.
    uint64_t frames = 0;
    std::vector<ReplayFrame> inputs;  // sorted by frame, one entry per frame at most
    std::vector<ReplayCheck> checks;  // sorted by frame
};

/// A hash of every file under `root` (relative paths and bytes, in path order), e.g. "fnv1a64:0123...".
/// Errors name the folder or file that could not be read.
engine::Result<std::string> ContentHash(const std::filesystem::path& root);

std::string ReplayText(const Replay& replay);
/// Whether SaveReplay could write `file` (its temporary is made and removed); the error names the file.
engine::Result<void> CheckReplayWritable(const std::filesystem::path& file);
/// Writes the file whole or not at all (a temporary beside it, then renamed); errors name the file.
engine::Result<void> SaveReplay(const Replay& replay, const std::filesystem::path& file);
/// Reads and checks a replay; errors name the file, the line and what is wrong with it.
engine::Result<Replay> LoadReplay(const std::filesystem::path& file);
/// The same, from text; `name` stands for the file in messages.
engine::Result<Replay> ParseReplay(const std::string& text, const std::string& name);

}  // namespace hordeway
