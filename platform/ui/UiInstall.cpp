#include "platform/ui/UiInstall.h"

#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace Engine {
namespace {

// What a script names (see Script::Targets): the shown ones, else the hidden ones to say why.
std::vector<GameObject*> Named(const std::string& name) {
  std::vector<GameObject*> out = Script::Targets(name, false);
  if (out.empty()) out = Script::Targets(name, true);
  return out;
}

// A real press on a button lands away from the field being edited, which ends the edit.
void EndEditing() {
  if (InputField* f = UiFocus::Focused()) f->Unfocus();
}

// Where a player's finger would land on the button, after scrolling its list
// to it as a player would; empty when no part of it can be seen.
Rect Reachable(GameObject* o) {
  EventSystem* events = EventSystem::Current();
  if (events) events->RefreshLayout();
  for (GameObject* a = o->Parent(); a; a = a->Parent())
    if (auto* list = a->GetComponent<ScrollRect>(); list && list->IsActiveAndEnabled()) {
      list->ScrollIntoView(o);
      if (events) events->RefreshLayout();
    }
  return EventSystem::VisibleRect(o);
}

Sequence PressAction(const std::vector<std::string>& a) {
  const std::string& name = a[1];
  bool any = false, shown = false;
  std::string blocked;
  for (GameObject* o : Named(name)) {
    auto* b = o->GetComponent<Button>();
    if (!b) continue;
    any = true;
    if (!b->IsShown()) continue;
    shown = true;
    if (!b->IsInteractable()) continue;
    // A press lands only where a player could put a finger on it.
    Rect seen = Reachable(o);
    if (seen.Empty()) {
      blocked = "off-screen";
      continue;
    }
    EventSystem* events = EventSystem::Current();
    GameObject* hit = events ? events->HitTest(seen.Center()) : o;
    if (hit != o && !(hit && hit->IsChildOf(o))) {
      blocked = "covered by \"" + (hit ? hit->Name : std::string("nothing")) + "\"";
      continue;
    }
    EndEditing();
    b->Click();
    co_return;
  }
  if (!any) throw ScriptError("no button named \"" + name + "\"");
  if (!blocked.empty()) throw ScriptError("button \"" + name + "\" is " + blocked);
  throw ScriptError("button \"" + name + "\" is " + (shown ? "not interactable" : "hidden"));
}

// Presses the button found by child indices below a named object: "1/3" is child 3 of child 1.
Sequence PressChildAction(const std::vector<std::string>& a) {
  GameObject* o = Script::Target(a[1]);
  size_t pos = 0;
  const std::string& path = a[2];
  while (pos <= path.size()) {
    const size_t slash = path.find('/', pos);
    const std::string step = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    const int index = int(Script::NumberArg(step));
    o = o->GetChild(index);
    if (!o) throw ScriptError("\"" + a[1] + "\" has no child at " + path);
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  auto* b = o->GetComponent<Button>();
  if (!b) throw ScriptError("\"" + o->Name + "\" at " + a[1] + " " + path + " is not a button");
  if (!b->IsShown()) throw ScriptError("button \"" + o->Name + "\" is hidden");
  if (!b->IsInteractable()) throw ScriptError("button \"" + o->Name + "\" is not interactable");
  EndEditing();
  b->Click();
  co_return;
}

// The screen as a player sees it has no broken layout (see LayoutCheck.h).
Sequence ExpectLayoutAction(const std::vector<std::string>&) {
  std::vector<std::string> problems = Ui::LayoutProblems();
  if (problems.empty()) co_return;
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  throw ScriptError(std::to_string(problems.size()) + " layout fault(s):" + all);
}

Sequence TypeAction(const std::vector<std::string>& a) {
  const std::string& name = a[1];
  bool any = false, shown = false;
  for (GameObject* o : Named(name)) {
    auto* f = o->GetComponent<InputField>();
    if (!f) continue;
    any = true;
    if (!o->ActiveInHierarchy()) continue;
    shown = true;
    if (!f->IsInteractable()) continue;
    f->Focus();
    f->TypeReplacing(a[2]);
    co_return;
  }
  if (!any) throw ScriptError("no input field named \"" + name + "\"");
  throw ScriptError("input field \"" + name + "\" is " + (shown ? "not interactable" : "hidden"));
}

Sequence ExpectTextAction(const std::vector<std::string>& a) {
  const std::string& name = a[1];
  std::vector<GameObject*> found = Named(name);
  if (found.empty()) throw ScriptError("no object named \"" + name + "\"");
  GameObject* o = found.front();
  std::string shown;
  if (auto* t = o->GetComponent<Text>()) shown = t->PlainText();
  else if (auto* f = o->GetComponent<InputField>()) shown = f->GetText();
  else if (auto* b = o->GetComponent<Button>(); b && b->Label()) shown = b->Label()->PlainText();
  else throw ScriptError("\"" + name + "\" has no text");
  if (shown != a[2]) throw ScriptError("\"" + name + "\" reads \"" + shown + "\", not \"" + a[2] + "\"");
  co_return;
}

// A banner over everything, for as long as progress is not reaching the save
// file; it lets presses through, so the player can still quit cleanly.
class SaveWarning final : public Service {
 public:
  void EndFrame() override {
    const bool failing = !Runtime::Current().Store().SaveProblem().empty();
    if (failing && !banner_) Build();
    if (banner_ && banner_->ActiveSelf() != failing) banner_->SetActive(failing);
  }

 private:
  void Build() {
    GameObject* canvas = Ui::MakeCanvas("SaveWarning", 30000);
    DontDestroyOnLoad(canvas);
    // Below the HUD's top row, between the store card and the buttons on the right.
    Image* panel = Ui::MakeImage(canvas, "Panel", "", {370, 58});
    panel->Color = {0.62f, 0.1f, 0.1f, 0.92f};
    panel->RaycastTarget = false;
    RectTransform* rt = Ui::Rt(panel->Owner());
    rt->SetAnchor({0.5f, 1});
    rt->AnchoredPosition = {20, -116};
    Text* label = Ui::MakeLabel(panel->Owner(), "Message", "PROGRESS IS NOT BEING SAVED\nQuit, then see the game's output.",
                                16, {360, 52}, TextAnchor::MiddleCenter);
    label->RaycastTarget = false;
    banner_ = canvas;
  }
  Ref<GameObject> banner_;
};

}  // namespace

void InstallUi(Runtime& rt) {
  // A new runtime reads as built until its game puts the player's settings on.
  Ui::SetTextScale(1);
  Ui::SetHighContrast(false);
  rt.AddService(std::make_unique<EventSystem>());
  rt.AddService(std::make_unique<SaveWarning>());
}

void RegisterUiScriptActions() {
  Script::RegisterAction("press", 1, "BUTTON", PressAction);
  Script::RegisterAction("press-child", 2, "OBJECT PATH", PressChildAction);
  Script::RegisterAction("type", 2, "FIELD TEXT", TypeAction);
  Script::RegisterAction("expect-text", 2, "LABEL TEXT", ExpectTextAction);
  Script::RegisterAction("expect-layout", 0, "", ExpectLayoutAction);
}

}  // namespace Engine
