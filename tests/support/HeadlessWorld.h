#pragma once
// A headless game for tests: in-memory store, fixed seed, 60 frames a second.
// By default only the core and input are installed, so a test links just what it uses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"

class HeadlessWorld : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }
  void TearDown() override { rt_.reset(); }

  // What a boot installs besides input; tests of the whole game set it to the full platform.
  std::function<void(Engine::Runtime&)> Install;
  // (Re)starts the game; a backend keeps values across boots.
  void Boot(std::unique_ptr<Engine::PrefsBackend> store = nullptr, uint64_t seed = 1);
  Engine::Runtime& Rt() { return *rt_; }

  // Builds a scene from `build` and loads it (callbacks run as in a real load).
  void LoadScene(std::function<void()> build, const std::string& name = "TestScene");
  void LoadScene(const std::string& registeredName);
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  // The first object of that name, active or not; fails the test when missing.
  Engine::GameObject* Find(const std::string& name);
  // Runs script text to its end (or `maxSeconds` of game time); returns the failure, empty on success.
  std::string RunScript(const std::string& text, double maxSeconds = 120);

  std::unique_ptr<Engine::Runtime> rt_;
};

// A store backend kept in memory across boots, standing in for the save file.
class MemoryPrefs final : public Engine::PrefsBackend {
 public:
  explicit MemoryPrefs(std::shared_ptr<std::map<std::string, Engine::PrefValue, std::less<>>> data)
      : data_(std::move(data)) {}
  std::map<std::string, Engine::PrefValue, std::less<>> LoadAll() override { return *data_; }
  bool Commit(const std::map<std::string, Engine::PrefValue, std::less<>>& changed) override {
    for (auto& [k, v] : changed) (*data_)[k] = v;
    return true;
  }

 private:
  std::shared_ptr<std::map<std::string, Engine::PrefValue, std::less<>>> data_;
};
