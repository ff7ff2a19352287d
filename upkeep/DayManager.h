#pragma once
// The store's working day, purely cosmetic: a HUD clock counting up from a
// random morning time, the ambient light dimming towards a grey over the
// day, and an end-of-day button once the day's play time runs out. Pressing
// it starts the next day behind a fade. Nothing of it is stored.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class DayManager : public Engine::Behaviour<DayManager> {
 public:
  Engine::Ref<Engine::Text> dayText;    // weekday label
  Engine::Ref<Engine::Text> timerText;  // clock label
  Engine::Ref<Engine::Button> dayEndButton;
  Engine::Ref<Engine::GameObject> Fader;  // shown when a new day starts; hides itself
  float playTime = 450;                   // seconds of play left in the current day
  float currentTimer = 0;                 // clock value: one game second is one clock unit
  bool isDayOver = false;
  Engine::Color originalAmbientColor;
  Engine::Color targetAmbientColor{0.49f, 0.49f, 0.49f, 1};
  float colorChangeDuration = 450;
  // The ad glue's delayed interstitial, offered at each new day; empty when
  // the scene has no ad glue.
  std::function<void()> OfferInterstitial;
  // Told when a new day starts (the store's day profit counts from then).
  std::function<void()> DayBegins;

  void Start() override;
  void Update() override;

  // The clock restarts from a new random time.
  void StartTimer();
  void EndDay();

  // A clock start value in whole seconds: 03:40 to 12:58.
  static float DrawStartTime();
  // "mm:ss", both at least two digits.
  static std::string FormatClock(int minutes, int seconds);
  // The English name of the device's current weekday.
  static std::string Weekday();

 private:
  void Tick(float dt);
};
