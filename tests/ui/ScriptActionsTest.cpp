/*
 * Runs short UI scripts against a canvas of named widgets and checks what the widgets did or why
 * an action was refused. SetUp registers the script actions, then builds the scene, whose
 * listeners record clicks, text changes and finished edits in the fixture's fields. The tests hand
 * script text to RunScript, which returns an empty string on success and otherwise a text holding
 * the reason. The recorded fields then show whether a press or an entry really reached its widget.
 */
#include "platform/core/Script.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiWorld.h"

using namespace Engine;

namespace {

class UiScript : public UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    RegisterUiScriptActions();
    LoadScene([this] {
      GameObject* c = PixelCanvas();
      // Rows go down from 560 in steps of 40. With a height of 30 this leaves a gap of 10, so no
      // row covers its neighbour.
      float y = 560;
      // One widget per row, so each can be reached as a finger would.
      auto row = [&](GameObject* o) {
        At(o, 20, y, 160, 30);
        y -= 40;
        return o;
      };
      Button* ok = Ui::MakeButton(c, "Ok", "OK");
      row(ok->Owner());
      ok->OnClick.AddListener([this] { ++okClicks; });
      // Two of a name: the hidden one comes first and is passed over.
      Button* hidden = Ui::MakeButton(c, "Twice", "hidden");
      row(hidden->Owner())->SetActive(false);
      hidden->OnClick.AddListener([this] { twice += "hidden"; });
      Button* twiceShown = Ui::MakeButton(c, "Twice", "shown");
      row(twiceShown->Owner());
      twiceShown->OnClick.AddListener([this] { twice += "shown"; });
      row(Ui::MakeButton(c, "Gone", "x")->Owner())->SetActive(false);
      Button* off = Ui::MakeButton(c, "Off", "x");
      row(off->Owner());
      off->Interactable = false;
      InputField* f = Ui::MakeInputField(c, "Qty", "");
      row(f->Owner());
      f->Content = ContentType::IntegerNumber;
      f->OnValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
      f->OnEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
      row(Ui::MakeLabel(c, "Total", "Total: <color=#00FF00>$5</color>")->Owner());
      row(Ui::MakeElement(c, "Plain"));
      // Buttons a player cannot press: under a picture drawn later, and past the screen's edge.
      Button* under = Ui::MakeButton(c, "Under", "x");
      row(under->Owner());
      under->OnClick.AddListener([this] { ++okClicks; });
      // The row helper has already lowered y past the button, which sits at y + 40 to y + 70. The
      // picture spans y + 35 to y + 75 and 10 to 210 across, so it covers the whole button.
      At(Ui::MakeImage(c, "Lid", "", {})->Owner(), 10, y + 35, 200, 40);
      Button* away = Ui::MakeButton(c, "Away", "x");
      // The screen is 800 wide, so a left edge at 900 puts the whole button outside it.
      At(away->Owner(), 900, 20, 160, 30);
      away->OnClick.AddListener([this] { ++okClicks; });
    });
  }
  int okClicks = 0;
  std::string twice;
  std::vector<std::string> changes, ended;
};

TEST_F(UiScript, ActionsActOnTheNamedWidgets) {
  // The integer field drops the x, so 12x3 is kept as 123. The label check compares against the
  // text without its colour tags.
  EXPECT_EQ(RunScript("press Ok\npress Twice\ntype Qty 12x3\nexpect-text Qty 123\nexpect-text Total \"Total: $5\"\n"
                      "press Ok\n"),
            "");
  EXPECT_EQ(okClicks, 2);
  EXPECT_EQ(twice, "shown");
  EXPECT_EQ(changes, (std::vector<std::string>{"123"})) << "one change for the whole entry";
  EXPECT_EQ(ended, (std::vector<std::string>{"123"})) << "pressing a button ends the edit";
}

TEST_F(UiScript, ActionsFailWithAReason) {
  struct Case {
    const char* Line;
    const char* Reason;
  };
  const Case cases[] = {
      {"press Nobody", "no button named \"Nobody\""},
      {"press Gone", "button \"Gone\" is hidden"},
      {"press Off", "button \"Off\" is not interactable"},
      {"press Under", "button \"Under\" is covered by \"Lid\""},
      {"press Away", "button \"Away\" is off-screen"},
      {"press Total", "no button named \"Total\""},
      {"type Ok 5", "no input field named \"Ok\""},
      {"expect-text Total \"Total: $6\"", "\"Total\" reads \"Total: $5\", not \"Total: $6\""},
      {"expect-text Plain x", "\"Plain\" has no text"},
      {"expect-text Ghost x", "no object named \"Ghost\""},
  };
  for (const Case& c : cases) {
    std::string failure = RunScript(c.Line);
    // Only the reason is searched for, so RunScript may put other text around it.
    EXPECT_NE(failure.find(c.Reason), std::string::npos) << c.Line << " failed with: " << failure;
  }
  // Ok, Under and Away share this counter, so zero shows that no refused press on the last two
  // still clicked.
  EXPECT_EQ(okClicks, 0);
}

}  // namespace
