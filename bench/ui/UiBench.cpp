// The UI's share of a frame with a store-sized HUD: the frame's layout and a
// press, beside a bare walk of the same objects that asks every component
// what it is (the per-frame search the layout no longer does).
#include <benchmark/benchmark.h>

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiInstall.h"

namespace {

// A HUD of 30 buttons and, like the computer, `panels` hidden panels of 40 rows
// each (name, price, three buttons); one panel open.
void BuildHud(int panels) {
  using namespace Engine;
  GameObject* hud = Ui::MakeCanvas("HUD");
  for (int i = 0; i < 30; ++i) Ui::MakeButton(hud, "Hud" + std::to_string(i), "BUTTON");
  for (int p = 0; p < panels; ++p) {
    GameObject* panel = Ui::MakePanel(hud, "Panel" + std::to_string(p), Color::Black())->Owner();
    ScrollRect* list = Ui::MakeScrollView(panel, "List", {660, 450});
    for (int r = 0; r < 40; ++r) {
      GameObject* row = Ui::MakeElement(list->Content->Owner(), "Row", {0, 64});
      row->AddComponent<Image>();
      Ui::MakeLabel(row, "Name", "Product name");
      Ui::MakeLabel(row, "Price", "12.5$");
      for (const char* b : {"-", "+", "ADD"}) Ui::MakeButton(row, b, b, {40, 40});
    }
    panel->SetActive(p == 0);
  }
}

struct UiRun {
  Engine::Runtime rt;
  explicit UiRun(int panels) {
    rt.AddService(std::make_unique<Engine::InputState>());
    Engine::InstallUi(rt);
    Engine::Runtime::RegisterScene("Hud", [panels] { BuildHud(panels); });
    rt.LoadScene("Hud");
    rt.Frame(1.f / 60);
  }
};

// The layout a frame runs (before it, every frame walked the scene asking types, twice).
void BM_UiLayout(benchmark::State& state) {
  UiRun run(int(state.range(0)));
  auto* events = Engine::EventSystem::Current();
  for (auto _ : state) events->RefreshLayout();
}
BENCHMARK(BM_UiLayout)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_UiPress(benchmark::State& state) {
  UiRun run(int(state.range(0)));
  auto* events = Engine::EventSystem::Current();
  for (auto _ : state) benchmark::DoNotOptimize(events->HitTest({640, 360}));
}
BENCHMARK(BM_UiPress)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// The bare reference: one walk of the active UI asking each component its type.
void Walk(const Engine::GameObject* o, int& n) {
  if (!o->ActiveInHierarchy()) return;
  for (auto& c : o->Components()) n += dynamic_cast<Engine::UiElement*>(c.get()) != nullptr;
  for (auto* ch : o->Children()) Walk(ch, n);
}

void BM_BareWalkWithTypeQueries(benchmark::State& state) {
  UiRun run(int(state.range(0)));
  Engine::GameObject* hud = Engine::FindObject("HUD");
  for (auto _ : state) {
    int n = 0;
    Walk(hud, n);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_BareWalkWithTypeQueries)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
