#pragma once
// A headless game with the local ad network set as a test asks.
#include <string>

#include "platform/Platform.h"
#include "platform/services/AdNetwork.h"
#include "scenes/Scenes.h"
#include "tests/purchasing/ShopWorld.h"

class AdWorld : public ShopWorld {
 protected:
  // The network's behaviour from its setting text ("fill=always,latency=0.5").
  void Ads(const std::string& text) {
    Engine::Ads::NetworkSettings s;
    std::string error;
    ASSERT_TRUE(Engine::Ads::ParseSettings(text, s, error)) << error;
    Engine::Ads::Configure(s);
  }
  // The store on a save that has consent and a named store, ads set first.
  void LaunchStore(const std::string& ads, double seconds = 1) {
    Put("Privacy", 1);
    Put("PembLauncher", std::string("done"));
    Put("1stTut", 1);
    Put("CashValue", 500.f);
    Boot(std::make_unique<MemoryPrefs>(save));
    Ads(ads);
    LoadScene("MainShopScene");
    StepSeconds(seconds);
  }
  // Opens the computer, orders one box of `name` and closes it again.
  void OrderBox(const std::string& name) {
    Engine::GameObject* panel = Engine::FindObjectOfType<PembUI>(true)->PanelComputer.Get();
    panel->SetActive(true);
    Step();
    Engine::GameObject* row = Row(name);
    ASSERT_NE(row, nullptr);
    Control(row, "+")->Click();
    ASSERT_TRUE(Control(row, "AddToCart")->Click());
    ASSERT_TRUE(Find("OrderBtn")->GetComponent<Engine::Button>()->Click());
    Step();
    panel->SetActive(false);
    Step();
    ASSERT_TRUE(Engine::FindObjectOfType<DeliveryItems>()->DeliveryInProcess());
  }
  // Steps until `done` holds, at most `seconds`; false when it never did.
  template <class F>
  bool StepUntil(F done, double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Lets the shown ad run to its end and presses its close control.
  void WatchToEnd() {
    ASSERT_TRUE(StepUntil([] { return Engine::Ads::IsShowingFullScreen(); }, 10));
    ASSERT_TRUE(StepUntil([] { return Engine::Ads::ShowingWatchedToEnd(); }, 10));
    Step();
    ASSERT_TRUE(Engine::Ads::CloseShowing());
    Step();
  }
};
