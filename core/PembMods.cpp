/*
 * Fades emission colours in small steps: an object is listed the first time SetHigh gets it, and
 * Update then pulls each listed object that still exists toward black every frame, so a caller has
 * to repeat SetHigh with true to hold the glow.
 */
#include "core/PembMods.h"

#include <algorithm>

#include "platform/window/MeshRenderer.h"

void PembMods::SetHigh(Engine::GameObject* Model, bool Up) {
  if (!Model) return;
  if (std::none_of(modsHighDone.begin(), modsHighDone.end(), [&](auto& r) { return r.Get() == Model; }))
    modsHighDone.push_back(Model);
  Engine::Color target{0, 0, 0, 1};
  if (Up) {
    const bool sign = Model->GetChild(0) && Model->GetChild(0)->Name == "CloseStatus";
    target = sign ? Engine::Color{1, 0, 0, 1} : Engine::Color{1 / 3.f, 1 / 3.f, 1 / 3.f, 1 / 3.f};
  }
  for (auto* r : Model->GetComponentsInChildren<Engine::MeshRenderer>(true))
    for (auto& m : r->Materials) {
      // Each call closes 30% of the remaining gap: from black toward red, 0.3 and then 0.51.
      const Engine::Color cur = m.GetColor("_EmissionColor");
      m.EnableKeyword("_EMISSION");
      m.SetColor("_EmissionColor", Engine::Color::Lerp(cur, target, 0.3f));
    }
}

void PembMods::Update() {
  for (size_t i = 0; i < modsHighDone.size(); ++i)
    if (modsHighDone[i]) SetHigh(modsHighDone[i].Get(), false);
}
