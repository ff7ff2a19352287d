#include "platform/core/Script.h"
#include "platform/ui/Button.h"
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
      Button* ok = Ui::MakeButton(c, "Ok", "OK");
      ok->OnClick.AddListener([this] { ++okClicks; });
      // Two of a name: the hidden one comes first and is passed over.
      Button* hidden = Ui::MakeButton(c, "Twice", "hidden");
      hidden->Owner()->SetActive(false);
      hidden->OnClick.AddListener([this] { twice += "hidden"; });
      Ui::MakeButton(c, "Twice", "shown")->OnClick.AddListener([this] { twice += "shown"; });
      Ui::MakeButton(c, "Gone", "x")->Owner()->SetActive(false);
      Ui::MakeButton(c, "Off", "x")->Interactable = false;
      InputField* f = Ui::MakeInputField(c, "Qty", "");
      f->Content = ContentType::IntegerNumber;
      f->OnValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
      f->OnEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
      Ui::MakeLabel(c, "Total", "Total: <color=#00FF00>$5</color>");
      Ui::MakeElement(c, "Plain");
    });
  }
  int okClicks = 0;
  std::string twice;
  std::vector<std::string> changes, ended;
};

TEST_F(UiScript, ActionsActOnTheNamedWidgets) {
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
      {"press Total", "no button named \"Total\""},
      {"type Ok 5", "no input field named \"Ok\""},
      {"expect-text Total \"Total: $6\"", "\"Total\" reads \"Total: $5\", not \"Total: $6\""},
      {"expect-text Plain x", "\"Plain\" has no text"},
      {"expect-text Ghost x", "no object named \"Ghost\""},
  };
  for (const Case& c : cases) {
    std::string failure = RunScript(c.Line);
    EXPECT_NE(failure.find(c.Reason), std::string::npos) << c.Line << " failed with: " << failure;
  }
  EXPECT_EQ(okClicks, 0);
}

}  // namespace
