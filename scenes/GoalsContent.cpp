#include "scenes/GoalsContent.h"

#include <string>
#include <vector>

#include "core/Milestones.h"
#include "core/PembAudioManager.h"
#include "core/PembController.h"
#include "core/PembUI.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "purchasing/ComputerController.h"
#include "scenes/LicenseContent.h"
#include "scenes/ComputerScreen.h"
#include "scenes/SceneKit.h"
#include "upkeep/GarbageManager.h"
#include "upkeep/PembCustomize.h"

namespace Scenes {
using namespace Engine;
using Kit::At;
using Kit::Hex;

namespace {

const Color kRow{0.14f, 0.16f, 0.21f, 1};
const Color kDone = Hex(0x3FCB6E);
const Color kOpen{0.3f, 0.32f, 0.37f, 1};

// The GOALS screen's rows, redrawn when a goal is reached or claimed, or a
// customer served: a reached goal offers its reward to CLAIM.
class GoalsBoard final : public Behaviour<GoalsBoard> {
 public:
  struct Row {
    Ref<Image> Tick;
    Ref<Text> State;
    Ref<GameObject> Claim;
    int Target = 0;  // customers to serve; 0 for other goals
  };
  Ref<Milestones> Goals;
  std::vector<Row> Rows;

  void LateUpdate() override {
    const Milestones* goals = Goals.Get();
    if (!goals) return;
    const int served = goals->Served();
    if (goals->Version() == shownVersion_ && served == shownServed_) return;
    shownVersion_ = goals->Version();
    shownServed_ = served;
    const auto& list = goals->Goals();
    for (size_t i = 0; i < Rows.size() && i < list.size(); ++i) {
      const Row& row = Rows[i];
      const Milestones::Goal& g = list[i];
      if (row.Tick) row.Tick->Color = g.Reached ? kDone : kOpen;
      const bool claimable = g.Reached && !g.Claimed;
      if (row.Claim && row.Claim->ActiveSelf() != claimable) row.Claim->SetActive(claimable);
      if (!row.State) continue;
      if (g.Claimed) row.State->SetText("DONE");
      else if (!g.Reached && row.Target > 0)
        row.State->SetText(std::to_string(std::min(served, row.Target)) + " / " + std::to_string(row.Target));
      else row.State->SetText("");
    }
  }

 private:
  uint64_t shownVersion_ = 0;
  int shownServed_ = -1;
};

// The customers a served-count goal asks for, read from its title ("100 customers served").
int ServedTarget(const Milestones::Goal& g) {
  return g.Id.rfind("Served", 0) == 0 ? std::stoi(g.Id.substr(6)) : 0;
}

GameObject* BuildBoard(ComputerController& computer, Milestones& goals) {
  GameObject* panel = computer.Owner();
  // Sits where the catalogue does and takes its place while open.
  // Clear of the reward button under it, and drawn under it like the other screens.
  GameObject* screen = Ui::MakeElement(panel, "PanelGoals", {660, 490});
  At(screen, {0, 1}, {20, -60});
  if (GameObject* shop = computer.PanelShop.Get()) screen->SetSiblingIndex(shop->SiblingIndex() + 1);
  screen->AddComponent<Image>()->Color = {0.1f, 0.12f, 0.16f, 1};
  At(Ui::MakeLabel(screen, "Title", "GOALS", 24, {300, 40}), {0, 1}, {12, 0});
  Button* back = At(Ui::MakeButton(screen, "BackFromGoals", "CATALOGUE", {130, 40}), {1, 1}, {0, 0});
  ScrollRect* list = At(Ui::MakeScrollView(screen, "GoalsList", {660, 440}), {0, 0}, {0, 0});
  // On the computer, which is active whenever the board can be seen.
  auto* board = panel->AddComponent<GoalsBoard>();
  board->Goals = &goals;
  for (const Milestones::Goal& g : goals.Goals()) {
    GameObject* row = Ui::MakeElement(list->Content->Owner(), "Goal" + g.Id, {0, 52});
    row->AddComponent<Image>()->Color = kRow;
    Image* tick = At(Ui::MakeImage(row, "Tick", "Circle", {26, 26}), {0, 0.5f}, {14, 0});
    tick->RaycastTarget = false;
    At(Ui::MakeLabel(row, "GoalTitle", g.Title, 19, {360, 40}), {0, 0.5f}, {54, 0});
    Text* reward = At(Ui::MakeLabel(row, "Reward", "+" + Kestrovanil::Wallet::General(g.Reward) + "$", 18, {90, 40},
                                    TextAnchor::MiddleRight),
                      {0, 0.5f}, {420, 0});
    reward->Color = Hex(0x7CF29C);
    Text* state = At(Ui::MakeLabel(row, "State", "", 18, {120, 40}, TextAnchor::MiddleRight), {1, 0.5f}, {-14, 0});
    state->Color = {1, 0.85f, 0.3f, 1};
    Button* claim = At(Ui::MakeButton(row, "BtnClaim", "CLAIM", {110, 38}), {1, 0.5f}, {-10, 0});
    Ref<Milestones> owner(&goals);
    claim->OnClick.AddListener([owner, id = g.Id] {
      if (owner) owner->Claim(id);
    });
    claim->Owner()->SetActive(false);
    board->Rows.push_back({tick, state, claim->Owner(), ServedTarget(g)});
  }
  screen->SetActive(false);

  // On the catalogue's tab strip, left of STOCK, which takes the strip's right end.
  if (GameObject* shop = computer.PanelShop.Get()) {
    Button* open = At(Ui::MakeButton(shop, "BtnGoals", "GOALS", {90, 40}), {1, 1}, {-98, 0});
    ShowsInCataloguesPlace(computer, screen, open, back);
  }
  return screen;
}

// What each store level opens, from the offers themselves: the halls, the
// licences beyond the starter, the garbage services.
std::vector<PembController::LevelUnlock> UnlocksOf(PembController& controller, GameObject* hud) {
  std::vector<PembController::LevelUnlock> out;
  for (auto* offer : hud->GetComponentsInChildren<PembCustomize>(true))
    out.push_back({offer->LevelTarget, offer->ExpandOne ? "side hall" : "back hall"});
  const std::vector<LicenseItem> licences = LicenceList(controller.Catalogue());
  for (size_t k = 1; k < licences.size(); ++k) out.push_back({licences[k].Level, "licence " + std::to_string(k)});
  for (auto* garbage : hud->GetComponentsInChildren<GarbageManager>(true)) {
    out.push_back({garbage->TargetLevel[0], "empty box removal"});
    out.push_back({garbage->TargetLevel[1], "floor cleaning"});
  }
  return out;
}

}  // namespace

void AddGoals(PembController& controller, PembUI& ui, GameObject* hud) {
  auto* goals = controller.Owner()->AddComponent<Milestones>();
  goals->Notifier = controller.Notifier;
  goals->Audio = controller.Audio;
  goals->FridgePieces = {"Fridge - Double"};
  goals->EmployeePiece = "SideCashier";
  goals->SetLicences(controller.LicencesForSale);
  controller.Goals = goals;
  controller.Unlocks = UnlocksOf(controller, hud);
  if (ComputerController* computer = ui.PanelComputer ? ui.PanelComputer->GetComponent<ComputerController>() : nullptr)
    BuildBoard(*computer, *goals);
}

}  // namespace Scenes
