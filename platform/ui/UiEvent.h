#pragma once
// A list of listeners for a UI event (a click, a changed value).
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  // A copied component starts with no listeners: they were added by code that
  // holds on to the original, and would act on it.
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  // False when no listener has that id (already removed).
  bool RemoveListener(int id) {
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i].Id == id) {
        listeners_.erase(listeners_.begin() + long(i));
        return true;
      }
    return false;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return int(listeners_.size()); }

  // Listeners may add or remove listeners while it runs; those run from the next call.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    auto copy = listeners_;
    for (auto& l : copy) l.Fn(args...);
  }

 private:
  struct Entry {
    int Id;
    Listener Fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace Engine
