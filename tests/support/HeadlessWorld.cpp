/*
 * Runs a game runtime for tests without a window: a boot replaces the runtime, scenes load into
 * it, and tests move it on in fixed frames of 1/60 s. Scripts run on the same stepping, so their
 * time limit is counted in frames, not real time.
 */
#include "tests/support/HeadlessWorld.h"

#include "platform/core/Input.h"
#include "platform/core/Script.h"

void HeadlessWorld::Boot(std::unique_ptr<Engine::PrefsBackend> store, uint64_t seed) {
  // The old runtime is destroyed before the new one is built, so the two never exist side by side.
  rt_.reset();
  Engine::Script::RegisterCoreActions();
  Engine::RuntimeOptions o;
  o.Seed = seed;
  o.Headless = true;
  o.Store = std::move(store);
  rt_ = std::make_unique<Engine::Runtime>(std::move(o));
  if (Install) Install(*rt_);
  else rt_->AddService(std::make_unique<Engine::InputState>());
}

void HeadlessWorld::LoadScene(std::function<void()> build, const std::string& name) {
  Engine::Runtime::RegisterScene(name, std::move(build));
  rt_->LoadScene(name);
}

void HeadlessWorld::LoadScene(const std::string& name) { rt_->LoadScene(name); }

void HeadlessWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) rt_->Frame(1.f / 60.f);
}

// Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20.
void HeadlessWorld::StepSeconds(double s) { Step(int(s * 60.0 + 0.5)); }

Engine::GameObject* HeadlessWorld::Find(const std::string& name) {
  Engine::GameObject* o = Engine::FindObjectIncludingInactive(name);
  EXPECT_NE(o, nullptr) << "no object named " << name;
  return o;
}

std::string HeadlessWorld::RunScript(const std::string& text, double maxSeconds) {
  std::vector<Engine::ScriptLine> lines;
  std::string error;
  if (!Engine::Script::Parse(text, lines, error)) return error;
  Engine::Script::Run(std::move(lines));
  for (int f = 0; f < int(maxSeconds * 60) && Engine::Script::Running(); ++f) Step();
  if (Engine::Script::Running()) return "script still running after " + std::to_string(maxSeconds) + " s";
  return Engine::Script::Failure();
}
