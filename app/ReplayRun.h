#pragma once
// --replay FILE: re-simulates a recorded run headless, on a throwaway copy of the save it started
// from, and compares the state digest wherever the recording took one. Prints where it first differs
// (exit 1) or that it matched (exit 0); an unreadable or malformed file exits 2, a file recorded on
// other content 1. Never touches the player's own save.
#include <cstdint>
#include <filesystem>
#include <string>

namespace hordeway {

/// `maxFrames` > 0 replays only that many frames from the start.
int RunReplay(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
              uint64_t maxFrames);

}  // namespace hordeway
