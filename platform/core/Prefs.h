#pragma once
// The persistent key-value store: one typed value (int, float or text) per key.
// An absent key reads 0, 0.0 or ""; a key holding another type reads the same
// defaults. Reads come from memory; the writes of a frame are committed together
// at the end of the frame. A float is held (and saved) at double precision:
// GetFloat/SetFloat see it as a float, GetDouble/SetDouble whole (the cash).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

using PrefValue = std::variant<int32_t, double, std::string>;

// Where committed values go. The SQLite file is one; tests use none.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  virtual std::map<std::string, PrefValue, std::less<>> LoadAll() = 0;
  // Writes the given keys in one transaction; false when it failed.
  virtual bool Commit(const std::map<std::string, PrefValue, std::less<>>& changed) = 0;
  // Why writes are not reaching the file (the last commit failed, or the file
  // is read-only); empty while they are.
  virtual const std::string& Problem() const;
};

class PrefsStore {
 public:
  explicit PrefsStore(std::unique_ptr<PrefsBackend> backend = nullptr);
  int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  double GetDouble(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  const PrefValue* Find(std::string_view key) const;
  void SetInt(std::string_view key, int32_t v);
  void SetFloat(std::string_view key, float v);
  void SetDouble(std::string_view key, double v);
  void SetString(std::string_view key, std::string_view v);
  // Commits the pending writes; called at the end of each frame, at quit and on focus loss.
  bool Commit();
  bool HasPending() const { return !dirty_.empty() || !deferred_.empty(); }
  // How many commits have written to the backend: the browser build copies the
  // save to the browser's lasting storage each time this grows.
  uint64_t WriteCount() const { return writes_; }
  // Changes whenever the key's value changes, and differs between stores: an owner
  // that keeps a parsed copy of a value knows from it when to read the value again.
  uint64_t Revision(std::string_view key) const;
  // Lets an owner keep a big value in its own form and set it only when needed:
  // `write` runs before the key is next read or committed, unless the key is set first.
  void Defer(std::string_view key, std::function<void(PrefsStore&)> write);
  // As Defer, but `write` runs only before the key is next read, never for a
  // commit: an owner that saves its changes under other keys keeps the value
  // readable in full without committing it whole.
  void DeferRead(std::string_view key, std::function<void(PrefsStore&)> write);
  // Non-empty, saying why, while progress is not being saved. Each time saving
  // stops (or starts again) it is said on stderr too.
  const std::string& SaveProblem() const { return problem_; }

 private:
  void Put(std::string_view key, PrefValue v);
  void RunDeferred(std::string_view key) const;
  void SetProblem(const std::string& problem);
  std::map<std::string, PrefValue, std::less<>> values_;
  std::map<std::string, uint64_t, std::less<>> revisions_;
  uint64_t bornRevision_ = 0;  // what an absent key reads
  mutable std::map<std::string, std::function<void(PrefsStore&)>, std::less<>> deferred_, deferredRead_;
  std::set<std::string, std::less<>> dirty_;
  std::unique_ptr<PrefsBackend> backend_;
  std::string problem_;
  uint64_t writes_ = 0;
};

// Static access to the running game's store.
namespace Prefs {
int32_t GetInt(std::string_view key);
float GetFloat(std::string_view key);
double GetDouble(std::string_view key);
std::string GetString(std::string_view key);
bool HasKey(std::string_view key);
void SetInt(std::string_view key, int32_t v);
void SetFloat(std::string_view key, float v);
void SetDouble(std::string_view key, double v);
void SetString(std::string_view key, std::string_view v);
void Save();  // commit now
uint64_t Revision(std::string_view key);
void Defer(std::string_view key, std::function<void(PrefsStore&)> write);
void DeferRead(std::string_view key, std::function<void(PrefsStore&)> write);
}  // namespace Prefs

}  // namespace Engine
