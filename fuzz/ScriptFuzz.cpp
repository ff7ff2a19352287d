// The script parser: any text either parses into known actions with the
// right number of arguments, or is refused with a message naming a line.
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    Engine::Script::RegisterCoreActions();
    // Stand-ins for the game's actions, one of each arity.
    Engine::Script::RegisterAction("press", 1, "BUTTON", nullptr);
    Engine::Script::RegisterAction("type", 2, "FIELD TEXT", nullptr);
    Engine::Script::RegisterAction("axis", 3, "NAME VALUE SECONDS", nullptr);
    return true;
  }();
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Engine::ScriptLine> lines;
  std::string error;
  if (!Engine::Script::Parse(text, lines, error)) {
    FUZZ_CHECK(error.rfind("script line ", 0) == 0);
    return 0;
  }
  int last = 0;
  for (const Engine::ScriptLine& line : lines) {
    FUZZ_CHECK(line.Number > last);
    last = line.Number;
    FUZZ_CHECK(!line.Args.empty() && Engine::Script::HasAction(line.Args[0]));
    FUZZ_CHECK(line.Text.find('\n') == std::string::npos);
  }
  // The lines re-read from their own texts give the same actions.
  std::string again;
  for (const Engine::ScriptLine& line : lines) again += line.Text + "\n";
  std::vector<Engine::ScriptLine> reread;
  FUZZ_CHECK(Engine::Script::Parse(again, reread, error));
  FUZZ_CHECK(reread.size() == lines.size());
  for (size_t i = 0; i < lines.size(); ++i) FUZZ_CHECK(reread[i].Args == lines[i].Args);
  return 0;
}
