#pragma once
// A headless game with input, the audio stand-in and the UI, the scenes of
// the boot in build order (the splash first, the store second), a save
// directory of its own for the analytics log, and a store that can outlive a
// launch.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInstall.h"
#include "platform/window/WindowInstall.h"
#include "scenes/SplashScene.h"
#include "tests/support/HeadlessWorld.h"

class BootWorld : public HeadlessWorld {
 protected:
  using Saved = std::map<std::string, Engine::PrefValue, std::less<>>;

  BootWorld() {
    Install = [](Engine::Runtime& rt) {
      rt.AddService(std::make_unique<Engine::InputState>())->SetScreenSize(1280, 720);
      Engine::InstallPresentation(rt, true);
      Engine::InstallUi(rt);
    };
    // Registered again by every fixture, always in this order: the indices stay put.
    Engine::Runtime::RegisterScene("SplashScene", Scenes::BuildSplashScene);
    Engine::Runtime::RegisterScene("MainShopScene", [] { Engine::GameObject::Create("StoreStandIn"); });
  }

  void SetUp() override {
    SaveDir = std::filesystem::temp_directory_path() /
              ("shopfront-boot-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(SaveDir);
    std::filesystem::create_directories(SaveDir);
    Engine::Analytics::Shutdown();
    Engine::Analytics::Initialize(SaveDir.string());
    Launch();
  }
  void TearDown() override {
    HeadlessWorld::TearDown();
    Engine::Analytics::Shutdown();
    Engine::Log::SetEnabled(true);
    std::filesystem::remove_all(SaveDir);
  }

  // Starts the game again on the same store (what was committed survives).
  void Launch() { Boot(std::make_unique<MemoryPrefs>(Data)); }
  void Press(const std::string& button) {
    Engine::GameObject* o = Find(button);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->GetComponent<Engine::Button>()->Click()) << button << " did not take the press";
  }

  std::shared_ptr<Saved> Data = std::make_shared<Saved>();
  std::filesystem::path SaveDir;
};
