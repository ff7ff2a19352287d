/*
 * Copies the slider values onto the surfaces listed by Paint in each LateUpdate, and swaps this
 * panel with the three it covers. Open and BackOriginal are a pair: what one hides the other
 * shows, except the catalogue, which only the way back touches.
 */
#include "upkeep/PembColorPanel.h"

#include "platform/ui/Slider.h"
#include "platform/window/MeshRenderer.h"
#include "upkeep/PembCustomColor.h"

namespace {
void Show(const Engine::Ref<Engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
// A missing slider counts as 0, so its colour channel goes dark.
float ValueOf(const Engine::Ref<Engine::Slider>& s) { return s ? s->Value() : 0.f; }
}  // namespace

void PembColorPanel::ApplyColor(const std::vector<Engine::Ref<Engine::MeshRenderer>>& Renders, Engine::Color c) {
  for (const auto& r : Renders) {
    if (!r || r->Materials.empty()) continue;
    // Taken by reference, so the colour reaches the renderer's own material and not a copy.
    Engine::Material& m = r->Materials.size() > 1 ? r->Materials[1] : r->Materials[0];
    m.SetColor("_Color", c);
    m.SetMainColor(c);
  }
}

void PembColorPanel::SetModeColor() {
  if (!Paint) return;
  ApplyColor(Paint->Renders, {ValueOf(ValueR), ValueOf(ValueG), ValueOf(ValueB), 1.f});
}

void PembColorPanel::BackOriginal() {
  Show(PlayerPanel, true);
  Show(ComputePanel, true);
  // Showing the computer opens its catalogue too, which would lie under the upgrades.
  if (WorkCustomizePanel && WorkCustomizePanel != CataloguePanel) Show(CataloguePanel, false);
  Show(WorkCustomizePanel, true);
  Owner()->SetActive(false);
}

void PembColorPanel::Open() {
  Show(PlayerPanel, false);
  Show(ComputePanel, false);
  Show(WorkCustomizePanel, false);
  Owner()->SetActive(true);
}
