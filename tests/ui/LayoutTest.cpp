// Where elements land on screen and which one a press reaches.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/PanelLayer.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiWorld.h"

using namespace Engine;

namespace {

// Compares the four values to within 0.001, because scaling and anchoring leave small float
// errors; the text tells which table row failed.
void ExpectRect(const Rect& r, Rect want, const std::string& what) {
  EXPECT_NEAR(r.xMin, want.xMin, 1e-3f) << what;
  EXPECT_NEAR(r.yMin, want.yMin, 1e-3f) << what;
  EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

struct AnchorCase {
  const char* Name;
  Vector2 AnchorMin, AnchorMax, Pivot, SizeDelta, Position;
  Rect Screen;  // on an 800 x 600 screen at one pixel per unit
};

// Screen y grows upwards from the bottom. For "top left" the anchor is at (0, 600), the offset
// moves the pivot to (10, 590), and since the pivot is the element's top left corner, yMin is 590
// - 50 = 540. When the anchors are apart, SizeDelta is added to the span between them: "stretched,
// inset" is 800 - 20 = 780 wide and 600 - 20 = 580 high.
const AnchorCase kAnchors[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {350, 275, 100, 50}},
    {"top left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {10, 540, 100, 50}},
    {"bottom right", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-5, 5}, {695, 5, 100, 50}},
    {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 780, 580}},
    {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 600}},
    {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 520, 800, 80}},
};

class Layout : public UiWorld {
 protected:
  static void HitScene();
};

TEST_F(Layout, AnchorsPlaceElementsInTheirParent) {
  for (const AnchorCase& c : kAnchors) {
    LoadScene([] { PixelCanvas(); }, c.Name);
    GameObject* e = Ui::MakeElement(Find("Canvas"), "E");
    RectTransform* rt = Ui::Rt(e);
    rt->AnchorMin = c.AnchorMin;
    rt->AnchorMax = c.AnchorMax;
    rt->Pivot = c.Pivot;
    rt->SizeDelta = c.SizeDelta;
    rt->AnchoredPosition = c.Position;
    // No frame runs between the assignments and this read, so ScreenRect has to work from the
    // current fields.
    ExpectRect(rt->ScreenRect(), c.Screen, c.Name);
  }
}

TEST_F(Layout, NestedAndScaledElementsCompose) {
  LoadScene([] {
    GameObject* parent = Ui::MakeElement(PixelCanvas(), "Parent", {200, 200});
    parent->SetLocalScale({2, 2, 1});
    GameObject* child = Ui::MakeElement(parent, "Child", {50, 50});
    Ui::Rt(child)->SetAnchor({1, 1});  // the parent's top right corner
  });
  // The parent is centred on (400, 300) and doubled to 400 x 400, so its top right corner is at
  // (600, 500). The child hangs from that corner at 100 x 100 on screen and therefore starts at
  // (500, 400).
  ExpectRect(Ui::Rt(Find("Parent"))->ScreenRect(), {200, 100, 400, 400}, "parent");
  ExpectRect(Ui::Rt(Find("Child"))->ScreenRect(), {500, 400, 100, 100}, "child");
  // The local rectangle ignores the scale and is measured from the pivot. Its negative start shows
  // that SetAnchor moved the pivot to the top right corner too.
  ExpectRect(Ui::Rt(Find("Child"))->LocalRect(), {-50, -50, 50, 50}, "child, local");

  Vector2 local;
  // The point is the child's centre, 50 pixels left of and below its pivot at (600, 500). Divided
  // by the parent's scale of 2, that is -25 on both axes.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(Ui::Rt(Find("Child")), {550, 450}, local));
  EXPECT_NEAR(local.x, -25, 1e-3f);
  EXPECT_NEAR(local.y, -25, 1e-3f);
}

struct ScaleCase {
  const char* Name;
  int Width, Height;
  ScreenMatchMode Mode;
  float Match;
  float Scale;
};

TEST_F(Layout, CanvasScalesFromItsReferenceResolution) {
  // The expected scales follow from a 1280 x 720 reference. At 720 x 1280 the width ratio is
  // 0.5625 and the height ratio about 1.78; Expand takes the smaller and Shrink the larger. At 640
  // x 1440 the ratios are 0.5 and 2, and matching halfway gives 1, their geometric mean, where a
  // plain average would give 1.25.
  const ScaleCase cases[] = {
      {"same size", 1280, 720, ScreenMatchMode::Expand, 0, 1},
      {"twice as big", 2560, 1440, ScreenMatchMode::Expand, 0, 2},
      {"phone upright fits its width", 720, 1280, ScreenMatchMode::Expand, 0, 0.5625f},
      {"phone upright covers", 720, 1280, ScreenMatchMode::Shrink, 0, 1280.f / 720.f},
      {"match height", 640, 1440, ScreenMatchMode::MatchWidthOrHeight, 1, 2},
      {"match halfway", 640, 1440, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1},
  };
  for (const ScaleCase& c : cases) {
    In().SetScreenSize(c.Width, c.Height);
    LoadScene([] { Ui::MakeCanvas("Canvas"); }, c.Name);
    auto* canvas = Find("Canvas")->GetComponent<Canvas>();
    canvas->MatchMode = c.Mode;
    canvas->MatchWidthOrHeight = c.Match;
    EXPECT_NEAR(canvas->Scale(), c.Scale, 1e-4f) << c.Name;
  }
  // A corner element keeps its corner and grows with the scale.
  In().SetScreenSize(2560, 1440);
  LoadScene([] { At(Ui::MakeElement(Ui::MakeCanvas("Canvas"), "E"), 10, 10, 100, 50); }, "corner");
  ExpectRect(Ui::Rt(Find("E"))->ScreenRect(), {20, 20, 200, 100}, "scaled corner");
}

// Two canvases, overlapping siblings, a hidden panel, a caption and a clipped list.
void Layout::HitScene() {
  // The second argument is the sort order. The two panels below overlap from (300, 200) to (400,
  // 300), and the canvas with order 5 must win there although both are drawn in full.
  GameObject* back = PixelCanvas("Back", 0);
  GameObject* front = PixelCanvas("Front", 5);
  At(Ui::MakePanel(back, "BackPanel", Color::White())->Owner(), 0, 0, 400, 300);
  At(Ui::MakePanel(front, "FrontPanel", Color::White())->Owner(), 300, 200, 200, 200);
  At(Ui::MakePanel(back, "Lower", Color::White())->Owner(), 500, 0, 200, 100);
  At(Ui::MakePanel(back, "Upper", Color::White())->Owner(), 600, 0, 200, 100);
  GameObject* hidden = Ui::MakePanel(front, "Hidden", Color::White())->Owner();
  At(hidden, 0, 500, 100, 100);
  hidden->SetActive(false);
  At(Ui::MakeLabel(back, "Caption", "words")->Owner(), 0, 400, 200, 50);
  Button* inButton = Ui::MakeButton(back, "WithLabel", "Go");
  At(inButton->Owner(), 200, 400, 100, 50);
  ScrollRect* list = Ui::MakeScrollView(back, "List", {200, 100});
  At(list->Owner(), 0, 150, 200, 100);
  GameObject* content = list->Content->Owner();
  // Six rows of 40 need at least 240 units in a list 100 high, so the later ones start outside the
  // viewport.
  for (int i = 0; i < 6; ++i) Ui::MakeButton(content, "Row" + std::to_string(i), "row", {0, 40});
}

struct HitCase {
  Vector2 Point;
  const char* Hit;  // "" for the world
};

TEST_F(Layout, PressesReachTheTopmostElement) {
  LoadScene(HitScene);
  Step();  // the list lays out its rows
  const HitCase cases[] = {
      {{100, 50}, "BackPanel"},
      {{350, 250}, "FrontPanel"},   // the higher sort order wins where they overlap
      {{450, 350}, "FrontPanel"},
      {{650, 50}, "Upper"},         // the later sibling is on top
      {{550, 50}, "Lower"},
      {{50, 550}, ""},              // the hidden panel takes nothing
      {{50, 425}, ""},              // captions let presses through
      {{250, 425}, "WithLabel"},    // a button's label does not take the press from it
      {{100, 230}, "Row0"},
      {{100, 195}, "Row1"},
      {{100, 152}, "List"},         // the list's own border, below the viewport
      {{750, 550}, ""},
  };
  for (const HitCase& c : cases) {
    GameObject* hit = Events().HitTest(c.Point);
    // A miss returns null, which is turned into an empty string so that it compares equal to the
    // "" entries of the table.
    EXPECT_EQ(hit ? hit->Name : std::string(), c.Hit) << "at " << c.Point.x << ", " << c.Point.y;
  }
  // Row 3 lies below the viewport: clipped away, the panel under the list takes it.
  RectTransform* row3 = Ui::Rt(Find("Row3"));
  Vector2 p = row3->ScreenRect().Center();
  // Makes sure the row really lies below the viewport before testing the clipping; otherwise a hit
  // on something else would prove nothing.
  ASSERT_LT(p.y, 154.f);
  GameObject* hit = Events().HitTest(p);
  EXPECT_EQ(hit ? hit->Name : "", "BackPanel");
}

}  // namespace

// ---- text that fits its box, open panels, and the layout check

namespace {

TEST_F(Layout, LongTextWrapsWhereThereIsRoomAndShrinksWhereThereIsNot) {
  struct Case {
    const char* What;
    Vector2 Box;
    int Lines;
    bool Shrunk;
  };
  const std::string text = "Use monitor to buy some products and furniture for your store!";
  // The font size is 20. Three lines need at least 60 units, so a height of 70 leaves room to wrap
  // at full size. A height of 22 holds one line, so text too wide for 450 has to shrink. In the
  // 24-high box two lines pass the height check below only at a size of about 12 or less.
  const Case cases[] = {
      {"wide enough", {900, 30}, 1, false},
      {"room for three lines", {260, 70}, 3, false},
      {"a line a little short", {450, 22}, 1, true},
      {"a small box", {200, 24}, 2, true},
  };
  for (const Case& c : cases) {
    Text t;
    t.FontSize = 20;
    t.SetText(text);
    const auto& fit = t.FittedIn(c.Box);
    EXPECT_EQ(fit.Lines, c.Lines) << c.What;
    EXPECT_EQ(fit.Size < 20, c.Shrunk) << c.What;
    EXPECT_LE(fit.Width, c.Box.x + 0.5f) << c.What;
    EXPECT_LE(float(fit.Lines) * fit.Size, c.Box.y + 0.5f) << c.What;
    std::string joined;
    for (auto& r : fit.Runs) joined += r.Text + (r.Line + 1 < fit.Lines ? " " : "");
    // Nothing is lost to the wrapping, only spaces at the breaks.
    std::string a, b;
    // Spaces are dropped from both strings, so the comparison does not depend on where the lines
    // were broken, but any lost, doubled or reordered letter still shows.
    for (char ch : joined) if (ch != ' ') a += ch;
    for (char ch : text) if (ch != ' ') b += ch;
    EXPECT_EQ(a, b) << c.What;
  }
}

class LayoutCheck : public UiWorld {
 protected:
  GameObject* canvas = nullptr;
  void SetUp() override {
    // The base SetUp goes first because LoadScene needs a booted runtime.
    UiWorld::SetUp();
    LoadScene([this] { canvas = PixelCanvas(); });
  }
  Button* ButtonAt(const char* name, float x, float y, float w = 120, float h = 40) {
    Button* b = Ui::MakeButton(canvas, name, name);
    At(b->Owner(), x, y, w, h);
    return b;
  }
  // Steps one frame so that recent changes are laid out, then joins the findings one per line. An
  // empty result means no problem was found, and tests look for a single finding as a substring.
  std::string Problems() {
    Step();
    std::string all;
    for (auto& p : Ui::LayoutProblems()) all += p + "\n";
    return all;
  }
};

TEST_F(LayoutCheck, FindsWhatAPlayerWouldCallBroken) {
  EXPECT_EQ(Problems(), "") << "an empty screen is sound";
  ButtonAt("Left", 10, 10);
  ButtonAt("Right", 140, 10);
  EXPECT_EQ(Problems(), "") << "side by side";

  // Right spans x 140 to 260 and this one starts at 200, so they share 60 units. Each broken
  // element is hidden again after its check, so that the final check can expect an empty list.
  ButtonAt("Onto", 200, 20);
  EXPECT_NE(Problems().find("Right (140, 10, 120 x 40) overlaps Onto"), std::string::npos);
  Find("Onto")->SetActive(false);

  // 760 + 120 = 880 runs past the right edge of the 800-wide screen.
  ButtonAt("Past", 760, 100);
  EXPECT_NE(Problems().find("Past is off-screen"), std::string::npos);
  Find("Past")->SetActive(false);

  At(Ui::MakeImage(canvas, "Sticker", "", {})->Owner(), 20, 20, 30, 30);
  EXPECT_NE(Problems().find("Left is covered by Sticker"), std::string::npos);
  Find("Sticker")->SetActive(false);

  Text* crammed = Ui::MakeLabel(canvas, "Crammed", std::string(80, 'W'), 20);
  At(crammed->Owner(), 300, 300, 100, 20);
  EXPECT_NE(Problems().find("Crammed does not fit its box"), std::string::npos);
  crammed->SetText("Fits");
  EXPECT_EQ(Problems(), "");
}

TEST_F(LayoutCheck, AnOpenPanelHidesTheHudBelowAndTakesItsPresses) {
  ButtonAt("Hud", 10, 10);
  ButtonAt("HudToo", 60, 20);  // overlapping, but only while the HUD can be seen
  GameObject* panel = Ui::MakeElement(canvas, "Panel");
  At(panel, 0, 0, 400, 300);
  panel->AddComponent<Image>();
  panel->AddComponent<PanelLayer>();
  Button* ok = Ui::MakeButton(panel, "PanelOk", "OK");
  At(ok->Owner(), 20, 200, 120, 40);
  // Drawn after the panel though made before it is later in the canvas.
  GameObject* answer = Ui::MakeElement(canvas, "Answer");
  At(answer, 500, 500, 200, 40);
  answer->AddComponent<Image>();
  // Unlike the modal panel, this layer leaves the rest of the screen alone, but being a layer of
  // its own it stays reachable while the modal one is open.
  answer->AddComponent<PanelLayer>()->Modal = false;
  ButtonAt("Later", 450, 100);  // a HUD button made after the panel

  EXPECT_EQ(Problems(), "");
  EXPECT_TRUE(PanelLayer::AnyModalOpen());
  EXPECT_EQ(Events().HitTest(CenterOf(ok->Owner()))->Name, "PanelOk");
  EXPECT_EQ(Events().HitTest({30, 30})->Name, "Panel") << "the HUD under the panel is out of reach";
  // The point is inside Later, which spans x 450 to 570, and outside the panel, which ends at x
  // 400. The modal layer takes the press all the same; once it is closed, the same point reaches
  // Later.
  EXPECT_EQ(Events().HitTest({500, 120})->Name, "Panel") << "so is the HUD beside it";
  EXPECT_EQ(Events().HitTest({600, 520})->Name, "Answer");

  panel->SetActive(false);
  EXPECT_FALSE(PanelLayer::AnyModalOpen());
  // The overlap was there all along and is reported only now, because the open panel no longer
  // keeps the HUD out of the check.
  EXPECT_NE(Problems().find("Hud (10, 10, 120 x 40) overlaps HudToo"), std::string::npos);
  EXPECT_EQ(Events().HitTest({500, 120})->Name, "Later");
}

// What a player cannot read or reach: letters too small, a toast over a panel's button.
TEST_F(LayoutCheck, LettersUnderTenPixelsAreReported) {
  struct Case {
    float Size, Scale;
    bool Reported;
  };
  const Case cases[] = {{12, 1, false}, {10, 1, false}, {9, 1, true}, {14, 0.6f, true}, {20, 0.7f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Size) + " at " + std::to_string(c.Scale));
    GameObject* card = Ui::MakeElement(canvas, "Card");
    At(card, 100, 100, 300, 60);
    card->SetLocalScale({c.Scale, c.Scale, 1});
    Ui::MakeLabel(card, "Caption", "Turn the sign", c.Size, {300, 60});
    EXPECT_EQ(Problems().find("Card/Caption is too small to read") != std::string::npos, c.Reported) << Problems();
    Destroy(card);
    Step();
  }
}

TEST_F(LayoutCheck, AToastOverAPanelsButtonIsReported) {
  GameObject* panel = Ui::MakeElement(canvas, "Panel");
  At(panel, 0, 0, 600, 400);
  panel->AddComponent<Image>();
  panel->AddComponent<PanelLayer>();
  Button* close = Ui::MakeButton(panel, "Close", "CLOSE");
  At(close->Owner(), 460, 340, 120, 40);
  GameObject* toasts = Ui::MakeElement(canvas, "Toasts");
  At(toasts, 300, 150, 320, 40);
  toasts->AddComponent<PanelLayer>()->Modal = false;
  GameObject* toast = Ui::MakeElement(toasts, "Toast");
  At(toast, 0, 0, 320, 40);
  toast->AddComponent<Image>()->Color = {0.1f, 0.55f, 0.45f, 0.92f};
  Ui::MakeLabel(toast, "Text", "EMPTY BOX", 18, {300, 36});
  EXPECT_EQ(Problems(), "") << "over the panel, clear of its buttons";
  At(toasts, 420, 330, 320, 40);
  EXPECT_NE(Problems().find("Panel/Close is covered by Toasts/Toast"), std::string::npos) << Problems();
}

// A see-through dim over the whole screen with a card on it (an ad's loading
// card on a canvas of its own) is a modal over the HUD: the HUD under it is not
// at fault while it is up. A dim that leaves some of the screen, lets presses
// through or has nothing on it still covers the HUD, and faults on the card count.
TEST_F(LayoutCheck, AFullScreenDimWithACardOnItIsAModalOverTheHud) {
  struct Case {
    const char* What;
    float DimWidth;
    bool TakesPresses, Card, CardOverlap;
    const char* Reported;  // a fault expected, or "" for none
  };
  const Case cases[] = {
      {"a loading card over the game", 800, true, true, false, ""},
      {"two buttons on the card on top of each other", 800, true, true, true, "Card/Skip (200, 250, 120 x 40) overlaps Card/Retry"},
      {"a dim short of the screen", 700, true, true, false, "Hud is covered by Dim"},
      {"a dim that lets presses through", 800, false, true, false, "Hud is covered by Dim"},
      {"a dim with nothing on it", 800, true, false, false, "Hud is covered by Dim"},
  };
  ButtonAt("Hud", 10, 10);
  ButtonAt("HudToo", 300, 500);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    GameObject* overlay = PixelCanvas("Overlay", 50);
    GameObject* dim = Ui::MakeElement(overlay, "Dim");
    At(dim, 0, 0, c.DimWidth, 600);
    auto* shade = dim->AddComponent<Image>();
    shade->Color = {0, 0, 0, 0.6f};
    shade->RaycastTarget = c.TakesPresses;
    if (c.Card) {
      GameObject* card = Ui::MakeElement(overlay, "Card");
      At(card, 190, 240, 420, 120);
      card->AddComponent<Image>()->Color = {0.14f, 0.16f, 0.21f, 0.97f};
      Ui::MakeLabel(card, "Text", "Loading advertisement...", 22, {400, 40});
      if (c.CardOverlap) {
        At(Ui::MakeButton(card, "Skip", "SKIP")->Owner(), 10, 10, 120, 40);
        At(Ui::MakeButton(card, "Retry", "RETRY")->Owner(), 60, 20, 120, 40);
      }
    }
    const std::string problems = Problems();
    if (*c.Reported) {
      EXPECT_NE(problems.find(c.Reported), std::string::npos) << problems;
    } else {
      EXPECT_EQ(problems, "");
    }
    Destroy(overlay);
    Step();
  }
  EXPECT_EQ(Problems(), "") << "the HUD alone is sound";
}

// One panel at a time: a non-modal panel that gives way closes when a modal
// one opens, while the answers drawn over panels stay.
TEST_F(LayoutCheck, AModalPanelClosesAPanelThatGivesWayButNotTheAnswers) {
  auto layer = [&](const char* name, bool modal, bool givesWay) {
    GameObject* o = Ui::MakeElement(canvas, name);
    At(o, 0, 0, 100, 100);
    auto* l = o->AddComponent<PanelLayer>();
    l->Modal = modal;
    l->GivesWay = givesWay;
    return o;
  };
  GameObject* prices = layer("Prices", false, true);
  GameObject* answer = layer("Answer", false, false);
  GameObject* modal = layer("Computer", true, false);
  modal->SetActive(false);
  prices->SetActive(true);
  EXPECT_TRUE(prices->ActiveSelf()) << "nothing modal is open";
  modal->SetActive(true);
  EXPECT_FALSE(prices->ActiveSelf());
  EXPECT_TRUE(answer->ActiveSelf());
  EXPECT_TRUE(modal->ActiveSelf());
}

}  // namespace
