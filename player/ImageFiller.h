#pragma once
// A bar that fills over `fillDuration` seconds each time it is shown,
// from whatever amount it shows, and ends full.
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

class ImageFiller : public Engine::Behaviour<ImageFiller> {
 public:
  Engine::Ref<Engine::Image> fillImage;
  float fillDuration = 4;

  void OnEnable() override;
  Engine::Sequence FillImageOverTime();
};
