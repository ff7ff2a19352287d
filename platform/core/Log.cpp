/*
 * Writes engine messages to stderr through one shared spdlog logger and keeps a count of errors
 * that does not depend on the on/off switch.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine::Log {
namespace {
bool g_enabled = true;
int g_errors = 0;
spdlog::logger& Logger() {
  static auto logger = [] {
    auto l = spdlog::stderr_color_st("shopfront");
    l->set_pattern("[%L] %v");
    return l;
  }();
  return *logger;
}
}  // namespace

void SetEnabled(bool on) { g_enabled = on; }
bool Enabled() { return g_enabled; }
void Info(std::string_view m) {
  // The message goes in as an argument, so braces in its text are not read as a format.
  if (g_enabled) Logger().info("{}", m);
}
void Warning(std::string_view m) {
  if (g_enabled) Logger().warn("{}", m);
}
void Error(std::string_view m) {
  ++g_errors;
  if (g_enabled) Logger().error("{}", m);
}
int ErrorCount() { return g_errors; }

}  // namespace Engine::Log
