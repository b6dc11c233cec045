#pragma once
// PNG output of a read-back frame.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// Writes `rgba` (w*h*4 bytes; rows from the bottom when `bottomUp`, as GL reads them) as a PNG at
/// `path`. The file is written beside the target and renamed over it once complete, so a failure
/// never leaves a truncated picture or destroys the previous one.
Result<void> WritePng(const std::filesystem::path& path, int width, int height,
                      const std::vector<uint8_t>& rgba, bool bottomUp);

}  // namespace engine
