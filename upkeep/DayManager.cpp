/*
 * Runs the day as a countdown: each frame Tick advances the clock label, blends the ambient light
 * and spends playTime. When that runs out, isDayOver stops further ticks, so clock and light hold
 * still until a click on the button reaches EndDay. The clock never ends the day; it only restarts
 * itself.
 */
#include "upkeep/DayManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/window/Lighting.h"

float DayManager::DrawStartTime() {
  return float(Engine::Random::Range(180, 720) + Engine::Random::Range(40, 60));
}

std::string DayManager::FormatClock(int minutes, int seconds) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

std::string DayManager::Weekday() {
  static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return names[std::clamp(local.tm_wday, 0, 6)];
}

void DayManager::StartTimer() { currentTimer = DrawStartTime(); }

void DayManager::Start() {
  if (dayText) dayText->SetText(Weekday());
  StartTimer();
  if (dayEndButton) {
    // The listener tests this Ref before use, so a click after the component is gone does nothing.
    Engine::Ref<DayManager> me(this);
    dayEndButton->OnClick.AddListener([me] {
      if (me) me->EndDay();
    });
  }
  // Must be read before the first Tick, which overwrites the global ambient light.
  originalAmbientColor = Engine::RenderSettings::AmbientLight();
}

void DayManager::Update() {
  if (!isDayOver) Tick(Engine::Time::DeltaTime());
}

void DayManager::Tick(float dt) {
  // Clock.
  currentTimer += dt;
  const int minutes = int(std::floor(currentTimer / 60.f));
  const int seconds = int(std::floor(std::fmod(currentTimer, 60.f)));
  if (timerText) {
    // Five characters stay in the string's own buffer: no allocation per frame.
    std::string label = FormatClock(minutes, seconds);
    if (timerText->GetText() != label) timerText->SetText(std::move(label));
  }
  // A start below 720 restarts at 12:00; a later one, say 750 (12:30), runs on to 13:00.
  if (minutes >= 12 && seconds == 0) StartTimer();

  // Ambient light.
  const float t = std::clamp(1.f - playTime / colorChangeDuration, 0.f, 1.f);
  // With 225 of 450 seconds left, t is 0.5. Later days begin at 600, where 1 - 600/450 clamps to
  // 0, so the original colour holds for 150 seconds.
  const Engine::Color& a = originalAmbientColor;
  const Engine::Color& b = targetAmbientColor;
  Engine::RenderSettings::SetAmbientLight(
      {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});

  // End of day.
  playTime -= dt;
  if (playTime <= 0) {
    isDayOver = true;
    if (dayEndButton) dayEndButton->Owner()->SetActive(true);
    // EndDay relies on this refill: without it the next day's first Tick would end that day at
    // once.
    playTime = 600;
    currentTimer = 0;
  }
}

void DayManager::EndDay() {
  isDayOver = false;
  if (dayEndButton) dayEndButton->Owner()->SetActive(false);
  StartTimer();
  if (Fader) Fader->SetActive(true);
  if (OfferInterstitial) OfferInterstitial();
  if (DayBegins) DayBegins();
}
