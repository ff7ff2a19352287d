#pragma once
// The running game: owns the scene's objects, the clock, the store and the
// platform services, and runs one frame at a time in a fixed order.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/Sequence.h"

namespace Engine {

// A piece of the platform (physics, input, renderer, audio...) that hooks into the frame.
class Service {
 public:
  virtual ~Service() = default;
  virtual void OnSceneLoaded() {}      // after the scene's objects are awake
  virtual void OnSceneUnloading() {}   // before its objects are destroyed
  virtual void BeginFrame() {}         // input is read here
  virtual void FixedStep() {}          // after every FixedUpdate pass
  virtual void AfterUpdate() {}        // after Update, before sequences resume
  virtual void AfterLateUpdate() {}    // rendering happens here
  virtual void EndFrame() {}           // after end-of-frame sequences
  virtual void OnObjectDestroyed(GameObject&) {}
};

// A scene is code that builds its objects; registered once, loaded by name or build index.
using SceneBuilder = std::function<void()>;

struct RuntimeOptions {
  uint64_t Seed = 1;
  bool Headless = true;
  std::unique_ptr<PrefsBackend> Store;  // null: in memory only
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool Exists();

  // ---- scenes
  static void RegisterScene(std::string name, SceneBuilder build);  // build index = order
  static int SceneCount();
  // Loading happens at the end of the current frame, or at once outside a frame.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  const std::string& ActiveSceneName() const { return sceneName_; }
  int ActiveSceneIndex() const { return sceneIndex_; }
  bool IsLoading() const { return loading_; }

  // ---- frames
  // One frame of `unscaledDelta` seconds; the real clock advances by the same
  // amount unless a real clock is set.
  void Frame(float unscaledDelta);
  void SetRealClock(std::function<double()> clock) { realClock_ = std::move(clock); }
  void RequestQuit(int exitCode = 0) { quit_ = true; exitCode_ = exitCode; }
  bool QuitRequested() const { return quit_; }
  int ExitCode() const { return exitCode_; }
  bool Headless() const { return headless_; }
  bool InFrame() const { return inFrame_; }

  // ---- services
  template <class T>
  T* AddService(std::unique_ptr<T> s) {
    T* raw = s.get();
    serviceByType_[typeid(T)] = raw;
    services_.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* GetService() const {
    auto it = serviceByType_.find(typeid(T));
    return it == serviceByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // ---- objects
  const std::vector<GameObject*>& Roots() const { return roots_; }
  // Live objects only (not templates), in creation order.
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const;
  // The same walk; where `visit` answers false, what is below that object is skipped.
  void ForEachObjectPruned(const std::function<bool(GameObject&)>& visit, bool includeInactive) const;
  // Sorts `items` (live objects, or components by their objects) into the
  // order those walks meet them, items of one object as they were; from each
  // object's sibling indices, without walking the scene.
  template <class T>
  void SortInWalkOrder(std::vector<T*>& items) const;
  // Where the walks meet `obj`: its sibling index at each level from its root
  // down, into `out`; of two objects the lexicographically smaller comes first.
  void WalkPlace(const GameObject& obj, std::vector<int>& out) const;
  size_t ObjectCount() const { return objects_.size(); }
  size_t ComponentCount() const { return components_.size(); }

  PrefsStore& Store() { return store_; }

  // ---- time (see Time.h for the static view)
  struct Clock {
    float Delta = 0, UnscaledDelta = 0, Fixed = 0.02f, Scale = 1;
    double Time = 0, Unscaled = 0, Real = 0, FixedTime = 0;
    uint64_t Frame = 0;
    double Accumulator = 0;
    bool InFixed = false;
  };
  const Clock& GetClock() const { return clock_; }
  Clock& MutableClock() { return clock_; }

  // ---- sequences
  SequenceHandle StartSequence(Component* owner, Sequence s);
  // A sequence owned by the engine itself (scripted play): stopped only by handle.
  SequenceHandle StartEngineSequence(Sequence s);
  void StopSequence(SequenceHandle h);
  void StopSequencesOf(const Component* owner);
  size_t RunningSequenceCount() const;

  // ---- used by GameObject and Component
  GameObject* NewObject(std::string name, GameObject* parent, bool asTemplate);
  void Adopt(GameObject* obj, GameObject* newParent);
  void OnComponentAttached(Component* c);
  void OnActivated(GameObject* obj);    // object became active in hierarchy
  void OnDeactivated(GameObject* obj);  // object became inactive in hierarchy
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void RequestDestroy(GameObject* obj, double delaySeconds = 0);
  void RequestDestroy(Component* c);
  void MarkPersistent(GameObject* obj);
  // Placed at the given world pose (when given) before anything in the copy wakes.
  GameObject* CloneTree(const GameObject* original, GameObject* parent, const Vector3* position = nullptr,
                        const Quaternion* rotation = nullptr);
  // Components asleep (Component::Sleep) are out of the ticking list until woken,
  // and go back in at their place: the calls keep their order.
  void SleepComponent(Component* c, bool untilMoved);
  void WakeComponent(Component* c);
  void WakeMovers(GameObject* obj);

 private:
  struct PendingDestroy {
    Ref<GameObject> Target;
    double At;
  };
  void RunStarts();
  template <class Fn>
  void ForEachComponent(Fn&& fn, uint8_t bit, const char* phase);
  SequenceHandle Launch(Component* owner, const std::shared_ptr<LifeToken>& token, Sequence s);
  void ResumeSequences(bool endOfFrame);
  bool WaitSatisfied(const SequenceRecord& r, bool endOfFrame) const;
  void Resume(SequenceRecord& r);
  void FlushDestroys();
  void DestroyNow(GameObject* obj);
  // DestroyNow without the sweep: many trees go, then one SweepDestroyed.
  void DestroyTree(GameObject* obj);
  void SweepDestroyed();
  void DropSleepers();
  void DestroyComponentNow(Component* c);
  void Awaken(GameObject* obj);
  void DoLoadScene(int index);
  void UnloadScene();
  void Call(Component* c, void (Component::*fn)(), const char* phase);

  bool headless_;
  PrefsStore store_;
  Clock clock_;
  std::function<double()> realClock_;
  std::vector<std::unique_ptr<Service>> services_;
  std::unordered_map<std::type_index, Service*> serviceByType_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // live and templates
  std::vector<GameObject*> roots_;                    // live roots, in order
  std::vector<GameObject*> templateRoots_;
  std::vector<Component*> components_;                // live components, creation order
  std::vector<Component*> ticking_;                   // those with a per-frame call, same order
  std::vector<Component*> startQueue_;
  uint64_t nextTickOrder_ = 1;
  bool sleepersPending_ = false;  // some listed components fell asleep this frame
  // The pass over ticking_ under way: a component woken meanwhile is put in its
  // place and runs in this pass if that place is still ahead.
  bool inPass_ = false;
  size_t passAt_ = 0, passEnd_ = 0;
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  bool destroyPending_ = false;
  std::vector<GameObject*> swept_;  // destroyed objects still to be freed
  // Room kept between trees destroyed and copied, so a store's worth costs no allocations.
  std::vector<GameObject*> destroyScratch_[2];
  std::vector<std::pair<const Object*, Object*>> cloneScratch_;
  std::vector<RefBase*> copiedScratch_;

  std::vector<std::unique_ptr<SequenceRecord>> sequences_;
  Object engineOwner_;
  uint64_t nextSequenceId_ = 1;

  std::string sceneName_;
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
  bool loading_ = false;
  bool inFrame_ = false;
  bool quit_ = false;
  int exitCode_ = 0;
};

// ---- finding things in the running scene
GameObject* FindObject(std::string_view name);                  // first active object of that name
GameObject* FindObjectByPath(std::string_view path);            // "Root/Child/Leaf", inactive too
GameObject* FindObjectIncludingInactive(std::string_view name);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  // Once found, the rest of the walk goes down no further.
  Runtime::Current().ForEachObjectPruned(
      [&](GameObject& o) {
        if (!found) found = o.GetComponent<T>();
        return !found;
      },
      includeInactive);
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Runtime::Current().ForEachObject([&](GameObject& o) { o.GetComponents(out); }, includeInactive);
  return out;
}

template <class T>
void Runtime::SortInWalkOrder(std::vector<T*>& items) const {
  std::vector<std::pair<std::vector<int>, T*>> placed(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    if constexpr (std::is_same_v<T, GameObject>) WalkPlace(*items[i], placed[i].first);
    else WalkPlace(*items[i]->Owner(), placed[i].first);
    placed[i].second = items[i];
  }
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < items.size(); ++i) items[i] = placed[i].second;
}

namespace SceneManager {
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
int ActiveSceneIndex();
const std::string& ActiveSceneName();
}  // namespace SceneManager

}  // namespace Engine
