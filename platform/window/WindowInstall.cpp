/*
 * Adds the window's services to the runtime: axis input, the scene renderer, audio and world taps.
 * Unless headless, it first tries a real GL window and mixer, and falls back to the base
 * SceneRenderer and AudioSystem, so both services exist either way. The joystick and world label
 * painters are added only with a window, and its renderer adopts them.
 */
#include "platform/window/WindowInstall.h"

#include <imgui.h>

#include "platform/core/Host.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Overlay.h"
#include "platform/window/AudioSystem.h"
#include "platform/window/AxisInput.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/MixerAudio.h"
#include "platform/window/Presentation.h"
#include "platform/window/WorldLabels.h"
#include "platform/window/WorldTaps.h"

namespace Engine {
namespace {

// Under the HUD: the UI's painters use higher orders.
constexpr int kJoystickPaintOrder = -100;
constexpr int kWorldLabelPaintOrder = -200;

void PaintJoystick() {
  if (!Runtime::Exists()) return;
  AxisInput* axes = Runtime::Current().GetService<AxisInput>();
  ImDrawList* dl = Presentation::OverlayDrawList();
  if (!axes || !dl || !axes->TouchSeen()) return;
  const Vector2 c = Presentation::ScreenToUi(axes->JoystickCenter());
  // The radius is in pixels, as the centre is.
  const float r = Presentation::ScreenToUi(axes->JoystickCenter() + Vector2{axes->JoystickRadius(), 0}).x - c.x;
  const Vector2 v = axes->JoystickValue();
  const ImU32 alpha = axes->JoystickHeld() ? 150 : 70;
  dl->AddCircleFilled({c.x, c.y}, r, IM_COL32(20, 20, 30, alpha / 2), 40);
  dl->AddCircle({c.x, c.y}, r, IM_COL32(255, 255, 255, alpha), 40, 3.f);
  // UI y grows downwards and the stick's value upwards, hence the minus: value (0, 1) with the
  // centre at y 500 and radius 60 puts the knob's middle at 440, on the ring.
  dl->AddCircleFilled({c.x + v.x * r, c.y - v.y * r}, r * 0.42f, IM_COL32(255, 255, 255, alpha + 40), 32);
}

}  // namespace

std::string InstallPresentation(Runtime& rt, bool headless) {
  rt.AddService(std::make_unique<AxisInput>());

  std::unique_ptr<SceneRenderer> renderer;
  std::string error;
  if (!headless) {
    HostOptions defaults;
    if (auto gl = GlRenderer::Create(defaults.Width, defaults.Height, error)) {
      int w, h;
      gl->GetWindow().DrawableSize(w, h);
      // Input gets the real drawable size, which can differ from the size asked for.
      if (InputState* in = rt.GetService<InputState>()) in->SetScreenSize(w, h);
      gl->AdoptPainter(Overlay::AddPainter(kJoystickPaintOrder, PaintJoystick));
      // Under the HUD, over the 3D view.
      gl->AdoptPainter(Overlay::AddPainter(kWorldLabelPaintOrder, WorldLabels::Paint));
      renderer = std::move(gl);
    } else {
      // Callers read an empty text as "no failure", so a failure without a reason is given one.
      if (error.empty()) error = "cannot open a window";
      Log::Warning("No window (" + error + "); running without one.");
    }
  }
  if (!renderer) renderer = std::make_unique<SceneRenderer>();
  // Registered under the base type, the one RunWindowed looks up before it checks for a
  // GlRenderer.
  rt.AddService<SceneRenderer>(std::move(renderer));

  // With no sound card the recording stand-in plays silently, as it does headless.
  std::unique_ptr<AudioSystem> audio;
  if (!headless) audio = MixerAudio::Open();
  if (!audio) audio = std::make_unique<AudioSystem>();
  rt.AddService<AudioSystem>(std::move(audio));

  rt.AddService(std::make_unique<WorldTaps>());
  return error;
}

}  // namespace Engine
