#include "platform/window/WindowInstall.h"

namespace Engine {
void InstallPresentation(Runtime&, bool) {}
void RegisterPresentationScriptActions() {}
}  // namespace Engine
