/*
 * Builds spdlog loggers and installs them as the process-wide default, which is where the header's
 * logging functions send their lines. The normal logger feeds the console and, if wanted, a
 * rotating file behind a sink that drops lines while disk space is short. A capture swaps in a
 * logger that keeps lines in memory and puts the former default back when destroyed, so nested
 * captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <sys/statvfs.h>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine::Log {

namespace {

// The rotating file, skipped while the disk is nearly full. Free space is looked at every so many lines,
// not on each one: a statvfs costs more than the line.
class SpareDiskFileSink : public spdlog::sinks::base_sink<std::mutex> {
  public:
    SpareDiskFileSink(const std::filesystem::path& file, const FileLimits& limits)
        : _file(file.string(), limits.bytesPerFile, limits.olderFilesKept),
          _folder(file.parent_path()),
          _keepFree(limits.keepFreeBytes) {}

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (_linesUntilCheck-- == 0) {
            _linesUntilCheck = kLinesPerCheck;
            struct statvfs fs {};
            // If statvfs fails, the disk counts as not full and writing goes on.
            const bool full = ::statvfs(_folder.c_str(), &fs) == 0 &&
                              static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize < _keepFree;
            // Warns only on the change to paused. It goes straight to stderr because logging from
            // here would re-enter this sink, whose mutex is already held.
            if (full && !_paused) {
                std::fprintf(stderr, "hordeway: less than %llu KB free for '%s'; the log file is paused\n",
                             static_cast<unsigned long long>(_keepFree / 1024), _folder.c_str());
            }
            _paused = full;
        }
        if (!_paused) _file.log(msg);
    }
    void flush_() override { _file.flush(); }

  private:
    static constexpr int kLinesPerCheck = 32;
    // The single-threaded variant is enough, as the base class locks around each call.
    spdlog::sinks::rotating_file_sink_st _file;
    std::filesystem::path _folder;
    uint64_t _keepFree;
    int _linesUntilCheck = 0;
    bool _paused = false;
};

}  // namespace

bool Configure(spdlog::level::level_enum level, const std::filesystem::path& file, FileLimits limits) {
    std::vector<spdlog::sink_ptr> sinks;
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_level(level);
    sinks.push_back(console);
    bool fileOk = true;
    if (!file.empty()) {
        try {
            auto rotating = std::make_shared<SpareDiskFileSink>(file, limits);
            rotating->set_level(spdlog::level::debug);
            sinks.push_back(rotating);
        } catch (const spdlog::spdlog_ex&) {
            // A file that cannot be opened costs only the file sink; the logger is still installed
            // with the console.
            fileOk = false;
        }
    }
    auto logger = std::make_shared<spdlog::logger>("hordeway", sinks.begin(), sinks.end());
    // The logger filters before its sinks do, so it must let debug through for the file even when
    // the console's level is higher.
    logger->set_level(spdlog::level::debug);
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
    return fileOk;
}

namespace {
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::vector<std::string> lines;

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is a view that lasts only for this call, so the text is copied, without time
        // or level.
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};
}  // namespace

struct Capture::Impl {
    std::shared_ptr<spdlog::logger> previous;
    std::shared_ptr<CaptureSink> sink;
};

Capture::Capture() : _impl(new Impl) {
    _impl->previous = spdlog::default_logger();
    _impl->sink = std::make_shared<CaptureSink>();
    auto logger = std::make_shared<spdlog::logger>("capture", _impl->sink);
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
}

Capture::~Capture() {
    spdlog::set_default_logger(_impl->previous);
    delete _impl;
}

const std::vector<std::string>& Capture::Lines() const {
    return _impl->sink->lines;
}

bool Capture::Contains(std::string_view text) const {
    for (const auto& line : _impl->sink->lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine::Log
