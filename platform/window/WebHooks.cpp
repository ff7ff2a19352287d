// What the page (and the browser test) may ask the running game: where a named
// thing is on the screen, and what the store holds under a key. Only in the
// browser build; a player's touches still go through the browser's own events.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Dump.h"
#include "platform/core/Input.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/AudioSystem.h"
#include "platform/window/Camera.h"
#include "platform/window/MeshRenderer.h"

namespace {
std::string g_answer;

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if ((unsigned char)c >= ' ') out += c;
  }
  return out + "\"";
}

// A point in screen pixels from the bottom-left, with the screen's size.
const char* Point(float x, float y) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "{\"x\":%.1f,\"y\":%.1f,\"width\":%d,\"height\":%d}", x, y, Engine::Screen::Width(),
                Engine::Screen::Height());
  g_answer = buf;
  return g_answer.c_str();
}

std::string g_performing = "ok";  // "" while a move runs, then "ok" or why it failed

Engine::Sequence Move(std::vector<std::string> args) {
  try {
    co_await Engine::Script::Perform(std::move(args));
    g_performing = "ok";
  } catch (const std::exception& e) {
    g_performing = e.what();
  }
}

const char* Error(const std::string& why) {
  g_answer = "{\"error\":" + Quoted(why) + "}";
  return g_answer.c_str();
}
}  // namespace

extern "C" {

// The middle of the first shown UI element or object `name` names (as scripts name them).
EMSCRIPTEN_KEEPALIVE const char* shopfront_locate(const char* name) {
  using namespace Engine;
  if (!Runtime::Exists()) return Error("the game is not running");
  try {
    if (EventSystem* events = EventSystem::Current()) events->RefreshLayout();
    // "OBJECT#N": the object's child N (a product on a counter slot).
    std::string ref(name);
    int child = -1;
    if (const size_t hash = ref.rfind('#'); hash != std::string::npos && hash + 1 < ref.size()) {
      child = std::atoi(ref.c_str() + hash + 1);
      ref.resize(hash);
    }
    for (GameObject* o : Script::Targets(ref)) {
      if (child >= 0) {
        o = o->GetChild(child);
        if (!o || !o->ActiveInHierarchy()) continue;
      }
      if (o->GetComponent<RectTransform>()) {
        const Rect r = EventSystem::VisibleRect(o);
        if (!r.Empty()) return Point(r.Center().x, r.Center().y);
        continue;
      }
      Camera* cam = Camera::Main();
      if (!cam) return Error("there is no camera");
      RenderBounds b;
      TreeBounds(*o, b);
      const Vector3 p = cam->WorldToScreenPoint(b.Center());
      if (p.z > 0) return Point(p.x, p.y);
    }
    return Error(std::string("nothing named \"") + name + "\" is on screen");
  } catch (const std::exception& e) {
    return Error(e.what());
  }
}

// The stored value under `key` as text ("" when there is none).
EMSCRIPTEN_KEEPALIVE const char* shopfront_saved(const char* key) {
  using namespace Engine;
  g_answer.clear();
  if (!Runtime::Exists() || !Runtime::Current().Store().HasKey(key)) return g_answer.c_str();
  const PrefValue* v = Runtime::Current().Store().Find(key);
  if (const auto* i = std::get_if<int32_t>(v)) g_answer = std::to_string(*i);
  else if (const auto* f = std::get_if<double>(v)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", double(*f));
    g_answer = buf;
  } else if (const auto* s = std::get_if<std::string>(v)) g_answer = *s;
  return g_answer.c_str();
}

// Text from the phone's on-screen keyboard, as typed ("\b" deletes back, "\n" is Return).
EMSCRIPTEN_KEEPALIVE void shopfront_type(const char* utf8) {
  using namespace Engine;
  InputState* in = Input::State();
  if (!in) return;
  const std::string text(utf8);
  if (text == "\b" || text == "\n") {
    const Key k = text == "\b" ? Key::Backspace : Key::Return;
    in->KeyDown(k);
    // Up in the next frame, so the field sees the press.
    emscripten_async_call([](void* key) { if (InputState* s = Input::State()) s->KeyUp(Key(intptr_t(key))); },
                          reinterpret_cast<void*>(intptr_t(k)), 50);
    return;
  }
  in->TypeText(text);
}

// Walks to or turns to look at what a line names ("walk-to OBJECT", "aim
// OBJECT"), as the player's joystick and swipes would: the test's stand-in for
// steering, while every press is a real touch. Poll shopfront_moved().
EMSCRIPTEN_KEEPALIVE const char* shopfront_move(const char* action, const char* object) {
  using namespace Engine;
  const std::string a(action);
  if (!Runtime::Exists()) return Error("the game is not running");
  if (a != "walk-to" && a != "aim") return Error("only walk-to and aim");
  if (g_performing.empty()) return Error("a move is under way");
  Script::TrackNames();
  g_performing.clear();
  Runtime::Current().StartEngineSequence(Move({a, object}));
  g_answer = "{}";
  return g_answer.c_str();
}

// "" while the last move runs, then "ok" or why it failed.
EMSCRIPTEN_KEEPALIVE const char* shopfront_moved() { return g_performing.c_str(); }

// What the layout check finds wrong on the screen now, one text a problem, as a JSON list.
EMSCRIPTEN_KEEPALIVE const char* shopfront_layout() {
  g_answer = "[";
  if (Engine::Runtime::Exists())
    for (const std::string& p : Engine::Ui::LayoutProblems()) g_answer += (g_answer.size() > 1 ? "," : "") + Quoted(p);
  g_answer += "]";
  return g_answer.c_str();
}

// Whether a tap at (x, y), fractions of the canvas from its top-left, lands on a
// text field the player can see: the page then focuses its typing input within
// the tap's own event, the only time iOS opens the on-screen keyboard.
EMSCRIPTEN_KEEPALIVE int shopfront_text_field_at(float x, float y) {
  using namespace Engine;
  EventSystem* events = Runtime::Exists() ? EventSystem::Current() : nullptr;
  if (!events) return 0;
  const Vector2 p{x * float(Screen::Width()), (1 - y) * float(Screen::Height())};
  for (GameObject* o = events->HitTest(p); o; o = o->Parent())
    if (auto* field = o->GetComponent<InputField>(); field && field->IsInteractable()) return 1;
  return 0;
}

// How often `clip` was played at a volume above 0 since the last ask (the count
// starts afresh), and whether sound reaches the page's audio at all.
EMSCRIPTEN_KEEPALIVE const char* shopfront_heard(const char* clip) {
  using namespace Engine;
  AudioSystem* audio = Runtime::Exists() ? Audio::System() : nullptr;
  if (!audio) return Error("there is no audio");
  int heard = 0;
  for (const PlayRecord& p : audio->Played()) heard += p.Clip == clip && p.Volume * audio->MasterVolume() > 0;
  audio->ClearPlayed();
  g_answer = "{\"heard\":" + std::to_string(heard) + ",\"audible\":" + (audio->Audible() ? "true" : "false") + "}";
  return g_answer.c_str();
}

// Writes the scene dump (as --dump does) to `path` in the page's files; an error's text, or "".
EMSCRIPTEN_KEEPALIVE const char* shopfront_dump(const char* path) {
  g_answer.clear();
  if (!Engine::Runtime::Exists()) g_answer = "the game is not running";
  else Engine::WriteSceneDump(path, &g_answer);
  return g_answer.c_str();
}

}  // extern "C"
#endif
