#pragma once
// A screen element that runs the garbage sweep when pressed; it uses the
// garbage panel's level, fee and message box, and keeps its own search state.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/UiElement.h"

class PembBox;
class GarbageManager;

class GarbageCleaner : public Engine::Behaviour<GarbageCleaner>, public Engine::IPointerDownHandler {
 public:
  Engine::Ref<GarbageManager> Panel;  // whose level, fee and message box it uses; set by the scene
  std::vector<Engine::Ref<PembBox>> foundBoxes;
  int TotalActive = 0;
  float level = 0;
  float Price = 0;
  bool Finding = false;

  void OnPointerDown(const Engine::PointerEvent& e) override;
  void GarbageCollection();
  Engine::Sequence clearGarbage();
};
