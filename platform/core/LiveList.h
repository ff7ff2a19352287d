#pragma once
// The live instances of one class, kept by the class itself (joining in
// OnEnable, leaving in OnDisable) so the renderer and the UI never walk the
// scene for them.
#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
class LiveList {
 public:
  // The one list of T's instances.
  // Never destroyed: a runtime that a static object holds is torn down at exit,
  // after the statics made before it, and its components still leave the list.
  static LiveList& Of() {
    static LiveList* list = new LiveList;
    return *list;
  }

  // In the order they joined (for a swapping list, as the swaps left them).
  const std::vector<T*>& All() const { return items_; }

  // Joins once; leaving keeps the order of the rest.
  void Add(T* t) {
    if (std::find(items_.begin(), items_.end(), t) == items_.end()) items_.push_back(t);
  }
  void Remove(T* t) { items_.erase(std::remove(items_.begin(), items_.end(), t), items_.end()); }

  // For lists of thousands, both O(1): `slot`, a member of t, remembers its
  // place, and leaving moves the last one into it. A list uses one form only.
  void Add(T* t, int& slot) {
    slot = int(items_.size());
    items_.push_back(t);
    slots_.push_back(&slot);
  }
  void Remove(T* t, int& slot) {
    if (slot < 0 || size_t(slot) >= items_.size() || items_[size_t(slot)] != t) return;
    const size_t at = size_t(slot);
    items_[at] = items_.back();
    slots_[at] = slots_.back();
    *slots_[at] = int(at);
    items_.pop_back();
    slots_.pop_back();
    slot = -1;
  }

 private:
  std::vector<T*> items_;
  std::vector<int*> slots_;  // beside items_, in the swapping form
};

}  // namespace Engine
