// Drawing the test panel into an ImGui frame made without a window.
#include <imgui.h>

#include "platform/core/Overlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "scenes/UiTestPanel.h"
#include "tests/ui/UiWorld.h"

using namespace Engine;

namespace {

class Paint : public UiWorld {
 protected:
  void TearDown() override {
    UiWorld::TearDown();
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
  }
  static int Vertices() {
    ImDrawData* d = ImGui::GetDrawData();
    return d ? d->TotalVtxCount : 0;
  }
  static void Frame() {
    ImGui::NewFrame();
    Overlay::PaintAll();
    ImGui::Render();
  }
};

TEST_F(Paint, NothingIsDrawnWithoutAContext) {
  LoadScene(Scenes::BuildUiTestPanel, "UiTestPanel");
  Step(3);
  ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
  Overlay::PaintAll();  // must not touch ImGui
}

TEST_F(Paint, TestPanelFillsTheFrame) {
  LoadScene(Scenes::BuildUiTestPanel, "UiTestPanel");
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing to remember between runs
  io.DisplaySize = ImVec2(800, 600);
  unsigned char* pixels;
  int w, h;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  Step(3);
  Find("NameField")->GetComponent<InputField>()->Focus();  // draws its caret too
  Frame();
  int panel = Vertices();
  EXPECT_GT(panel, 1000);
  // With the canvas gone nothing is left to draw.
  Find("UiTestCanvas")->SetActive(false);
  Frame();
  EXPECT_LT(Vertices(), panel / 10);
}

TEST_F(Paint, TheHeldButtonShowsPressed) {
  LoadScene(Scenes::BuildUiTestPanel, "UiTestPanel");
  Step(3);
  EXPECT_TRUE(Find("ButtonPressed")->GetComponent<Button>()->IsPressed());
  EXPECT_FALSE(Find("ButtonNormal")->GetComponent<Button>()->IsPressed());
}

}  // namespace
