#pragma once
// A headless game with input and the UI installed, on an 800 x 600 screen,
// and helpers that press like a finger does.
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiInstall.h"
#include "tests/support/HeadlessWorld.h"

class UiWorld : public HeadlessWorld {
 protected:
  UiWorld() {
    Install = [](Engine::Runtime& rt) {
      rt.AddService(std::make_unique<Engine::InputState>())->SetScreenSize(800, 600);
      Engine::InstallUi(rt);
    };
  }
  Engine::InputState& In() { return *Rt().GetService<Engine::InputState>(); }
  Engine::EventSystem& Events() { return *Rt().GetService<Engine::EventSystem>(); }

  // A canvas of one canvas unit per pixel.
  static Engine::GameObject* PixelCanvas(const char* name = "Canvas", int sortOrder = 0) {
    Engine::GameObject* c = Engine::Ui::MakeCanvas(name, sortOrder);
    c->GetComponent<Engine::Canvas>()->ScaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
    return c;
  }
  // Places an element by its bottom-left corner in canvas units.
  static void At(Engine::GameObject* o, float x, float y, float w, float h) {
    auto* rt = Engine::Ui::Rt(o);
    rt->AnchorMin = rt->AnchorMax = rt->Pivot = {0, 0};
    rt->AnchoredPosition = {x, y};
    rt->SizeDelta = {w, h};
  }
  static Engine::Vector2 CenterOf(Engine::GameObject* o) { return Engine::Ui::Rt(o)->ScreenRect().Center(); }

  void Tap(Engine::Vector2 p, int finger = 0) {
    In().PointerDown(finger, p);
    Step();
    In().PointerUp(finger, p);
    Step();
  }
  void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 4, int finger = 0) {
    In().PointerDown(finger, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      float t = float(i) / float(steps);
      In().PointerMove(finger, from + (to - from) * t);
      Step();
    }
    In().PointerUp(finger, to);
    Step();
  }
};
