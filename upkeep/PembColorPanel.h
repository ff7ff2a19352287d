#pragma once
// The store-colour panel: three sliders (red, green, blue) repaint the
// store's paintable surfaces live while the panel is open. The sliders store
// their own values as they move, so there is no confirm step; the store
// controller re-applies the stored colour at every start.
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {
class MeshRenderer;
class Slider;
}  // namespace Engine
class PembCustomColor;

class PembColorPanel : public Engine::Behaviour<PembColorPanel> {
 public:
  Engine::Ref<Engine::Slider> ValueR, ValueG, ValueB;  // each 0..1, each with its SliderMods
  // Hidden while the panel is open, shown again by BackOriginal.
  Engine::Ref<Engine::GameObject> PlayerPanel, ComputePanel, WorkCustomizePanel;
  // The screen the computer opens on; the upgrade screen takes its place on the way back.
  Engine::Ref<Engine::GameObject> CataloguePanel;
  Engine::Ref<PembCustomColor> Paint;  // the surfaces it recolours

  void LateUpdate() override { SetModeColor(); }
  // Applies the three slider values to every surface.
  void SetModeColor();
  // The back control: the hidden panels come back and this panel closes.
  void BackOriginal();
  // The scene's way in: hides the three panels and shows this one.
  void Open();

  // The colour rule shared with the start-up paint: a renderer's second
  // material when it has more than one, else its only one.
  static void ApplyColor(const std::vector<Engine::Ref<Engine::MeshRenderer>>& Renders, Engine::Color c);
};
