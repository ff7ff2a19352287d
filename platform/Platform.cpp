/*
 * Fills a runtime with the engine's services and registers the scripted actions that go with them.
 * InstallPlatform starts analytics, then adds input, physics, presentation, UI and ads in that
 * order, and reports how opening the window went.
 */
#include "platform/Platform.h"

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/physics/PhysicsInstall.h"
#include "platform/core/Log.h"
#include "platform/services/AdSettings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/UiInstall.h"
#include "platform/window/WindowInstall.h"

namespace Engine {

PlatformStatus InstallPlatform(Runtime& rt, const PlatformOptions& options) {
  PlatformStatus status;
  Analytics::Initialize(options.SaveDir);
  rt.AddService(std::make_unique<InputState>());  // first: everything reads input
  InstallPhysics(rt);
  status.WindowError = InstallPresentation(rt, options.Headless);
  // A headless run reports no window even when there is no error.
  status.Window = !options.Headless && status.WindowError.empty();
  InstallUi(rt);
  // $SHOPFRONT_ADS over the defaults; the program applies its --ads flag after.
  Ads::NetworkSettings ads;
  // On failure the settings start again from a fresh object, so nothing half-read survives; Fill
  // then becomes 0 when headless and 1 otherwise.
  if (std::string error; !Settings::AdNetworkSettings("", options.Headless, ads, error)) {
    Log::Warning(error + "; the ad network keeps its defaults");
    ads = Ads::NetworkSettings{};
    ads.Fill = options.Headless ? 0 : 1;
  }
  Ads::Install(rt, ads);
  return status;
}

void RegisterPlatformScriptActions() {
  Script::RegisterCoreActions();
  RegisterPhysicsScriptActions();
  RegisterPresentationScriptActions();
  RegisterUiScriptActions();
  Ads::RegisterScriptActions();
}

}  // namespace Engine
