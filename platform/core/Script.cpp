#include "platform/core/Script.h"

#include <cctype>
#include <cmath>
#include <map>

#include "platform/core/Dump.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"

namespace Engine::Script {
namespace {

struct ActionEntry {
  int ArgCount;
  std::string Usage;
  ScriptAction Action;
};
std::map<std::string, ActionEntry>& Actions() {
  static std::map<std::string, ActionEntry> a;
  return a;
}
std::string g_failure;
bool g_running = false;

bool SplitArgs(const std::string& line, std::vector<std::string>& out, std::string& error) {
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
        if (c == '\\' && i < line.size()) { arg += line[i++]; continue; }
        if (c == '"') { closed = true; break; }
        arg += c;
      }
      if (!closed) { error = "unclosed quote"; return false; }
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) arg += line[i++];
    }
    out.push_back(std::move(arg));
  }
  return true;
}

Sequence RunLines(std::vector<ScriptLine> lines) {
  auto& rt = Runtime::Current();
  for (const auto& line : lines) {
    std::string failure;
    try {
      const auto& entry = Actions().at(line.Args[0]);
      co_await entry.Action(line.Args);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    if (!failure.empty()) {
      g_failure = "script line " + std::to_string(line.Number) + " (" + line.Text + "): " + failure;
      Log::Error(g_failure);
      g_running = false;
      rt.RequestQuit(1);
      co_return;
    }
    if (rt.QuitRequested()) break;
  }
  g_running = false;
  rt.RequestQuit(rt.QuitRequested() ? rt.ExitCode() : 0);
}

Sequence WaitAction(const std::vector<std::string>& a) { co_await WaitSeconds(NumberArg(a[1])); }

Sequence DumpAction(const std::vector<std::string>& a) {
  std::string err;
  if (!WriteSceneDump(a[1], &err)) throw ScriptError(err);
  co_return;
}

Sequence QuitAction(const std::vector<std::string>&) {
  Runtime::Current().RequestQuit(0);
  co_return;
}

Sequence ExpectKeyAction(const std::vector<std::string>& a) {
  const std::string& key = a[1];
  const std::string& want = a[2];
  const PrefValue* v = Runtime::Current().Store().Find(key);
  if (!v) throw ScriptError("key \"" + key + "\" is not set (expected " + want + ")");
  if (auto* i = std::get_if<int32_t>(v)) {
    if (std::to_string(*i) != want) throw ScriptError("key \"" + key + "\" holds " + std::to_string(*i) + ", not " + want);
  } else if (auto* f = std::get_if<float>(v)) {
    float w = NumberArg(want);
    if (std::fabs(*f - w) > 1e-4f * std::max(1.f, std::fabs(w)))
      throw ScriptError("key \"" + key + "\" holds " + std::to_string(*f) + ", not " + want);
  } else {
    auto& t = std::get<std::string>(*v);
    if (t != want) throw ScriptError("key \"" + key + "\" holds \"" + t + "\", not \"" + want + "\"");
  }
  co_return;
}

}  // namespace

void RegisterAction(const std::string& name, int argCount, std::string usage, ScriptAction action) {
  Actions()[name] = {argCount, std::move(usage), std::move(action)};
}

bool HasAction(const std::string& name) { return Actions().count(name) > 0; }

float NumberArg(const std::string& text) {
  try {
    size_t used = 0;
    float v = std::stof(text, &used);
    if (used == text.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  throw ScriptError("\"" + text + "\" is not a number");
}

bool Parse(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string raw = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A # outside quotes starts a comment.
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '"' && (i == 0 || raw[i - 1] != '\\')) quoted = !quoted;
      if (raw[i] == '#' && !quoted) { raw.resize(i); break; }
    }
    ScriptLine line{number, raw, {}};
    std::string err;
    if (!SplitArgs(raw, line.Args, err)) {
      error = "script line " + std::to_string(number) + ": " + err;
      return false;
    }
    if (line.Args.empty()) continue;
    auto it = Actions().find(line.Args[0]);
    if (it == Actions().end()) {
      error = "script line " + std::to_string(number) + ": unknown action \"" + line.Args[0] + "\"";
      return false;
    }
    if (int(line.Args.size()) - 1 != it->second.ArgCount) {
      error = "script line " + std::to_string(number) + ": " + line.Args[0] + " takes " + it->second.Usage;
      return false;
    }
    // Trim the text for messages.
    size_t b = line.Text.find_first_not_of(" \t"), e = line.Text.find_last_not_of(" \t");
    line.Text = line.Text.substr(b, e - b + 1);
    out.push_back(std::move(line));
  }
  return true;
}

void Run(std::vector<ScriptLine> lines) {
  g_failure.clear();
  g_running = true;
  Runtime::Current().StartEngineSequence(RunLines(std::move(lines)));
}

bool Running() { return g_running; }
const std::string& Failure() { return g_failure; }

void RegisterCoreActions() {
  RegisterAction("wait", 1, "SECONDS", WaitAction);
  RegisterAction("dump", 1, "FILE", DumpAction);
  RegisterAction("expect-key", 2, "KEY VALUE", ExpectKeyAction);
  RegisterAction("quit", 0, "no arguments", QuitAction);
}

}  // namespace Engine::Script
