/*
 * Fills the inherited Install hook with input first, then physics, then presentation, and
 * registers the presentation's script actions in the constructor, so they exist before a test body
 * runs a script.
 */
#pragma once
// A headless game with input, physics and the window's stand-ins installed.
#include "platform/core/Input.h"
#include "platform/physics/PhysicsInstall.h"
#include "platform/window/WindowInstall.h"
#include "tests/support/HeadlessWorld.h"

class WindowWorld : public HeadlessWorld {
 protected:
  WindowWorld() {
    Install = [](Engine::Runtime& rt) {
      rt.AddService(std::make_unique<Engine::InputState>());
      Engine::InstallPhysics(rt);
      Engine::InstallPresentation(rt, true);
    };
    Engine::RegisterPresentationScriptActions();
  }
  Engine::InputState& In() { return *Rt().GetService<Engine::InputState>(); }
};
