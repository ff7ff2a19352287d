// The consent screen and the loading pictures read at every supported size.
#include "platform/core/Input.h"
#include "platform/ui/LayoutCheck.h"
#include "tests/boot/BootWorld.h"

namespace {

class SplashLayoutTest : public BootWorld {
 protected:
  void ExpectSound(const char* screen) {
    const int sizes[][2] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2340, 1080}};
    for (auto& s : sizes) {
      Rt().GetService<Engine::InputState>()->SetScreenSize(s[0], s[1]);
      // The new size needs a frame to reach the layout before its problems are read.
      Step();
      std::string all;
      // Problems are joined into one message, and EXPECT lets the remaining sizes run after a
      // failure.
      for (const std::string& p : Engine::Ui::LayoutProblems()) all += "\n  " + p;
      EXPECT_TRUE(all.empty()) << screen << " at " << s[0] << "x" << s[1] << ":" << all;
    }
  }
};

TEST_F(SplashLayoutTest, ConsentAndTipsAreReadableAtEachSize) {
  LoadScene("SplashScene");
  Step();
  ExpectSound("the consent");
  // Accepting is what leads from the consent to the loading pictures checked next.
  Press("Accept");
  StepSeconds(1);
  ExpectSound("the loading pictures and tips");
}

}  // namespace
