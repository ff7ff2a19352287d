/*
 * The static's lambda runs on the first call only, and turns logging off before building the
 * runtime.
 */
#include "fuzz/FuzzSupport.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace Fuzz {

void EnsureRuntime() {
  static std::unique_ptr<Engine::Runtime> rt = [] {
    Engine::Log::SetEnabled(false);
    return std::make_unique<Engine::Runtime>();
  }();
}

}  // namespace Fuzz
