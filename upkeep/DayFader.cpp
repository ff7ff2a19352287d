#include "upkeep/DayFader.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void DayFader::OnEnable() { StartSequence(Fade()); }

Engine::Sequence DayFader::Fade() {
  // Real time, so a paused game still gets its view back.
  const double start = Engine::Time::RealtimeSinceStartup();
  for (;;) {
    const float t = FadeSeconds > 0 ? float((Engine::Time::RealtimeSinceStartup() - start) / FadeSeconds) : 1.f;
    if (Curtain) Curtain->Color.a = 1.f - std::clamp(t, 0.f, 1.f);
    if (t >= 1.f) break;
    co_await Engine::NextFrame();
  }
  Owner()->SetActive(false);
}
