/*
 * Drives the running game from a text script. Parse turns the text into ScriptLines and checks
 * every action against a table filled by RegisterAction, so actions must be registered before a
 * script is parsed. Run hands the lines to one engine-owned sequence, which takes them in order
 * and starts a further sequence for each action that runs side by side or in the background. A
 * failing action throws; the text ends up in the shared g_failure, and the run closes with a quit
 * request. Targets resolves textual object references, helped by a service that remembers the
 * names objects had at load.
 */
#include "platform/core/Script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/core/Dump.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"

namespace Engine::Script {
namespace {

// ArgCount leaves out the action's own name. Usage is both message text and, word by word, the
// argument types that CheckArgs looks at.
struct ActionEntry {
  int ArgCount;
  std::string Usage;
  ScriptAction Action;
};
// Built on first use, so registration does not depend on the order of static initialisation. Map
// entries keep their place when others are added, so a running action's entry stays valid.
std::map<std::string, ActionEntry>& Actions() {
  static std::map<std::string, ActionEntry> a;
  return a;
}
// Empty means no failure; the text stays after a run until the next Run clears it.
std::string g_failure;
bool g_running = false;

// Splits a line into its actions: words, quoted or not, and a bare `&`
// between actions (or after the last one, for `background`).
bool SplitArgs(const std::string& line, std::vector<std::vector<std::string>>& out, bool& background,
               std::string& error) {
  // Starting with one empty action keeps out.back() valid throughout.
  out.assign(1, {});
  background = false;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string arg;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // A backslash takes the next character as it is, so \" gives a quote and \n gives a plain
        // n.
        if (c == '\\' && i < line.size()) { arg += line[i++]; continue; }
        if (c == '"') { closed = true; break; }
        arg += c;
      }
      if (!closed) { error = "unclosed quote"; return false; }
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) arg += line[i++];
      // Only an unquoted word that is exactly & separates actions; "&" in quotes and a&b are
      // ordinary arguments.
      if (arg == "&") {
        if (out.back().empty()) { error = "\"&\" needs an action before it"; return false; }
        out.emplace_back();
        continue;
      }
    }
    out.back().push_back(std::move(arg));
  }
  // For `wait 2 &` the split leaves {wait, 2} and an empty action: the empty one goes and the line
  // becomes a background line.
  if (out.size() > 1 && out.back().empty()) {
    out.pop_back();
    background = true;
  }
  // A blank line still holds the one empty action it began with; dropping it returns an empty
  // list.
  if (out.back().empty()) out.pop_back();
  return true;
}

// Where a line stands when its actions run side by side.
struct Branch {
  bool Done = false;
  std::string Failure;
  SequenceHandle Handle;
};

// Parameters are taken by value so that they live in the coroutine's frame. RunLines watches the
// Branch instead of awaiting this sequence, so an exception has to be handed over as text; Done is
// set after a failure too.
Sequence RunBranch(std::shared_ptr<Branch> b, std::vector<std::string> args) {
  try {
    co_await Actions().at(args[0]).Action(args);
  } catch (const std::exception& e) {
    b->Failure = e.what();
  }
  b->Done = true;
}

struct LiveBranch {
  // Points into the vector held by RunLines' frame, which does not change during the run.
  const ScriptLine* Line;
  std::shared_ptr<Branch> State;
};

// First in launch order, not in time. The pointer is good only until the vector changes.
const LiveBranch* FirstFailure(const std::vector<LiveBranch>& branches) {
  for (auto& r : branches)
    if (!r.State->Failure.empty()) return &r;
  return nullptr;
}

bool AllDone(const std::vector<LiveBranch>& branches) {
  for (auto& r : branches)
    if (!r.State->Done) return false;
  return true;
}

void StopAll(const std::vector<LiveBranch>& branches) {
  for (auto& r : branches)
    if (!r.State->Done) Runtime::Current().StopSequence(r.State->Handle);
}

std::string LineFailure(const ScriptLine& line, const std::string& why) {
  return "script line " + std::to_string(line.Number) + " (" + line.Text + "): " + why;
}

// A line with a single foreground action is awaited directly; any other line becomes branches that
// this sequence polls. Whichever way the loop ends, the code after it stops leftover branches,
// settles g_failure and requests the quit.
Sequence RunLines(std::vector<ScriptLine> lines) {
  auto& rt = Runtime::Current();
  std::vector<LiveBranch> background, together;
  // Points into one of the two vectors; the loop breaks as soon as it is set, so no later push or
  // clear can invalidate it.
  const LiveBranch* failed = nullptr;
  std::string failure;
  for (const auto& line : lines) {
    if (line.Beside.empty() && !line.Background) {
      try {
        co_await Actions().at(line.Args[0]).Action(line.Args);
      } catch (const std::exception& e) {
        failure = e.what();
      }
      if (!failure.empty()) {
        g_failure = LineFailure(line, failure);
        break;
      }
    } else {
      // The previous set has finished by now, since a failure would have left the loop, so no
      // running branch is forgotten here.
      together.clear();
      auto launch = [&](const std::vector<std::string>& args) {
        auto state = std::make_shared<Branch>();
        (line.Background ? background : together).push_back({&line, state});
        state->Handle = rt.StartEngineSequence(RunBranch(state, args));
      };
      launch(line.Args);
      for (const auto& more : line.Beside) launch(more);
      // For a background line `together` is empty, so AllDone already holds and the script moves
      // on. A failure in an earlier background branch ends the wait as well.
      co_await WaitUntil([&] { return AllDone(together) || FirstFailure(together) || FirstFailure(background); });
      failed = FirstFailure(together);
    }
    // While a directly awaited action runs, background failures go unnoticed until it ends; this
    // check picks them up.
    if (!failed) failed = FirstFailure(background);
    if (failed || rt.QuitRequested()) break;
  }
  // Holds still running in the background run out before the script ends.
  if (!failed && g_failure.empty() && !rt.QuitRequested()) {
    co_await WaitUntil([&] { return AllDone(background) || FirstFailure(background); });
    failed = FirstFailure(background);
  }
  StopAll(together);
  StopAll(background);
  // Names the line that launched the branch, which for a background action can lie well before the
  // line the script had reached.
  if (failed) g_failure = LineFailure(*failed->Line, failed->State->Failure);
  g_running = false;
  if (!g_failure.empty()) {
    Log::Error(g_failure);
    rt.RequestQuit(1);
    co_return;
  }
  // An exit code already requested is kept: a quit with 3 ends with 3, while a script that simply
  // runs out ends with 0.
  rt.RequestQuit(rt.QuitRequested() ? rt.ExitCode() : 0);
}

// Actions take their arguments by reference and the coroutine keeps only that reference, so the
// caller's vector must outlive the action. a[0] is the action's name.
Sequence WaitAction(const std::vector<std::string>& a) { co_await WaitSeconds(SecondsArg(a[1])); }

Sequence DumpAction(const std::vector<std::string>& a) {
  std::string err;
  if (!WriteSceneDump(a[1], &err)) throw ScriptError(err);
  co_return;
}

// Only sets the flag; RunLines sees it after the line, skips the rest and stops background
// branches.
Sequence QuitAction(const std::vector<std::string>&) {
  Runtime::Current().RequestQuit(0);
  co_return;
}

// The stored type picks the comparison. Integers are compared as text, so a stored 7 matches "7"
// but not "7.0" or "07".
Sequence ExpectKeyAction(const std::vector<std::string>& a) {
  const std::string& key = a[1];
  const std::string& want = a[2];
  const PrefValue* v = Runtime::Current().Store().Find(key);
  if (!v) throw ScriptError("key \"" + key + "\" is not set (expected " + want + ")");
  if (auto* i = std::get_if<int32_t>(v)) {
    if (std::to_string(*i) != want) throw ScriptError("key \"" + key + "\" holds " + std::to_string(*i) + ", not " + want);
  } else if (auto* f = std::get_if<double>(v)) {
    const double w = NumberArg(want);
    // The tolerance is absolute up to 1 and relative above: 0.0001 for an expected 0.5, 0.2 for
    // 2000. It also absorbs the rounding of `want` to float.
    if (std::fabs(*f - w) > 1e-4 * std::max(1.0, std::fabs(w)))
      throw ScriptError("key \"" + key + "\" holds " + std::to_string(*f) + ", not " + want);
  } else {
    auto& t = std::get<std::string>(*v);
    if (t != want) throw ScriptError("key \"" + key + "\" holds \"" + t + "\", not \"" + want + "\"");
  }
  co_return;
}

}  // namespace

// Registering a name again replaces its entry.
void RegisterAction(const std::string& name, int argCount, std::string usage, ScriptAction action) {
  Actions()[name] = {argCount, std::move(usage), std::move(action)};
}

bool HasAction(const std::string& name) { return Actions().count(name) > 0; }

float NumberArg(const std::string& text) {
  try {
    size_t used = 0;
    float v = std::stof(text, &used);
    // The length check refuses trailing text such as "12px", and isfinite refuses "inf" and "nan",
    // which stof accepts. Values out of range throw and reach the same error.
    if (used == text.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  throw ScriptError("\"" + text + "\" is not a number");
}

float SecondsArg(const std::string& text) {
  // Longer than a day of game time would keep a run going all but for ever.
  constexpr float kLongest = 24 * 3600;
  // NumberArg has already refused NaN, so the two comparisons cover the whole range: 0 and 86400
  // pass, -1 and 86401 do not.
  const float v = NumberArg(text);
  if (v < 0) throw ScriptError("a time cannot be negative, not " + text);
  if (v > kLongest) throw ScriptError("a time cannot be longer than a day (86400 s), not " + text);
  return v;
}

namespace {

// Checks the arguments whose usage word says what they must be, so a bad
// number is reported before the game starts rather than when the line comes up.
void CheckArgs(const std::vector<std::string>& args, const std::string& usage) {
  // Usage words pair with arguments by position, starting after the action's name. With no
  // arguments the loop never runs, so wording such as "no arguments" is harmless.
  size_t i = 1, pos = 0;
  while (pos < usage.size() && i < args.size()) {
    size_t end = usage.find(' ', pos);
    const std::string word = usage.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? usage.size() : end + 1;
    // The value is dropped; only the exception matters here.
    if (word == "SECONDS") SecondsArg(args[i]);
    else if (word == "X" || word == "Y" || word == "X1" || word == "Y1" || word == "X2" ||
             word == "Y2")
      NumberArg(args[i]);
    ++i;
  }
}

// Cuts a comment: a # outside quotes, where a backslash inside quotes escapes the next character.
void CutComment(std::string& raw) {
  bool quoted = false;
  for (size_t i = 0; i < raw.size(); ++i) {
    // Skipping the escaped character keeps \" from ending the quote, so the # in "a\"#b" stays.
    if (quoted && raw[i] == '\\') { ++i; continue; }
    if (raw[i] == '"') quoted = !quoted;
    else if (raw[i] == '#' && !quoted) { raw.resize(i); return; }
  }
}

}  // namespace

// Lines are appended to `out`, and those read before an error stay there. Blank lines are counted
// too, so numbers match what an editor shows.
bool Parse(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
  int number = 0;
  // Editors on some systems start a text file with a byte-order mark.
  size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // The end position itself is still read as a line: "quit\n" gives a second, empty one, which is
  // skipped, and then pos passes the size.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string raw = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string where = "script line " + std::to_string(number) + ": ";
    // Measured before the comment is cut, so comments count towards the limit.
    if (raw.size() > kLongestLine) {
      error = where + "a line cannot be longer than " + std::to_string(kLongestLine) + " bytes";
      return false;
    }
    CutComment(raw);
    std::vector<std::vector<std::string>> actions;
    ScriptLine line{number, raw, {}, {}, false};
    std::string err;
    if (!SplitArgs(raw, actions, line.Background, err)) {
      error = where + err;
      return false;
    }
    if (actions.empty()) continue;
    for (const auto& args : actions) {
      auto it = Actions().find(args[0]);
      if (it == Actions().end()) {
        error = where + "unknown action \"" + args[0] + "\"";
        return false;
      }
      // args includes the action's name, hence the minus one.
      if (int(args.size()) - 1 != it->second.ArgCount) {
        error = where + args[0] + " takes " + it->second.Usage;
        return false;
      }
      try {
        CheckArgs(args, it->second.Usage);
      } catch (const ScriptError& e) {
        error = where + args[0] + ": " + e.what();
        return false;
      }
    }
    line.Args = std::move(actions[0]);
    line.Beside.assign(std::make_move_iterator(actions.begin() + 1), std::make_move_iterator(actions.end()));
    // Trim the text for messages.
    size_t b = line.Text.find_first_not_of(" \t"), e = line.Text.find_last_not_of(" \t");
    // A line with an action holds some character other than a space or tab, so both searches
    // succeed.
    line.Text = line.Text.substr(b, e - b + 1);
    out.push_back(std::move(line));
  }
  return true;
}

bool Load(const std::string& path, std::vector<ScriptLine>& out, std::string& error) {
  // A directory opens as a stream too, and would read as an empty script.
  std::ifstream f(path, std::ios::binary);
  if (!f || std::filesystem::is_directory(path)) {
    error = "cannot read script " + path;
    return false;
  }
  // Read by pieces up to one byte past the limit: a device such as /dev/zero never ends.
  std::string text;
  char piece[64 * 1024];
  while (text.size() <= kLargestScript) {
    f.read(piece, sizeof piece);
    // A short last read marks the stream as failed but still delivers bytes, so the count decides,
    // not the stream's state.
    if (f.gcount() <= 0) break;
    text.append(piece, size_t(f.gcount()));
  }
  if (f.bad()) {
    error = "cannot read script " + path;
    return false;
  }
  if (text.size() > kLargestScript) {
    error = path + ": a script cannot be larger than " + std::to_string(kLargestScript >> 20) + " MiB";
    return false;
  }
  if (!Parse(text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

namespace {

// The names objects had when the scene loaded: the game renames some (a door
// becomes "dooropen"), and a script keeps reaching them by their first names.
class NamesAtLoad final : public Service {
 public:
  void OnSceneLoaded() override { Take(); }
  void Take() {
    // Each load starts afresh; objects created afterwards have no entry and answer to their
    // current name alone.
    names_.clear();
    Runtime::Current().ForEachObject([&](GameObject& o) { names_.try_emplace(&o, Ref<GameObject>(&o), o.Name); },
                                     true);
  }
  bool Called(const GameObject& o, std::string_view name) const {
    if (o.Name == name) return true;
    auto it = names_.find(&o);
    // An address can be taken by a later object, so the Ref must also still lead to this one
    // before the old name counts.
    return it != names_.end() && it->second.first.Get() == &o && it->second.second == name;
  }

 private:
  std::unordered_map<const GameObject*, std::pair<Ref<GameObject>, std::string>> names_;
};

struct Step {
  std::string Name;
  int Index = 0;     // 1-based; 0: every match
  std::string Text;  // non-empty: only matches holding this text
};

// "Shelf[2]" selects the second match and "Button[Buy]" those holding the text Buy. "Shelf[0]"
// looks for the text 0, while "[2]" and "Shelf[]" are plain names.
Step ParseStep(const std::string& seg) {
  Step st{seg, 0, {}};
  const size_t open = seg.rfind('[');
  if (open == std::string::npos || open == 0 || seg.back() != ']') return st;
  const std::string sel = seg.substr(open + 1, seg.size() - open - 2);
  if (sel.empty()) return st;
  st.Name = seg.substr(0, open);
  // Six digits at most keeps stoi within int; a longer number is treated as text.
  const bool digits = sel.size() <= 6 && sel.find_first_not_of("0123456789") == std::string::npos;
  if (digits && std::stoi(sel) > 0) st.Index = std::stoi(sel);
  else st.Text = sel;
  return st;
}

// Reads a component's text through the fields it describes for the scene dump: a field called
// "text" must equal the wanted string exactly. Only a reference to that string is kept, so it must
// outlive the finder.
class TextFinder final : public DumpFields {
 public:
  explicit TextFinder(const std::string& want) : want_(want) {}
  void Text(std::string_view k, std::string_view v) override { found |= k == "text" && v == want_; }
  void Number(std::string_view, double) override {}
  void Flag(std::string_view, bool) override {}
  bool found = false;

 private:
  const std::string& want_;
};

// Visits parents before children. An object that is being destroyed, or is inactive when those are
// not wanted, hides its whole subtree.
template <class Fn>
void Walk(GameObject& o, bool inactive, Fn&& fn) {
  if (o.IsDestroying() || (!inactive && !o.ActiveInHierarchy())) return;
  fn(o);
  for (int i = 0; i < o.ChildCount(); ++i)
    if (GameObject* c = o.GetChild(i)) Walk(*c, inactive, fn);
}

// Descendants count too, so a button can be found by the label on its child.
bool HoldsText(GameObject& o, const std::string& text, bool inactive) {
  TextFinder finder(text);
  Walk(o, inactive, [&](GameObject& g) {
    for (auto& c : g.Components())
      if (!finder.found) c->Describe(finder);
  });
  return finder.found;
}

}  // namespace

// Tries the exact path first, then searches step by step, where each step matches at any depth
// below the previous matches. An exact hit that is inactive, when only active objects are wanted,
// falls through to the search.
std::vector<GameObject*> Targets(const std::string& ref, bool includeInactive) {
  auto& rt = Runtime::Current();
  const auto* names = rt.GetService<NamesAtLoad>();
  auto called = [&](const GameObject& o, std::string_view n) { return names ? names->Called(o, n) : o.Name == n; };
  auto usable = [&](const GameObject* o) { return o && (includeInactive || o->ActiveInHierarchy()); };
  if (ref.find('/') != std::string::npos)
    if (GameObject* exact = FindObjectByPath(ref); usable(exact)) return {exact};

  std::vector<Step> steps;
  for (size_t pos = 0;;) {
    const size_t slash = ref.find('/', pos);
    steps.push_back(ParseStep(ref.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos)));
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  // The scene itself is the first step's parent; nullptr stands for it.
  std::vector<GameObject*> parents{nullptr};
  for (const Step& st : steps) {
    std::vector<GameObject*> next;
    for (GameObject* parent : parents) {
      std::vector<GameObject*> found;
      auto visit = [&](GameObject& o) {
        // Walk starts at the parent itself, so it is excluded: in "A/A" the second step needs
        // another object.
        if (&o != parent && called(o, st.Name) && (st.Text.empty() || HoldsText(o, st.Text, includeInactive)))
          found.push_back(&o);
      };
      if (parent) Walk(*parent, includeInactive, visit);
      else
        for (GameObject* r : rt.Roots()) Walk(*r, includeInactive, visit);
      // The index counts within each parent: "Shop/Item[2]" with two shops can give two objects,
      // one from each.
      if (st.Index > 0) {
        if (size_t(st.Index) <= found.size()) found = {found[size_t(st.Index) - 1]};
        else found.clear();
      }
      // When one parent lies inside another, the same object is found below both; it is kept once.
      for (GameObject* o : found)
        if (std::find(next.begin(), next.end(), o) == next.end()) next.push_back(o);
    }
    parents = std::move(next);
    if (parents.empty()) break;
  }
  return parents;
}

GameObject* Target(const std::string& ref) {
  auto found = Targets(ref, false);
  if (found.empty()) throw ScriptError("there is no active object named \"" + ref + "\"");
  return found.front();
}

void TrackNames() {
  auto& rt = Runtime::Current();
  // Take runs at once because a scene may already be loaded, and its OnSceneLoaded call has then
  // passed.
  if (!rt.GetService<NamesAtLoad>()) rt.AddService(std::make_unique<NamesAtLoad>())->Take();
}

// Repeats Parse's checks for an action given directly as words, which has not been through Parse.
Sequence Perform(std::vector<std::string> args) {
  if (args.empty()) throw ScriptError("no action");
  auto it = Actions().find(args[0]);
  if (it == Actions().end()) throw ScriptError("unknown action \"" + args[0] + "\"");
  if (int(args.size()) - 1 != it->second.ArgCount) throw ScriptError(args[0] + " takes " + it->second.Usage);
  CheckArgs(args, it->second.Usage);
  // `args` lives in this frame for as long as the action runs.
  co_await it->second.Action(args);
}

// Expects lines from Parse, since RunLines looks actions up without checking that they exist. The
// state is reset before the sequence starts, because RunLines reads g_failure and clears
// g_running.
void Run(std::vector<ScriptLine> lines) {
  TrackNames();
  g_failure.clear();
  g_running = true;
  Runtime::Current().StartEngineSequence(RunLines(std::move(lines)));
}

bool Running() { return g_running; }
const std::string& Failure() { return g_failure; }

// Of these usage words CheckArgs acts only on SECONDS; the others serve as message text.
void RegisterCoreActions() {
  RegisterAction("wait", 1, "SECONDS", WaitAction);
  RegisterAction("dump", 1, "FILE", DumpAction);
  RegisterAction("expect-key", 2, "KEY VALUE", ExpectKeyAction);
  RegisterAction("quit", 0, "no arguments", QuitAction);
}

}  // namespace Engine::Script
