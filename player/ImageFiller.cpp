/*
 * Each enabling starts a sequence that raises the image's fill a little every frame.
 */
#include "player/ImageFiller.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void ImageFiller::OnEnable() {
  if (!fillImage) {
    Engine::Log::Error("Fill Image component not assigned.");
    return;
  }
  StartSequence(FillImageOverTime());
}

Engine::Sequence ImageFiller::FillImageOverTime() {
  float elapsed = 0;
  while (elapsed < fillDuration) {
    const float dt = Engine::Time::DeltaTime();
    elapsed += dt;
    // With the default 4 seconds, a frame of 0.1 s adds 0.025.
    if (fillImage) fillImage->FillAmount += dt / fillDuration;
    co_await Engine::NextFrame();
  }
  // Hides rounding and the amount it started from; a duration of zero comes straight here.
  if (fillImage) fillImage->FillAmount = 1;
}
