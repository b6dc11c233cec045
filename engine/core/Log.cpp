#include "engine/core/Log.h"

#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine::Log {

bool Configure(spdlog::level::level_enum level, const std::filesystem::path& file) {
    std::vector<spdlog::sink_ptr> sinks;
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_level(level);
    sinks.push_back(console);
    bool fileOk = true;
    if (!file.empty()) {
        try {
            constexpr size_t kMaxBytes = 2 * 1024 * 1024;
            constexpr size_t kFiles = 3;
            auto rotating =
                std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kMaxBytes, kFiles);
            rotating->set_level(spdlog::level::debug);
            sinks.push_back(rotating);
        } catch (const spdlog::spdlog_ex&) {
            fileOk = false;
        }
    }
    auto logger = std::make_shared<spdlog::logger>("hordeway", sinks.begin(), sinks.end());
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
