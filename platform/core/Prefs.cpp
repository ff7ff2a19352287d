/*
 * Keeps typed values in memory by key and hands the changed ones to a backend in batches. Getters
 * go through Find, which first runs a write deferred for that key. Setters go through Put, which
 * marks a key dirty and gives it a new revision only when its value changes. Commit turns deferred
 * writes into real ones, then passes the dirty keys to the backend and keeps them dirty if that
 * fails. The free functions in Prefs forward to the store of the current Runtime, so they throw
 * when none exists.
 */
#include "platform/core/Prefs.h"

#include <atomic>
#include <iostream>

#include "platform/core/Runtime.h"

namespace Engine {
namespace {
// One counter serves every store in the process, so two stores never give out the same revision
// and an owner's parsed copy cannot match the wrong store.
uint64_t NextRevision() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

const std::string& PrefsBackend::Problem() const {
  static const std::string none;
  return none;
}

// Without a backend the store starts empty and lives in memory only. Loaded keys get revisions but
// are not marked dirty, so loading alone causes no commit.
PrefsStore::PrefsStore(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
  bornRevision_ = NextRevision();
  if (!backend_) return;
  values_ = backend_->LoadAll();
  for (auto& [k, v] : values_) revisions_.emplace(k, NextRevision());
  SetProblem(backend_->Problem());
}

// Does not run deferred writes: a value still waiting in Defer or DeferRead leaves the revision as
// it was until the write reaches Put.
uint64_t PrefsStore::Revision(std::string_view key) const {
  auto it = revisions_.find(key);
  return it == revisions_.end() ? bornRevision_ : it->second;
}

// A second Defer for the same key replaces the first, so only the latest write runs.
void PrefsStore::Defer(std::string_view key, std::function<void(PrefsStore&)> write) {
  auto it = deferred_.find(key);
  if (it == deferred_.end()) deferred_.emplace(std::string(key), std::move(write));
  else it->second = std::move(write);
}

void PrefsStore::DeferRead(std::string_view key, std::function<void(PrefsStore&)> write) {
  deferredRead_.insert_or_assign(std::string(key), std::move(write));
}

void PrefsStore::RunDeferred(std::string_view key) const {
  // A key may wait in both maps. If the first write sets the key, Put drops the entry in
  // deferredRead_, and the second lookup finds nothing.
  for (auto* pending : {&deferred_, &deferredRead_}) {
    auto it = pending->find(key);
    if (it == pending->end()) continue;
    // Taken out of the map before it runs: a write that reads its own key would otherwise find
    // itself again and recurse without end.
    auto write = std::move(it->second);
    pending->erase(it);
    // The owner's value is the store's own state, only not written out yet.
    write(const_cast<PrefsStore&>(*this));
  }
}

void PrefsStore::SetProblem(const std::string& problem) {
  // Only a change of text is reported, so a commit that fails the same way each frame prints one
  // line, not one per frame.
  if (problem == problem_) return;
  // The game's log is off in play; this must reach the player whatever happens.
  if (!problem.empty()) std::cerr << "shopfront: progress is not being saved: " << problem << "\n";
  else std::cerr << "shopfront: progress is being saved again\n";
  problem_ = problem;
}

// The pointer stays valid as the store changes, since values_ never drops a key and map nodes do
// not move, but a later set changes what it points to.
const PrefValue* PrefsStore::Find(std::string_view key) const {
  if (!deferred_.empty() || !deferredRead_.empty()) RunDeferred(key);
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t PrefsStore::GetInt(std::string_view key) const {
  auto* v = Find(key);
  return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : 0;
}
float PrefsStore::GetFloat(std::string_view key) const { return float(GetDouble(key)); }
double PrefsStore::GetDouble(std::string_view key) const {
  auto* v = Find(key);
  return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : 0.0;
}
std::string PrefsStore::GetString(std::string_view key) const {
  auto* v = Find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
}
bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefsStore::Put(std::string_view key, PrefValue v) {
  // This write replaces the owner's.
  if (auto d = deferred_.find(key); d != deferred_.end()) deferred_.erase(d);
  if (auto d = deferredRead_.find(key); d != deferredRead_.end()) deferredRead_.erase(d);
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(v));
  } else {
    // The type counts too: int 1 and double 1.0 differ, so replacing one by the other is a change.
    // An equal value leaves dirty_ and the revision alone.
    if (it->second == v) return;
    it->second = std::move(v);
  }
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
  if (auto r = revisions_.find(key); r != revisions_.end()) r->second = NextRevision();
  else revisions_.emplace(std::string(key), NextRevision());
}

void PrefsStore::SetInt(std::string_view key, int32_t v) { Put(key, v); }
void PrefsStore::SetFloat(std::string_view key, float v) { Put(key, double(v)); }
void PrefsStore::SetDouble(std::string_view key, double v) { Put(key, v); }
void PrefsStore::SetString(std::string_view key, std::string_view v) { Put(key, std::string(v)); }

bool PrefsStore::Commit() {
  // Starts again from the first entry each time, because a write may set or defer other keys and
  // so change the map under an iterator.
  while (!deferred_.empty()) {
    const std::string key = deferred_.begin()->first;
    auto write = std::move(deferred_.begin()->second);
    deferred_.erase(deferred_.begin());
    write(*this);
  }
  if (dirty_.empty()) return true;
  // With no backend the changes are simply forgotten as pending; the values stay readable and
  // WriteCount does not grow.
  if (!backend_) { dirty_.clear(); return true; }
  std::map<std::string, PrefValue, std::less<>> changed;
  // The lookup cannot miss: Put stores a value before it marks the key dirty, and no value is ever
  // erased.
  for (auto& k : dirty_) changed.emplace(k, values_.find(k)->second);
  if (!backend_->Commit(changed)) {
    // Kept pending, so the next frame tries again with everything unsaved.
    const std::string& why = backend_->Problem();
    SetProblem(why.empty() ? std::string("the save file cannot be written") : why);
    return false;
  }
  dirty_.clear();
  ++writes_;
  SetProblem(backend_->Problem());
  return true;
}

// The running game's store.
namespace Prefs {
int32_t GetInt(std::string_view k) { return Runtime::Current().Store().GetInt(k); }
float GetFloat(std::string_view k) { return Runtime::Current().Store().GetFloat(k); }
double GetDouble(std::string_view k) { return Runtime::Current().Store().GetDouble(k); }
std::string GetString(std::string_view k) { return Runtime::Current().Store().GetString(k); }
bool HasKey(std::string_view k) { return Runtime::Current().Store().HasKey(k); }
void SetInt(std::string_view k, int32_t v) { Runtime::Current().Store().SetInt(k, v); }
void SetFloat(std::string_view k, float v) { Runtime::Current().Store().SetFloat(k, v); }
void SetDouble(std::string_view k, double v) { Runtime::Current().Store().SetDouble(k, v); }
void SetString(std::string_view k, std::string_view v) { Runtime::Current().Store().SetString(k, v); }
void Save() { Runtime::Current().Store().Commit(); }
uint64_t Revision(std::string_view k) { return Runtime::Current().Store().Revision(k); }
void Defer(std::string_view k, std::function<void(PrefsStore&)> w) { Runtime::Current().Store().Defer(k, std::move(w)); }
void DeferRead(std::string_view k, std::function<void(PrefsStore&)> w) {
  Runtime::Current().Store().DeferRead(k, std::move(w));
}
}  // namespace Prefs

}  // namespace Engine
