#include "platform/ui/UiInstall.h"

#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

std::vector<GameObject*> Named(const std::string& name) {
  std::vector<GameObject*> out;
  Runtime::Current().ForEachObject([&](GameObject& o) { if (o.Name == name) out.push_back(&o); }, true);
  return out;
}

// A real press on a button lands away from the field being edited, which ends the edit.
void EndEditing() {
  if (InputField* f = UiFocus::Focused()) f->Unfocus();
}

Sequence PressAction(const std::vector<std::string>& a) {
  const std::string& name = a[1];
  bool any = false, shown = false;
  for (GameObject* o : Named(name)) {
    auto* b = o->GetComponent<Button>();
    if (!b) continue;
    any = true;
    if (!b->IsShown()) continue;
    shown = true;
    if (!b->IsInteractable()) continue;
    EndEditing();
    b->Click();
    co_return;
  }
  if (!any) throw ScriptError("no button named \"" + name + "\"");
  throw ScriptError("button \"" + name + "\" is " + (shown ? "not interactable" : "hidden"));
}

// Presses the button found by child indices below a named object: "1/3" is child 3 of child 1.
Sequence PressChildAction(const std::vector<std::string>& a) {
  GameObject* o = FindObject(a[1]);
  if (!o) throw ScriptError("there is no active object named \"" + a[1] + "\"");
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
  GameObject* o = FindObject(name);
  if (!o) o = FindObjectIncludingInactive(name);
  if (!o) throw ScriptError("no object named \"" + name + "\"");
  std::string shown;
  if (auto* t = o->GetComponent<Text>()) shown = t->PlainText();
  else if (auto* f = o->GetComponent<InputField>()) shown = f->GetText();
  else throw ScriptError("\"" + name + "\" has no text");
  if (shown != a[2]) throw ScriptError("\"" + name + "\" reads \"" + shown + "\", not \"" + a[2] + "\"");
  co_return;
}

}  // namespace

void InstallUi(Runtime& rt) { rt.AddService(std::make_unique<EventSystem>()); }

void RegisterUiScriptActions() {
  Script::RegisterAction("press", 1, "BUTTON", PressAction);
  Script::RegisterAction("press-child", 2, "OBJECT PATH", PressChildAction);
  Script::RegisterAction("type", 2, "FIELD TEXT", TypeAction);
  Script::RegisterAction("expect-text", 2, "LABEL TEXT", ExpectTextAction);
}

}  // namespace Engine
