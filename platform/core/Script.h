#pragma once
// Scripted play: a text file, one action per line, run in order as game time
// passes. `#` starts a comment; arguments with spaces go in double quotes:
//   wait 2
//   press "BtnVerifie"
//   expect-key storeName "My Shop"
// An action that cannot be carried out stops the run (exit code 1) with a
// message naming the line.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Sequence.h"

namespace Engine {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptLine {
  int Number = 0;
  std::string Text;
  std::vector<std::string> Args;  // Args[0] is the action
};

// An action is a sequence: it may wait for game time, and fails by throwing ScriptError.
using ScriptAction = std::function<Sequence(const std::vector<std::string>& args)>;

namespace Script {
// `usage` lists the arguments, for error messages: "SECONDS".
void RegisterAction(const std::string& name, int argCount, std::string usage, ScriptAction action);
bool HasAction(const std::string& name);
// Splits a script into lines; false with a message on a syntax error or unknown action.
bool Parse(const std::string& text, std::vector<ScriptLine>& out, std::string& error);
// Starts running the lines; when they end (or one fails) the runtime is asked to quit.
void Run(std::vector<ScriptLine> lines);
bool Running();
// The outcome of the last run: empty when every line succeeded.
const std::string& Failure();
// wait, dump, expect-key, quit.
void RegisterCoreActions();
// Parses a number argument or fails the line.
float NumberArg(const std::string& text);
}  // namespace Script

}  // namespace Engine
