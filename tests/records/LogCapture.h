#pragma once
// Collects the engine log's lines while alive, so a test can check that a
// refusal was logged.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Log.h"

class LogCapture {
 public:
  LogCapture() {
    Engine::Log::SetEnabled(true);
    Engine::Log::Info("log capture on");  // makes sure the engine's logger exists
    logger_ = spdlog::get("shopfront");
    sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_st>(256);
    sink_->set_pattern("%v");
    if (logger_) logger_->sinks().push_back(sink_);
  }
  ~LogCapture() {
    if (!logger_) return;
    auto& sinks = logger_->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  bool Has(const std::string& text) const {
    for (auto& line : sink_->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Lines logged after "log capture on".
  size_t Count() const { return sink_->last_formatted().size(); }

 private:
  std::shared_ptr<spdlog::logger> logger_;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_st> sink_;
};
