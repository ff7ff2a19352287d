#include "platform/services/Analytics.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace Engine::Analytics {
namespace {

struct Sink {
  std::string Dir;
  bool Initialized = false;
  bool Consent = false;
  bool OpenFailed = false;  // reported once, not on every event
  std::ofstream File;
  uint64_t Size = 0;  // of the open file
  int Written = 0;
};

// The log keeps the current file under this and one previous file beside it,
// so years of play take 2 MiB, not a few hundred KiB every game day.
constexpr uint64_t kLargestLog = 1u << 20;
Sink& State() {
  static Sink s;
  return s;
}

const char* Name(AdAction a) {
  switch (a) {
    case AdAction::Clicked: return "Clicked";
    case AdAction::Show: return "Show";
    case AdAction::FailedShow: return "FailedShow";
    case AdAction::RewardReceived: return "RewardReceived";
    case AdAction::Request: return "Request";
    case AdAction::Loaded: return "Loaded";
  }
  return "Unknown";
}
const char* Name(AdType t) {
  switch (t) {
    case AdType::Video: return "Video";
    case AdType::RewardedVideo: return "RewardedVideo";
    case AdType::Playable: return "Playable";
    case AdType::Interstitial: return "Interstitial";
    case AdType::OfferWall: return "OfferWall";
    case AdType::Banner: return "Banner";
    case AdType::AppOpen: return "AppOpen";
  }
  return "Unknown";
}

// The three conditions may be met in any order; the first event after the last of them is the
// first one logged.
bool CanWrite() {
  Sink& s = State();
  return s.Initialized && s.Consent && !s.Dir.empty();
}

bool OpenFile(std::ios::openmode mode) {
  Sink& s = State();
  s.File.open(LogPath(), std::ios::out | std::ios::binary | mode);
  if (!s.File.is_open()) {
    s.OpenFailed = true;
    Log::Warning("Analytics: cannot open " + LogPath() + "; events are dropped");
    return false;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(LogPath(), ec);
  s.Size = ec ? 0 : uint64_t(size);
  return true;
}

// Opens on the first event after consent, in append mode, so earlier runs' lines stay.
std::ofstream* Open() {
  Sink& s = State();
  if (s.File.is_open()) return &s.File;
  if (s.OpenFailed) return nullptr;
  return OpenFile(std::ios::app) ? &s.File : nullptr;
}

// Before a line that would take the file to the limit: the file becomes the
// previous one (replacing the one before) and a new file starts.
bool MakeRoom(size_t line) {
  Sink& s = State();
  if (s.Size == 0 || s.Size + line < kLargestLog) return true;
  s.File.close();
  std::error_code ec;
  std::filesystem::rename(LogPath(), LogPath() + ".1", ec);
  // Renaming failed (a read-only directory): the file is cut instead, never left to grow.
  return OpenFile(ec ? std::ios::trunc : std::ios::app);
}

void Write(nlohmann::json event) {
  if (!CanWrite()) return;
  std::ofstream* f = Open();
  if (!f) return;
  const auto now = std::chrono::system_clock::now();
  event["at"] = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  if (Runtime::Exists()) event["frame"] = Runtime::Current().GetClock().Frame;
  std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  if (!MakeRoom(line.size())) return;
  // One line per event, flushed at once: a crash loses nothing already raised.
  *f << line;
  f->flush();
  State().Size += line.size();
  ++State().Written;
}

}  // namespace

void Initialize(const std::string& saveDir) {
  Sink& s = State();
  // A changed directory closes the old log, so the next event opens the new one; the same
  // directory keeps the open stream.
  if (s.File.is_open() && saveDir != s.Dir) s.File.close();
  s.Dir = saveDir;
  s.OpenFailed = false;
  Initialize();
}

void Initialize() { State().Initialized = true; }

bool IsInitialized() { return State().Initialized; }

std::string LogPath() {
  const Sink& s = State();
  return s.Dir.empty() ? std::string() : (std::filesystem::path(s.Dir) / "analytics.log").string();
}

void SetConsent(bool granted) {
  Sink& s = State();
  s.Consent = granted;
  // Closing here releases the file at once; consent given again later reopens it in append mode,
  // after the lines already there.
  if (!granted && s.File.is_open()) s.File.close();
}

bool HasConsent() { return State().Consent; }

void DesignEvent(std::string_view name, std::optional<float> value) {
  // Checked here as well as in Write, so a dropped event costs no JSON building and a nameless one
  // raises no warning before consent.
  if (!CanWrite()) return;
  if (name.empty()) {
    Log::Warning("Analytics: a design event needs a name");
    return;
  }
  nlohmann::json e = {{"event", "design"}, {"name", std::string(name)}};
  // JSON has no NaN or infinity; such a value is left out rather than written as null.
  if (value && std::isfinite(*value)) e["value"] = *value;
  Write(std::move(e));
}

void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
  if (!CanWrite()) return;
  Write({{"event", "ad"},
         {"action", Name(action)},
         {"type", Name(type)},
         {"network", std::string(network)},
         {"placement", std::string(placement)}});
}

int WrittenCount() { return State().Written; }

void Shutdown() {
  Sink& s = State();
  if (s.File.is_open()) s.File.close();
  // Assigning a fresh Sink also resets the written count and the initialised and failed-open
  // flags.
  s = Sink{};
}

}  // namespace Engine::Analytics
