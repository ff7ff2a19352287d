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

class GameObject;

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptLine {
  int Number = 0;
  std::string Text;
  std::vector<std::string> Args;  // Args[0] is the action
  // `a & b`: actions run beside the first one; the line ends when all have.
  std::vector<std::vector<std::string>> Beside;
  // A trailing `&`: the line runs on while the next lines start.
  bool Background = false;
};

// An action is a sequence: it may wait for game time, and fails by throwing ScriptError.
using ScriptAction = std::function<Sequence(const std::vector<std::string>& args)>;

namespace Script {
// `usage` lists the arguments, for error messages: "SECONDS".
void RegisterAction(const std::string& name, int argCount, std::string usage, ScriptAction action);
bool HasAction(const std::string& name);
// Splits a script into lines; false with a message on a syntax error, an
// unknown action or a line longer than kLongestLine.
bool Parse(const std::string& text, std::vector<ScriptLine>& out, std::string& error);
// Far beyond any script written by hand or by a tool; a file past them is no script.
constexpr size_t kLargestScript = 4u << 20;  // bytes
constexpr size_t kLongestLine = 4096;        // bytes, without the line break
// Reads and parses a script file; false with a message naming the file when it
// cannot be read, is larger than kLargestScript (reading stops there) or does not parse.
bool Load(const std::string& path, std::vector<ScriptLine>& out, std::string& error);
// Starts running the lines; when they end (or one fails) the runtime is asked to quit.
void Run(std::vector<ScriptLine> lines);
bool Running();
// Runs one action as a script line would, for a player of our own (the
// autoplay bot); throws ScriptError when it cannot be carried out.
Sequence Perform(std::vector<std::string> args);
// Starts knowing objects by their names at scene load, as a run does.
void TrackNames();
// The outcome of the last run: empty when every line succeeded.
const std::string& Failure();
// wait, dump, expect-key, quit.
void RegisterCoreActions();
// Parses a number argument or fails the line.
float NumberArg(const std::string& text);
// A time to wait or hold: a number of seconds, neither negative nor longer than a day.
float SecondsArg(const std::string& text);

// The live objects a script names, first the one an action should take:
//  - a scene path, "World/Entrance/DoorSign", also as it was when the scene
//    loaded, so an object the game renamed keeps its handle;
//  - a name, matched anywhere in the scene ("DoorSign");
//  - each step of either may pick one of several: "PriceTag[2]" is the second
//    (counted from 1), "RowTemplate[Pasta]" the one whose own or inner text
//    reads Pasta; later steps are looked for inside the earlier one, at any depth:
//    "Shelf - Single/Row2", "RowTemplate[Pasta]/+".
// Only objects active in the scene count unless `includeInactive`.
std::vector<GameObject*> Targets(const std::string& ref, bool includeInactive = false);
// The first active target, or fails the line.
GameObject* Target(const std::string& ref);
}  // namespace Script

}  // namespace Engine
