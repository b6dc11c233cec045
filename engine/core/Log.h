#pragma once
// The platform log. Everything goes through spdlog's default logger, which the app points at the
// console and at the profile's log file; tests may install a capturing sink.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

namespace engine::Log {

template <class... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
    spdlog::debug(f, std::forward<Args>(args)...);
}
template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    spdlog::info(f, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
    spdlog::warn(f, std::forward<Args>(args)...);
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    spdlog::error(f, std::forward<Args>(args)...);
}

/// How much of the disk the log file may take. The save shares the disk, and on a nearly full one the
/// game's own chatter must never be what keeps progress from being saved.
struct FileLimits {
    size_t bytesPerFile = 256 * 1024;
    size_t olderFilesKept = 2;  // hordeway.1.log, hordeway.2.log
    /// Below this much free space on the log's file system, lines go to the console only.
    uint64_t keepFreeBytes = 4 * 1024 * 1024;
};

/// Console plus, when `file` is not empty, a rotating log file within `limits`. Returns false (and keeps
/// the console) when the file cannot be opened.
bool Configure(spdlog::level::level_enum level, const std::filesystem::path& file, FileLimits limits = {});

/// Test helper: records every line logged while it lives.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& Lines() const;
    bool Contains(std::string_view text) const;

  private:
    struct Impl;
    Impl* _impl;
};

}  // namespace engine::Log
