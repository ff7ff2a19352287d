#pragma once
// The engine log. It can be switched off at run time; errors are still counted.
#include <string_view>

namespace Engine::Log {

void SetEnabled(bool on);
bool Enabled();
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// Errors logged since start, whether or not the log was on (tests use it).
int ErrorCount();

}  // namespace Engine::Log
