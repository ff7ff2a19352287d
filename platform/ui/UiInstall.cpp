#include "platform/ui/UiInstall.h"

namespace Engine {
void InstallUi(Runtime&) {}
void RegisterUiScriptActions() {}
}  // namespace Engine
