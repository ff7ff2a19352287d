/*
 * Brings the store up at start and then keeps its HUD in step with the saved state. Awake finds
 * the sibling components, Start seeds a new save or resumes an old one, and the registered parts
 * restore the store before they apply its looks. From then on Update runs the repeating level
 * timer, while LateUpdate refreshes the cash label, the level ring, the objective and the hints by
 * comparing what is shown with what should be. Other code reports events through small setters and
 * counters, such as BoxTaken and TotalItems, which the next LateUpdate picks up.
 */
#include "core/PembController.h"
#include "core/StoreStats.h"

#include <algorithm>

#include "core/HudNotifier.h"
#include "core/LoginPanel.h"
#include "core/Milestones.h"
#include "core/PembAudioManager.h"
#include "core/PembBackend.h"
#include "core/PembLinker.h"
#include "core/PembMods.h"
#include "core/PembRef.h"
#include "core/PembTransform.h"
#include "core/PembUI.h"
#include "core/StoreRecords.h"
#include "core/Wallet.h"
#include "core/StoreProgress.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/window/AudioSource.h"

using Engine::GameObject;
using Kestrovanil::PembBackend;
using Kestrovanil::StoreRecords;
using Kestrovanil::Enum::DataType;

void PembController::Awake() {
  Engine::Log::SetEnabled(isDebug);
  // The ad manager's banners come with the ads; without one there is nothing to show.
  // The parts on this object are known before any start, which may run ahead of ours.
  FindOwnParts();
}

// Order matters here. Init binds the buttons, the first-launch balance and level are stored before
// LevelInformations reads the level, and the parts restore before their looks are applied.
void PembController::Start() {
  Init();
  const bool firstLaunch = PembBackend::GetValueFromString(PembBackend::ModeGameLauncher).empty();
  if (firstLaunch) {
    Kestrovanil::Wallet::SetBalance(Kestrovanil::Wallet::FromDollars(500));
    Kestrovanil::StoreProgress::SetLevel(1);
    if (LevelValueFill) LevelValueFill->FillAmount = 0;
  }
  LevelInformations();
  Engine::Log::Info("Mode Game Launcher" + PembBackend::GetValueFromString(PembBackend::ModeGameLauncher));
  Engine::Log::Info(std::string("Store Start  ") + (StoreNamed() ? "True" : "False"));
  // The launch marker is still empty on a first launch because it is written at the end of this
  // branch, after the defaults. IsStartGame is not set here, only when a save already exists.
  if (PembBackend::GetValueFromString(PembBackend::ModeGameLauncher).empty()) {
    if (UIController && UIController->PanelLoginName) {
      UIController->PanelLoginName->SetActive(true);
      UIController->PanelLoginName->AddComponent<LoginPanel>()->Store = this;
    }
    // Seeds the four colour channels as r=1, g=0, b=0, a=1, each under its own key made of
    // ColorMode plus the letter.
    for (const char* c : {"r", "g", "b", "a"})
      PembBackend::SaveData(PembRef::ColorMode + c, std::string(c) == "r" || std::string(c) == "a" ? "1" : "0",
                            DataType::floatV);
    // Parts get FirstLaunch before LoadAllData calls Restore on them, so what they set up for a
    // new save is in place when they restore.
    for (auto& part : Parts)
      if (part) part->FirstLaunch();
    PembBackend::SaveData(PembBackend::MusicId, "on", DataType::stringV);
    PembBackend::SaveData(PembBackend::ModeGameLauncher, "done", DataType::stringV);
    Engine::Log::Info("OPENED Shop Panel");
  } else {
    IsStartGame = true;
    Engine::Log::Info("Game Started");
  }
  Engine::Log::Info(std::string("Game Start  ") + (IsStartGame ? "True" : "False"));
  UpdateBoxsRoom();
  LoadAllData();
  // Furniture of the player's own carries a tag; the starter pieces never do.
  for (const auto& e : StoreRecords::ReadRecords())
    if (e.Status == Kestrovanil::RecordParse::Ok && !e.Record.Tag.empty() && e.Record.ObjectName != "Interactive Box" &&
        e.Record.ObjectName != "BigBox")
      placedFurniture_ = true;
  InitColor();
  // Goals a save reached before they were counted: its licences and halls.
  if (Goals) {
    // These calls repeat on each start with the totals the save holds, not with new purchases. A
    // negative licence count is passed on as 0.
    Goals->OnLicenceBought(std::max(0, Engine::Prefs::GetInt(PembRef::Liscense)));
    if (PembBackend::GetValueFromString(PembRef::ExpandBoxOne) == "done") Goals->OnHallOpened(1);
    if (PembBackend::GetValueFromString(PembRef::ExpandBoxTwo) == "done") Goals->OnHallOpened(2);
  }
  // The stored value is offset by a half: an absent key reads 0 and gives scale 0.5, and a stored
  // 0.5 gives 1.0.
  Engine::Screen::SetResolutionScale(PembBackend::GetValueFromFloat(PembRef::ValueResolution) + 0.5f);
}

// Runs from both Awake and Init. Repeating it only looks the same components up again and renews
// the UI's link back to this controller.
void PembController::FindOwnParts() {
  GameObject* self = Owner();
  UIController = self->GetComponent<PembUI>();
  if (UIController) UIController->Store = this;
  LinkerController = self->GetComponent<PembLinker>();
  TransformController = self->GetComponent<PembTransform>();
  ModsController = self->GetComponent<PembMods>();
}

void PembController::Init() {
  FindOwnParts();

  // The button listeners capture this Ref and test it at click time rather than holding a bare
  // pointer to the controller.
  Engine::Ref<PembController> me(this);
  if (auto* l = LinkerController.Get()) {
    // Buttons the linker leaves unset are skipped, so a scene may lack some of them.
    auto bind = [](const Engine::Ref<Engine::Button>& b, std::function<void()> fn) {
      if (b) b->OnClick.AddListener(std::move(fn));
    };
    bind(l->TurnOff, [me] {
      if (me && me->UIController && me->UIController->PanelComputer) me->UIController->PanelComputer->SetActive(false);
    });
    bind(l->SettingBtn, [me] {
      if (me && me->UIController && me->UIController->PanelSettings) me->UIController->PanelSettings->SetActive(true);
    });
    bind(l->TutorialBtn, [me] {
      if (me && me->UIController) me->UIController->SetTutorialFirstTime(false);
    });
    bind(l->SoundBtn, [me] {
      if (me) me->SetMusicMode();
    });
  }
  // Only an exact 0 is applied here. With any other stored volume the source keeps the volume it
  // already has.
  if (PembBackend::MusicVolume() == 0.f)
    if (auto* m = Music()) m->Volume = 0;
  if (NameStore) NameStore->SetText(PembBackend::GetValueFromString(PembRef::NameStore));
}

// Gives null when there is no first child or it carries no audio source, so callers test the
// result before use.
Engine::AudioSource* PembController::Music() const {
  GameObject* first = Owner()->GetChild(0);
  return first ? first->GetComponent<Engine::AudioSource>() : nullptr;
}

// Called at start and at each end of the timer. The level-up is tried first, so the label and the
// announcement both use the level reached.
void PembController::LevelInformations() {
  const bool up = Kestrovanil::StoreProgress::TryLevelUp();  // surplus progress is dropped
  const float level = Kestrovanil::StoreProgress::Level();
  if (StoreLevel) StoreLevel->SetText("STORE LEVEL " + PembBackend::FormatFloat(level));
  if (up) AnnounceLevel(int(level));
}

// Collects the unlocks of exactly this level, skipping blank names. The pointers refer into
// `unlocks`, which is not changed while they are in use.
std::string PembController::LevelUpText(int level, const std::vector<LevelUnlock>& unlocks) {
  std::vector<const std::string*> what;
  for (const LevelUnlock& u : unlocks)
    if (u.Level == level && !u.What.empty()) what.push_back(&u.What);
  if (what.empty()) return "";
  std::string list;
  for (size_t i = 0; i < what.size(); ++i) {
    // The last item is joined with "and", earlier ones with commas: "side hall", "licence 3",
    // "van" becomes "side hall, licence 3 and van".
    if (i > 0) list += i + 1 == what.size() ? " and " : ", ";
    list += *what[i];
  }
  // Raises only a plain a-z first letter; a digit or other character stays. The list cannot be
  // empty here because blank names were skipped.
  if (list[0] >= 'a' && list[0] <= 'z') list[0] = char(list[0] - 'a' + 'A');
  return "STORE LEVEL " + std::to_string(level) + ": " + list + " available";
}

// The ring sweeps for any new level, but the toast and sound come only when the level unlocks
// something.
void PembController::AnnounceLevel(int level) {
  ringSweep_ = kRingSweep + kRingHold;
  const std::string text = LevelUpText(level, Unlocks);
  if (text.empty()) return;
  SpawnNotification({text});
  if (Audio) Audio->LevelUp();
}

// The timer starts at 0, so the first running frame goes straight to the completion part, which
// arms it and checks the level. StopTimer only pauses: the time left is kept for the next
// StartTimer.
void PembController::Update() {
  if (!timerRunning) return;
  if (timer > 0) {
    timer -= Engine::Time::DeltaTime();
    // The fill grows as time runs out: with 120 seconds in all and 90 left, it is (120 - 90) / 120
    // = 0.25.
    if (LevelValueFill) LevelValueFill->FillAmount = (fillDuration - timer) / fillDuration;
    return;
  }
  timer = fillDuration;
  if (LevelValueFill) LevelValueFill->FillAmount = 0;
  Engine::Log::Info("Timer completed!");
  LevelInformations();
}

void PembController::LateUpdate() {
  // Set before KeepStoreTrack runs below, which picks the objective from it.
  IsEmptyShop = TotalItems <= 0;
  if (CashValue) {
    // Rewritten only when the cash changes: this runs every frame.
    const Kestrovanil::Cents cash = Kestrovanil::Wallet::Balance();
    // shownCash_ starts at INT64_MIN, so the first frame writes the label even for a balance of 0.
    if (cash != shownCash_) {
      shownCash_ = cash;
      CashValue->SetText(Kestrovanil::Wallet::Label(cash));
    }
  }
  if (LevelProgressFill) {
    float progress = std::clamp(Kestrovanil::StoreProgress::Progress(), 0.f, 1.f);
    if (ringSweep_ > 0) {
      // A new level sweeps the ring full, holds it, then shows the new progress.
      ringSweep_ -= Engine::Time::UnscaledDeltaTime();
      // ringSweep_ counts down from 1.3. With 0.9 left the ring shows (1.3 - 0.9) / 0.8 = 0.5; at
      // 0.5 left it reaches 1, and the cap holds it there until the sweep ends.
      progress = std::min(1.f, (kRingSweep + kRingHold - ringSweep_) / kRingSweep);
    }
    if (LevelProgressFill->FillAmount != progress) LevelProgressFill->FillAmount = progress;
  }
  KeepStoreTrack();
  KeepHintLine();
  KeepHintBar();
}

// Stands back during the tutorial, since ShowTutorialText writes to the same text and picture.
void PembController::KeepStoreTrack() {
  if (UIController && UIController->IsPlayingTutorial) return;
  // Serving at the counter, the objective waits: only what serving needs shows.
  const bool serving = UIController && UIController->ServingAtCounter();
  if (TutImage && TutImage->Owner()->ActiveSelf() == serving) TutImage->Owner()->SetActive(!serving);
  if (serving) return;
  if (!TutText) return;
  const float level = Kestrovanil::StoreProgress::Level();
  // The licence the level allows and the store lacks, while one is on sale;
  // with every one owned, the next level is what to work for.
  const int owned = std::max(0, Engine::Prefs::GetInt(PembRef::Liscense));
  // At level 3 with 1 licence owned and 5 on sale, 1 < min(2, 5), so one is due. With only 1 on
  // sale, 1 < min(2, 1) fails and the next level becomes the goal.
  const bool licenceDue = level >= 2 && float(owned) < std::min(level - 1, float(LicencesForSale));
  // The first match wins: an empty shop outranks missing furniture, which outranks a due licence.
  // Furniture is asked for only below level 2.
  const int kind = IsEmptyShop ? 0 : level < 2 && !placedFurniture_ ? 1 : licenceDue ? 2 : 3;
  // Built only on a change: this runs every frame.
  if (kind != objectiveKind_ || (kind == 3 && level != objectiveLevel_)) {
    // Only kind 3 names a level in its text, so a level change alone rebuilds the line for that
    // kind and no other.
    objectiveKind_ = kind;
    objectiveLevel_ = level;
    switch (kind) {
      case 0: objective_ = "Objective:\n<color=#00FFC5>Buy new Products for your shop.</color>"; break;
      case 1: objective_ = "Objective:\n<color=#00FFC5>Buy new Shelf or fridge for your shop.</color>"; break;
      case 2:
        objective_ =
            "Objective:\n<color=#00FFC5>Go to Shop > Manage >License\nBuy new License to unlock new products</color>";
        break;
      default:
        objective_ = "Objective:\n<color=#00FFC5>Serve customers to reach STORE LEVEL " +
                     PembBackend::FormatFloat(level + 1) + ".</color>";
    }
  }
  // Compared with the label itself, not with the last objective, so text that the tutorial left
  // there is replaced once it ends.
  if (TutText->GetText() != objective_) TutText->SetText(objective_);
}

// The label's own text is part of the state: when it reads kArrived, a delivery is waiting. That
// text must match the constant exactly to be recognised.
void PembController::KeepHintLine() {
  static constexpr const char* kBuy = "Use monitor to buy some products and furniture for your store!";
  static constexpr const char* kArrived = "Delivery Arrived at your door!";
  static constexpr const char* kOpen = "Turn the 'Closed' badge to open your store!";
  if (!storeEmpty) return;
  if (!hintLabel_) hintLabel_ = storeEmpty->Owner()->GetComponentInChildren<Engine::Text>(true);
  Engine::Text* label = hintLabel_.Get();
  if (!label) return;
  // bought_ latches: once the delivery panel has been seen active, it stays true after the panel
  // closes.
  if (UIController && UIController->PanelDeliveryTime && UIController->PanelDeliveryTime->ActiveSelf()) bought_ = true;
  // A store whose books hold goods paid for has bought, in an earlier run too
  // (its boxes may still wait unshelved); read once, the books only grow.
  if (!boughtRead_) {
    boughtRead_ = true;
    if (Kestrovanil::StoreStats::Totals(Kestrovanil::StoreProgress::Level()).Cost > 0) bought_ = true;
  }
  const std::string& text = label->GetText();
  const char* line = nullptr;
  if (text == kArrived) {
    // A delivery's arrival stands until a box is taken in hand.
    if (takenAtArrival_ < 0) takenAtArrival_ = boxesTaken_;
    // If 3 boxes had been taken when the message appeared, it stands while the count is 3. The
    // next BoxTaken makes it 4 and the line falls through to the choices below.
    if (boxesTaken_ == takenAtArrival_) line = kArrived;
  }
  if (!line) {
    // Forgets the remembered count, so that the next arrival starts from the count of its own
    // moment.
    takenAtArrival_ = -1;
    // A store that sells, or has stock on its way, has bought.
    const bool bought = bought_ || TotalItems > 0 || Kestrovanil::StoreProgress::Level() >= 2;
    // With stock bought but none on the shelves, or the store already open, neither line applies
    // and the bar is hidden.
    if (!bought) line = kBuy;
    else if (StoreClosed() && TotalItems > 0) line = kOpen;
  }
  // Clearing the text matters as well as hiding the bar: a leftover kArrived would be taken for a
  // new arrival on the next frame.
  if (text != (line ? line : "")) label->SetText(line ? line : "");
  GameObject* bar = storeEmpty->Owner();
  if (bar->ActiveSelf() != (line != nullptr)) bar->SetActive(line != nullptr);
}

// Hints are recognised by their exact wording, so a change to either sentence where it is raised
// must be made here too. Other hints are left alone.
void PembController::KeepHintBar() {
  Engine::Text* hint = Notifier ? Notifier->NotifyUser.Get() : nullptr;
  if (!hint || !Notifier->Notification || !Notifier->Notification->Owner()->ActiveSelf()) {
    // Once the bar is hidden, the next pick-up hint must count boxes from when it appears, not
    // from an earlier showing.
    takenAtPickUpHint_ = -1;
    return;
  }
  const std::string& text = hint->GetText();
  bool done = false;
  if (text == "Pick up the ordered items and put them in your store.") {
    if (takenAtPickUpHint_ < 0) takenAtPickUpHint_ = boxesTaken_;
    // Any box taken since the hint was first seen ends it, because the count only rises.
    done = boxesTaken_ != takenAtPickUpHint_;
  } else {
    takenAtPickUpHint_ = -1;
    const bool onItsWay =
        UIController && UIController->PanelDeliveryTime && UIController->PanelDeliveryTime->ActiveSelf();
    done = onItsWay && text == "Buy some product and shelf!";
  }
  if (done) Notifier->HideHint(true);
}

// Hides the object of each hall already bought. It never shows one again, so a hall not bought
// keeps the state it had.
void PembController::UpdateBoxsRoom() {
  Engine::Log::Info("Called4");
  if (PembBackend::GetValueFromString(PembRef::ExpandBoxOne) == "done" && BoxOne) BoxOne->SetActive(false);
  if (PembBackend::GetValueFromString(PembRef::ExpandBoxTwo) == "done" && BoxTwo) BoxTwo->SetActive(false);
}

void PembController::InitColor() {
  for (auto& part : Parts)
    if (part) part->ApplyLook();
}

// Parts restore in list order, and empty links are skipped. Start calls this before InitColor, so
// looks are applied to parts that have already restored.
void PembController::LoadAllData() {
  for (auto& part : Parts)
    if (part) part->Restore();
}

void PembController::showInterAd() {
  if (OfferInterstitial) OfferInterstitial();
}

// A stored volume between 0 and 1, such as 0.5, matches neither case, so the click changes
// nothing. Otherwise the choice is saved even when there is no audio source to adjust.
void PembController::SetMusicMode() {
  // Read either form: the settings toggle stores the music volume as a float.
  const float volume = PembBackend::MusicVolume();
  if (volume == 1.f) {
    if (auto* m = Music()) m->Volume = 0;
    PembBackend::SaveData(PembBackend::MusicId, "off", DataType::stringV);
  } else if (volume == 0.f) {
    if (auto* m = Music()) m->Volume = 1;
    PembBackend::SaveData(PembBackend::MusicId, "on", DataType::stringV);
  }
}

// BlockTutorial is set even if the panel is missing. The LoginPanel added here needs its Store
// link to reach this controller.
void PembController::SetNameChange() {
  BlockTutorial = true;
  if (UIController && UIController->PanelLoginName) {
    UIController->PanelLoginName->SetActive(true);
    UIController->PanelLoginName->AddComponent<LoginPanel>()->Store = this;
  }
}

void PembController::ShowHint(std::string_view message) {
  if (Notifier) Notifier->ShowHint(message);
}

void PembController::ShowTutorialText(const char* text) {
  if (TutImage) {
    // Turned off first so that a picture already showing is activated anew with the new text.
    TutImage->Owner()->SetActive(false);
    TutImage->Owner()->SetActive(true);
  }
  if (TutText) TutText->SetText(text);
}

// Without a UI no step can complete, and the result is false.
bool PembController::TutorialStepDone(int step) { return UIController && UIController->CompleteStep(step); }

// ---------------------------------------------------------------- records

std::vector<const ShopItem*> PembController::Catalogue() const {
  // The pointers lead into the tabs' own Items lists, so they must not be kept across a change to
  // those lists.
  std::vector<const ShopItem*> out;
  for (auto& tab : CatalogueTabs)
    if (tab)
      for (auto& item : tab->Items) out.push_back(&item);
  return out;
}

// ---------------------------------------------------------------- messages

void PembController::SpawnNotification(std::vector<std::string> Information) {
  // The lines are moved on to the notifier; without one the toast is dropped.
  if (Notifier) Notifier->SpawnNotification(std::move(Information));
}

// ---------------------------------------------------------------- offers

void PembController::SetOutline(bool Status) {
  // Touches only the objects whose state differs, so repeated calls with the same status do
  // nothing.
  for (auto& o : OutlineCOMPO)
    if (o && o->ActiveSelf() != Status) o->SetActive(Status);
}
