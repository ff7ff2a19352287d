// shopfront: the game. See README.md for the options and scripted play.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/Options.h"
#include "app/bot/Autoplay.h"
#include "platform/Platform.h"
#include "platform/core/Dump.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SaveDir.h"
#include "platform/core/Script.h"
#include "platform/services/AdSettings.h"
#include "platform/store/SqlitePrefs.h"
#include "platform/window/SceneRenderer.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  App::Options opt;
  std::string error;
  // One line for what is wrong and where to read more; the usage itself only on --help.
  auto badArgument = [](const std::string& message) {
    std::cerr << "shopfront: " << message << "\n" << App::HelpPointer();
    return 2;
  };
  if (!App::ParseOptions({argv + 1, argv + argc}, opt, error)) return badArgument(error);
  if (opt.Help) {
    std::cout << App::Usage();
    return 0;
  }
  if (opt.Version) {
    std::cout << "shopfront " << SHOPFRONT_VERSION << "\n";
    return 0;
  }
  // Said before anything else starts: a window that cannot open is no
  // reason to play on unseen for ever.
  if (!opt.Headless && !App::HasDisplay()) {
    std::cerr << "shopfront: " << App::NoDisplayMessage() << "\n";
    return 1;
  }
  // Static: in a browser the page's loop outlives this function (see RunWindowed).
  static Scenes::Content content;
  if (!Scenes::LoadContent(content, error)) {
    std::cerr << "shopfront: " << error << "\n";
    return 1;
  }

  Engine::ShadowQuality shadows = Engine::ShadowQuality::High;
  if (Engine::Graphics::ParseShadows(opt.Shadows, shadows)) Engine::Graphics::SetShadows(shadows);
  Engine::Graphics::SetMultisampling(opt.Msaa);

  Engine::RegisterPlatformScriptActions();
  Scenes::RegisterAll(content);

  std::vector<Engine::ScriptLine> script;
  if (!opt.ScriptFile.empty() && !Engine::Script::Load(opt.ScriptFile, script, error)) {
    std::cerr << "shopfront: " << error << "\n";
    return 2;
  }
  // Past a file-size limit a write then fails (EFBIG) like a full disk, and the
  // save says so, instead of the signal ending the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string saveDir = Engine::ResolveSaveDir(opt.SaveDir, error);
  if (saveDir.empty()) {
    std::cerr << "shopfront: " << error << "\n";
    return 1;
  }
  // Before the save is even opened: two games on one save would overwrite each other.
  if (Engine::LockSaveDir(saveDir, error) != Engine::SaveLock::Held) {
    std::cerr << "shopfront: " << error << "\n";
    return 1;
  }

  Engine::Ads::NetworkSettings ads;
  if (!Engine::Settings::AdNetworkSettings(opt.Ads, opt.Headless, ads, error)) return badArgument(error);

  Engine::RuntimeOptions ro;
  ro.Seed = opt.Seed;
  ro.Headless = opt.Headless;
  try {
    ro.Store = Engine::OpenSqlitePrefs((std::filesystem::path(saveDir) / "prefs.sqlite3").string());
  } catch (const Engine::SaveFileError& e) {
    std::cerr << "shopfront: " << e.what() << "\n";
    return 1;
  }

  int code = 0;
  {
    static std::optional<Engine::Runtime> runtime;
    Engine::Runtime& rt = runtime.emplace(std::move(ro));
    // Gone at the end of this block, as a local would be; in a browser the
    // block is never left, and the game runs on for the page's life.
    struct Ends {
      ~Ends() { runtime.reset(); }
    } ends;
    Engine::PlatformStatus platform = Engine::InstallPlatform(rt, {opt.Headless, saveDir});
    if (!opt.Headless && !platform.Window) {
      std::cerr << "shopfront: " << platform.WindowError << "; " << App::HeadlessHint() << "\n";
      return 1;
    }
    Engine::Ads::Configure(ads);
    if (!opt.Scene.empty()) {
      rt.LoadScene(opt.Scene);
      if (rt.ActiveSceneIndex() < 0) return badArgument("there is no scene \"" + opt.Scene + "\"");
    } else {
      rt.LoadScene(0);
    }
#if defined(__EMSCRIPTEN__)
    Engine::Script::TrackNames();  // the page's test names objects as scripts do
#endif
    if (!opt.ScriptFile.empty()) Engine::Script::Run(std::move(script));
    if (opt.Autoplay) App::Bot::Start(opt.Seed);

    Engine::HostOptions ho;
    ho.Seconds = opt.Seconds;
    ho.Screenshot = opt.Screenshot;
    ho.FixedStep = !opt.ScriptFile.empty() && !opt.RealTime;
    if (opt.Width > 0) {
      ho.Width = opt.Width;
      ho.Height = opt.Height;
      if (auto* in = rt.GetService<Engine::InputState>(); in && opt.Headless) in->SetScreenSize(opt.Width, opt.Height);
    }
    code = opt.Headless ? Engine::RunHeadless(rt, ho) : Engine::RunWindowed(rt, ho);
    if (rt.Store().HasPending()) {
      std::cerr << "shopfront: this session's progress was not saved: " << rt.Store().SaveProblem() << "\n";
      code = code ? code : 1;
    }
    if (!opt.DumpFile.empty() && !Engine::WriteSceneDump(opt.DumpFile, &error)) {
      std::cerr << "shopfront: " << error << "\n";
      code = code ? code : 1;
    }
    if (opt.Autoplay) std::cout << App::Bot::SummaryLine("end") << std::endl;
    if (!Engine::Script::Failure().empty()) std::cerr << "shopfront: " << Engine::Script::Failure() << "\n";
  }
  return code;
}
