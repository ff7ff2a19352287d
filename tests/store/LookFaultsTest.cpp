// What a player saw wrong in the store's look.
#include "core/HudNotifier.h"
#include "core/PembUI.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/MeshRenderer.h"
#include "player/Door.h"
#include "tests/store/StoreWorld.h"

namespace {
using namespace Engine;

// Checks what is really drawn in the launched store: the door sign, the sound toggles, surfaces,
// toasts and hints. The tests launch first, bring the scene into the state in question, let frames
// run and then read renderers, sprites, labels or the layout checker. Where something could go
// wrong for a moment only, the check is repeated frame by frame; where many objects are looked at,
// the names of those that fail are gathered so that one run lists them together.
class LookFaultsTest : public StoreWorld {};

// A missing object, a missing renderer and a disabled or inactive one all read as not shown, so
// callers need no null checks of their own.
bool Shown(GameObject* o) {
  auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
  return r && r->IsActiveAndEnabled();
}

TEST_F(LookFaultsTest, TheSignShowsOneFaceThroughoutItsTurns) {
  Launch();
  GameObject* closed = Find("CloseStatus");
  GameObject* open = Find("OpenStatus");
  ASSERT_TRUE(closed && open);
  auto* door = closed->Parent()->GetComponent<Kestrovanil::Helper::Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(Shown(closed) && !Shown(open)) << "the store starts closed";
  // The same call turns the sign both ways, so the second pass starts from the open side the first
  // one left.
  for (bool opening : {true, false}) {
    door->CheckDoor();
    for (int frame = 0; frame < 60; ++frame) {
      StepSeconds(1.0 / 60);
      // Fails when neither face shows as well as when both do, so the sign may not go blank
      // halfway either.
      ASSERT_NE(Shown(closed), Shown(open)) << "frame " << frame << ": the two faces show at once";
    }
    // The 60 frames make one second, by which time the turn has to be over.
    EXPECT_EQ(Shown(open), opening);
  }
}

TEST_F(LookFaultsTest, SoundTogglesReadOnOrOff) {
  Launch();
  Find("PanelSettings")->SetActive(true);
  Step();
  for (const char* name : {"MusicToggle", "SoundToggle", "EffectToggle"}) {
    SCOPED_TRACE(name);
    GameObject* toggle = Find(name);
    auto* icon = toggle->GetChild(0)->GetComponent<Image>();
    auto* state = toggle->GetChild(0)->Find("State")->GetComponent<Text>();
    // Two presses take the toggle through both states, whichever one it starts in.
    for (int press = 0; press < 2; ++press) {
      const bool on = icon->Sprite.ends_with("_on");
      EXPECT_EQ(state->GetText(), on ? "ON" : "OFF");
      ASSERT_TRUE(toggle->GetComponent<Button>()->Click());
      Step();
      EXPECT_NE(icon->Sprite.ends_with("_on"), on) << "a press switches it";
    }
  }
}

// Two opaque materials on one renderer draw the same surface twice, and which
// shows flickers with the view (the wall's paint band came and went). A second
// material is only ever a see-through layer over the first.
TEST_F(LookFaultsTest, NoSurfaceIsDrawnTwiceOpaque) {
  Launch();
  StepSeconds(0.5);
  std::string twice;
  for (const MeshRenderer* r : MeshRenderer::AllEnabled()) {
    int opaque = 0;
    // See-through layers count as nothing, so one opaque material with any number of them over it
    // passes.
    for (const Material& m : r->Materials) opaque += m.Transparent ? 0 : 1;
    if (opaque > 1) twice += "\n  " + r->Owner()->Name;
  }
  EXPECT_EQ(twice, "");
}

TEST_F(LookFaultsTest, ToastsStayClearOfTheOpenPanelsButtons) {
  Put("PembLauncher", std::string("done"));
  Launch();
  FindObjectOfType<PembUI>(true)->PanelComputer->SetActive(true);
  Step();
  auto* store = FindObjectOfType<PembController>();
  ASSERT_NE(store, nullptr);
  // From 4:3 through 16:9 to about 2.17:1, since a toast that clears the buttons on a wide screen
  // may cover them on a narrow one.
  const int sizes[][2] = {{1024, 768}, {1280, 720}, {2340, 1080}};
  for (auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
    Rt().GetService<InputState>()->SetScreenSize(s[0], s[1]);
    store->SpawnNotification({"EMPTY BOX", "SHELF IS FULL"});
    StepSeconds(0.7);  // "ITEMS ORDERD" and both toasts are up
    std::string covered;
    // The checker reports other layout problems too; only those caused by the toasts matter here.
    for (const std::string& p : Ui::LayoutProblems())
      if (p.find("covered by ToastArea") != std::string::npos) covered += "\n  " + p;
    EXPECT_EQ(covered, "");
    // Gives these toasts time to go, so they don't mix with those of the next size.
    StepSeconds(2);
  }
}

TEST_F(LookFaultsTest, AtMostTwoHintsShowAndOnlyAlertsAreRed) {
  Put("PembLauncher", std::string("done"));
  Launch();
  auto* store = FindObjectOfType<PembController>();
  ASSERT_NE(store, nullptr);
  ASSERT_NE(store->Owner()->GetComponent<HintBudget>(), nullptr) << "the store's hints are counted";
  // Four hints in order of weight, as the store has them: the card, the bar, the objective, the line.
  GameObject* hud = Find("HUD");
  // A second budget with hints of its own, so the test can switch them freely. The order of the
  // AddSlot calls is the order of weight: the first added wins.
  auto* budget = hud->AddComponent<HintBudget>();
  std::vector<GameObject*> hints;
  for (const char* name : {"Card", "Bar", "Objective", "Line"}) {
    GameObject* h = Ui::MakeImage(hud, name, "", {100, 20})->Owner();
    Ui::MakeLabel(h, "Text", name, 18, {100, 20});
    h->SetActive(false);
    budget->AddSlot({h});
    hints.push_back(h);
  }
  // Being active is not enough to be drawn: the budget holds a hint back while its active flag
  // stays on, so the image and the label must be enabled too.
  auto drawn = [&] {
    std::string out;
    for (GameObject* h : hints)
      if (h->ActiveInHierarchy() && h->GetComponent<Image>()->Enabled() && h->Find("Text")->GetComponent<Text>()->Enabled())
        out += h->Name + " ";
    return out;
  };
  struct Step4 {
    bool Card, Bar, Objective, Line;
    const char* Drawn;
  };
  // The two weightiest of the active hints are drawn. With all four on, Objective and Line are
  // held back; with Card off, Objective moves up; Card and Line alone both fit.
  const Step4 steps[] = {{false, false, true, true, "Objective Line "},
                         {true, true, true, true, "Card Bar "},
                         {false, true, true, true, "Bar Objective "},
                         {true, false, false, true, "Card Line "}};
  for (const Step4& st : steps) {
    const bool on[] = {st.Card, st.Bar, st.Objective, st.Line};
    for (size_t i = 0; i < hints.size(); ++i) hints[i]->SetActive(on[i]);
    Step();
    EXPECT_EQ(drawn(), st.Drawn);
    // The flag belongs to the game: if the budget changed it, a held-back hint could not be told
    // from one the game had switched off.
    for (size_t i = 0; i < hints.size(); ++i) EXPECT_EQ(hints[i]->ActiveSelf(), on[i]) << "left as the game set it";
  }

  struct Case {
    const char* Message;
    bool Red;
  };
  const Case cases[] = {{"Buy some product and shelf!", false}, {"Tap on Cash", false},
                        {"SHELF IS FULL.", true},               {"SET PRICE FIRST!", true}};
  for (const Case& c : cases) {
    store->ShowHint(c.Message);
    // Read straight after ShowHint with no frame between, so the call itself has to set the
    // colour. After the plain hints come the alerts, which must turn the same bar red.
    const Color bar = Find("Notification")->GetComponent<Image>()->Color;
    EXPECT_EQ(bar.r > 0.5f && bar.g < 0.3f, c.Red) << c.Message;
  }
}

}  // namespace
