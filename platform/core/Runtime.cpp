/*
 * Runs the game's objects, scenes, components and sequences from one Runtime at a time. Frame is
 * the heart of it: it advances the clock, runs queued Starts, fixed steps, Update and LateUpdate
 * with sequences resumed after each of the last two, then removes destroyed things, commits the
 * store and loads a requested scene. Objects are owned by objects_, while the root, component,
 * ticking and start lists hold plain pointers that must be cleaned before memory is freed.
 * Destruction therefore has two stages: DestroyTree runs callbacks and unlinks, SweepDestroyed
 * frees. The loading_ flag holds back Awake and OnEnable while a scene or a copy is incomplete.
 */
#include "platform/core/Runtime.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SequenceRecord.h"

namespace Engine {
namespace {
Runtime* g_current = nullptr;

struct SceneEntry {
  std::string Name;
  SceneBuilder Build;
};
// Held inside a function so that the list exists at its first use, even if a scene is registered
// while other statics are still being set up.
std::vector<SceneEntry>& Scenes() {
  static std::vector<SceneEntry> scenes;
  return scenes;
}

// Frames longer than this are cut short, so a stall does not explode the physics.
constexpr float kMaxDelta = 1.f / 3.f;
// A Delta of 0.3 with a Fixed of 0.02 calls for about 15 steps; 8 are run and the time left over
// is dropped rather than carried into the next frame.
constexpr int kMaxFixedSteps = 8;

// A scene is a great many small blocks made and dropped together. The C
// library's fast bins keep each freed one apart until some large block goes,
// then tidy them all in one walk that, at the quit of a store of ten thousand
// boxes, costs more than the rest of the quit; merged as they are freed, the
// neighbours are still at hand. The per-thread cache still serves quick reuse.
void TuneHeap() {
#if defined(__GLIBC__)
  // The static makes the setting once per process, however many Runtimes follow one another.
  static const bool once = [] { return mallopt(M_MXFAST, 0) == 1; }();
  (void)once;
#endif
}
}  // namespace

CloneContext* CloneContext::Current = nullptr;

Runtime::Runtime(RuntimeOptions options)
    : headless_(options.Headless), store_(std::move(options.Store)) {
  // Thrown before g_current is touched, so the Runtime already there stays current.
  if (g_current) throw std::logic_error("only one Runtime may exist at a time");
  g_current = this;
  TuneHeap();
  Random::Seed(options.Seed);
}

// The order matters. Sequences go first, while the objects they may refer to still exist. Services
// outlast the objects because DestroyTree reports to them. The commit follows the last OnDisable
// and OnDestroy so that what they save is written, and g_current is cleared last because those
// callbacks may call Current.
Runtime::~Runtime() {
  for (auto& s : services_) s->OnSceneUnloading();
  for (auto& r : sequences_)
    if (r->Root) r->Root.destroy();
  sequences_.clear();
  loading_ = true;  // no new work is started while everything goes
  while (!roots_.empty()) DestroyTree(roots_.back());
  while (!templateRoots_.empty()) DestroyTree(templateRoots_.back());
  SweepDestroyed();
  objects_.clear();
  store_.Commit();
  services_.clear();
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  if (!g_current) throw std::logic_error("no Runtime is running");
  return *g_current;
}
bool Runtime::Exists() { return g_current != nullptr; }

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(std::string name, SceneBuilder build) {
  // A name registered again keeps its index and only gets the new builder, so indexes follow the
  // order of first registration.
  for (auto& s : Scenes())
    if (s.Name == name) { s.Build = std::move(build); return; }
  Scenes().push_back({std::move(name), std::move(build)});
}
int Runtime::SceneCount() { return int(Scenes().size()); }

void Runtime::LoadScene(std::string_view name) {
  for (size_t i = 0; i < Scenes().size(); ++i)
    if (Scenes()[i].Name == name) return LoadScene(int(i));
  Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build.");
}

void Runtime::LoadScene(int index) {
  if (index < 0 || index >= SceneCount()) {
    Log::Error("Cannot load scene: build index " + std::to_string(index) + " is out of range.");
    return;
  }
  // During a frame the request only waits, since loading would destroy the components being run. A
  // later request in the same frame replaces it. Outside a frame the scene loads at once.
  if (inFrame_) pendingScene_ = index;
  else DoLoadScene(index);
}

void Runtime::UnloadScene() {
  for (auto& s : services_) s->OnSceneUnloading();
  // Gathered first, because DestroyTree removes each root from the very lists being walked.
  // Persistent roots, and with them their subtrees, are kept.
  std::vector<GameObject*> doomed;
  for (auto* r : roots_)
    if (!r->persistent_) doomed.push_back(r);
  for (auto* r : templateRoots_)
    if (!r->persistent_) doomed.push_back(r);
  for (auto* r : doomed) DestroyTree(r);
  SweepDestroyed();
  destroyQueue_.clear();
}

void Runtime::DoLoadScene(int index) {
  pendingScene_ = -1;
  UnloadScene();
  sceneIndex_ = index;
  sceneName_ = Scenes()[size_t(index)].Name;
  // Nothing wakes while the scene is built, so an Awake can find objects that were built after its
  // own.
  loading_ = true;
  try {
    Scenes()[size_t(index)].Build();
  } catch (const std::exception& e) {
    Log::Error("Building scene '" + sceneName_ + "' failed: " + e.what());
  }
  loading_ = false;
  // Walks a copy because an Awake may add roots. Those need no visit: with loading_ off again,
  // their components wake as they are attached. Persistent roots are visited too, but awoken_ and
  // enableSent_ keep them from a second Awake or OnEnable. After a failed build, whatever was made
  // before the error is still woken.
  std::vector<GameObject*> roots = roots_;
  for (auto* r : roots)
    if (r->activeInHierarchy_) Awaken(r);
  for (auto& s : services_) s->OnSceneLoaded();
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::NewObject(std::string name, GameObject* parent, bool asTemplate) {
  auto obj = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = obj.get();
  BumpHierarchyVersion(parent);
  raw->Name = std::move(name);
  objects_.push_back(std::move(obj));
  // With a parent, asTemplate is ignored: the child is a template exactly when its parent is one.
  if (parent) {
    raw->template_ = parent->template_;
    raw->parent_ = parent;
    parent->children_.push_back(raw);
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
  } else if (asTemplate) {
    raw->template_ = true;
    templateRoots_.push_back(raw);
  } else {
    roots_.push_back(raw);
  }
  return raw;
}

// Moves the object between lists only, making it the last sibling in its new place. It leaves
// activeInHierarchy_ as it was and does not check for a parent inside the object's own subtree.
void Runtime::Adopt(GameObject* obj, GameObject* newParent) {
  BumpHierarchyVersion(obj);  // the tree it leaves, and below the tree it joins
  if (newParent) BumpHierarchyVersion(newParent);
  auto& oldList = obj->parent_ ? obj->parent_->children_ : (obj->template_ ? templateRoots_ : roots_);
  // From the back: a fresh copy is usually moved under its parent right after being made.
  if (auto it = std::find(oldList.rbegin(), oldList.rend(), obj); it != oldList.rend())
    oldList.erase(std::next(it).base());
  obj->parent_ = newParent;
  if (newParent) newParent->children_.push_back(obj);
  else (obj->template_ ? templateRoots_ : roots_).push_back(obj);
}

void Runtime::MarkPersistent(GameObject* obj) {
  // UnloadScene looks for the flag on roots alone, so a child must become a root for the flag to
  // protect it.
  if (obj->parent_) obj->SetParent(nullptr);
  obj->persistent_ = true;
}

void Runtime::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  ForEachObjectPruned(
      [&fn](GameObject& o) {
        fn(o);
        return true;
      },
      includeInactive);
}

void Runtime::ForEachObjectPruned(const std::function<bool(GameObject&)>& visit, bool includeInactive) const {
  // Depth first in hierarchy order; index loops, since callbacks may add objects.
  struct Walker {
    const std::function<bool(GameObject&)>& Visit;
    bool Inactive;
    void Walk(GameObject* o) const {
      if (o->IsDestroying()) return;
      if (!Inactive && !o->ActiveInHierarchy()) return;
      // False skips what lies below this object, not its siblings. An inactive object, when those
      // are left out, hides its whole subtree. Templates are never met, as the walk starts from
      // roots_.
      if (!Visit(*o)) return;
      for (size_t i = 0; i < o->Children().size(); ++i) Walk(o->Children()[i]);
    }
  };
  Walker w{visit, includeInactive};
  for (size_t i = 0; i < roots_.size(); ++i) w.Walk(roots_[i]);
}

void Runtime::WalkPlace(const GameObject& obj, std::vector<int>& out) const {
  out.clear();
  // Collected from the object up to its root, then reversed: an object with sibling index 1 under
  // a root with index 3 gives 3, 1.
  for (const GameObject* o = &obj; o; o = o->parent_) out.push_back(o->SiblingIndex());
  std::reverse(out.begin(), out.end());
}

void Runtime::OnComponentAttached(Component* c) {
  GameObject* o = c->owner_;
  if (o->template_) return;
  components_.push_back(c);
  // The phases are asked for once, here, and kept. A component that reports none never enters
  // ticking_.
  c->phases_ = c->TickPhases();
  // Numbers only rise and new components go to the end, so ticking_ stays sorted by tickOrder_,
  // which the binary search in WakeComponent relies on.
  c->tickOrder_ = nextTickOrder_++;
  if (c->phases_) {
    ticking_.push_back(c);
    c->listed_ = true;
  }
  if (!loading_ && o->activeInHierarchy_) {
    // Set before the call, so an Awake that leads back here, or one that throws, is not run a
    // second time.
    c->awoken_ = true;
    Call(c, &Component::Awake, "Awake");
    if (c->enabled_ && !c->IsDestroying()) EnableComponent(c);
  }
}

void Runtime::Awaken(GameObject* obj) {
  if (obj->template_ || !obj->activeInHierarchy_) return;
  OnActivated(obj);
  for (size_t i = 0; i < obj->children_.size(); ++i) Awaken(obj->children_[i]);
}

// Awake once, then OnEnable for each enabled component of an object that is now active.
void Runtime::OnActivated(GameObject* obj) {
  if (loading_ || obj->template_) return;
  // By index, because an Awake may attach another component to this object and make the vector
  // move its contents.
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (!c->awoken_) {
      c->awoken_ = true;
      Call(c, &Component::Awake, "Awake");
    }
    // Active state is read again after Awake, which may have switched the object off.
    if (c->enabled_ && obj->activeInHierarchy_) EnableComponent(c);
  }
}

void Runtime::OnDeactivated(GameObject* obj) {
  if (obj->template_) return;
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    // Sequences are ended here, not paused: switching the object on again does not bring them
    // back.
    StopSequencesOf(c);
    DisableComponent(c);
  }
}

void Runtime::EnableComponent(Component* c) {
  // enableSent_ pairs the two callbacks: no second OnEnable without an OnDisable between, and no
  // OnDisable without an OnEnable before it.
  if (c->enableSent_ || loading_ || c->owner_->template_ || !c->awoken_) return;
  c->enableSent_ = true;
  Call(c, &Component::OnEnable, "OnEnable");
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
  }
}

void Runtime::DisableComponent(Component* c) {
  if (!c->enableSent_) return;
  c->enableSent_ = false;
  Call(c, &Component::OnDisable, "OnDisable");
}

void Runtime::RequestDestroy(GameObject* obj, double delay) {
  if (!obj) return;
  if (delay > 0) {
    // Due by scaled game time: asked for at Time 10 with a delay of 2, it goes in the first frame
    // whose Time reaches 12. Until then the object lives on as usual. The Ref reads null if
    // something else destroys it sooner.
    destroyQueue_.push_back({Ref<GameObject>(obj), clock_.Time + delay});
    return;
  }
  if (obj->IsDestroying()) return;
  BumpHierarchyVersion(obj);
  // The whole subtree counts as gone from now on: no more callbacks, not found.
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->MarkDestroying();
    for (auto* ch : o->children_) stack.push_back(ch);
  }
  // Only the top of the subtree is queued, as DestroyTree takes everything below it. The callbacks
  // wait for FlushDestroys at the end of the frame.
  destroyQueue_.push_back({Ref<GameObject>(obj), 0});
  destroyPending_ = true;
}

void Runtime::RequestDestroy(Component* c) {
  if (!c || c->IsDestroying()) return;
  BumpHierarchyVersion(c->owner_);
  c->MarkDestroying();
  componentDestroyQueue_.push_back(c);
  destroyPending_ = true;
}

void Runtime::FlushDestroys() {
  bool any = false;
  for (size_t i = 0; i < destroyQueue_.size();) {
    auto& d = destroyQueue_[i];
    GameObject* o = d.Target.Get();
    if (!o) { destroyQueue_.erase(destroyQueue_.begin() + long(i)); continue; }
    // An object already marked goes now even if this entry's own time has not come, which covers a
    // delayed request followed by an immediate one.
    if (d.At <= clock_.Time || o->IsDestroying()) {
      // Erased before DestroyTree runs, since its callbacks may queue more requests and so move
      // the entries. The index stays put, as the next entry has slid into this place.
      destroyQueue_.erase(destroyQueue_.begin() + long(i));
      DestroyTree(o);
      any = true;
      continue;
    }
    ++i;
  }
  // A component whose object went in the loop above is still in memory, with a null owner_,
  // because the sweep comes later. DestroyComponentNow returns at once for it.
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    DestroyComponentNow(componentDestroyQueue_[i]);
    any = true;
  }
  componentDestroyQueue_.clear();
  destroyPending_ = false;
  if (!any) return;
  SweepDestroyed();
}

// Runs the callbacks and frees the memory before returning, so pointers into the subtree are dead
// once this is back.
void Runtime::DestroyNow(GameObject* obj) {
  DestroyTree(obj);
  SweepDestroyed();
}

// The pointer lists are cleaned first, because their tests read owner_ from components that are
// freed along with their objects further down.
void Runtime::SweepDestroyed() {
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [](Component* c) { return c->owner_ == nullptr; }),
                    components_.end());
  ticking_.erase(std::remove_if(ticking_.begin(), ticking_.end(), [](Component* c) { return c->owner_ == nullptr; }),
                 ticking_.end());
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                   [](Component* c) { return c->owner_ == nullptr; }),
                    startQueue_.end());
  if (swept_.empty()) return;
  // Free the objects (their components go with them): a swept object's token
  // no longer names it, which a live one's always does.
  swept_.clear();
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& p) { return p->Token()->Target == nullptr; }),
                 objects_.end());
}

void Runtime::DestroyTree(GameObject* obj) {
  // Deactivation and destroy callbacks for the whole subtree first, then removal.
  BumpHierarchyVersion(obj);
  // The lists of the last tree, kept for the next: a quit takes ten thousand.
  std::vector<GameObject*> subtree, stack;
  // Swapped out rather than used in place: if a callback destroys another tree, that inner call
  // finds other vectors here and leaves this walk alone.
  subtree.swap(destroyScratch_[0]);
  stack.swap(destroyScratch_[1]);
  subtree.clear();
  stack.assign(1, obj);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    o->MarkDestroying();
    for (auto* ch : o->children_) stack.push_back(ch);
  }
  // Each step covers the whole subtree before the next begins: every component is disabled before
  // the first OnDestroy, and the services hear of the objects last. References still resolve
  // during all of it, because the tokens are cleared only afterwards.
  for (auto* o : subtree)
    for (auto& c : o->components_) {
      StopSequencesOf(c.get());
      DisableComponent(c.get());
    }
  for (auto* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_) Call(c.get(), &Component::OnDestroy, "OnDestroy");
  for (auto* o : subtree)
    for (auto& s : services_) s->OnObjectDestroyed(*o);

  // From the back: a quit or an unload takes the roots from there, in one pass
  // rather than a search of every root left for each.
  auto& list = obj->parent_ ? obj->parent_->children_ : (obj->template_ ? templateRoots_ : roots_);
  if (auto it = std::find(list.rbegin(), list.rend(), obj); it != list.rend()) list.erase(std::next(it).base());
  obj->parent_ = nullptr;

  // Gone from here on: references read as none, though the memory is freed at the sweep.
  for (auto* o : subtree) {
    for (auto& c : o->components_) {
      c->owner_ = nullptr;  // swept from components_ by SweepDestroyed
      static_cast<Object*>(c.get())->token_->Target = nullptr;
    }
    static_cast<Object*>(o)->token_->Target = nullptr;
    o->children_.clear();
  }
  swept_.insert(swept_.end(), subtree.begin(), subtree.end());
  // The lists go back with their capacity, ready for the next tree.
  subtree.swap(destroyScratch_[0]);
  stack.swap(destroyScratch_[1]);
}

void Runtime::DestroyComponentNow(Component* c) {
  GameObject* o = c->owner_;
  if (!o) return;
  StopSequencesOf(c);
  DisableComponent(c);
  if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
  // The plain pointers in the three lists must go before the erase at the end, which drops the
  // owning pointer and with it the component; c must not be used after that.
  c->owner_ = nullptr;
  components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
  if (c->phases_) ticking_.erase(std::remove(ticking_.begin(), ticking_.end(), c), ticking_.end());
  startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), c), startQueue_.end());
  auto& list = o->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
}

GameObject* Runtime::CloneTree(const GameObject* original, GameObject* parent, const Vector3* position,
                               const Quaternion* rotation) {
  if (!original) return nullptr;
  CloneContext ctx;
  // Each original and its copy, looked up once the tree is done: a sorted list
  // costs a box of forty parts two allocations where a hash map costs eighty.
  using Pair = std::pair<const Object*, Object*>;
  std::vector<Pair> map;
  map.swap(cloneScratch_);  // kept from the last copy (a copy made meanwhile starts its own)
  map.clear();
  ctx.Copied.swap(copiedScratch_);
  ctx.Copied.clear();
  bool wasLoading = loading_;
  loading_ = true;  // no callbacks until the whole copy exists and is rewired
  CloneContext* outer = CloneContext::Current;
  CloneContext::Current = &ctx;
  struct Copier {
    Runtime& Rt;
    std::vector<Pair>& Map;
    GameObject* Copy(const GameObject* src, GameObject* dstParent) const {
      // Never asks for a template, so a copy of one is a live object unless it is placed under a
      // template parent.
      GameObject* dst = Rt.NewObject(src->Name, dstParent, false);
      Map.emplace_back(src, dst);
      dst->Tag = src->Tag;
      dst->Layer = src->Layer;
      dst->activeSelf_ = src->activeSelf_;
      dst->localPos_ = src->localPos_;
      dst->localRot_ = src->localRot_;
      dst->localScale_ = src->localScale_;
      // Room for all parts at once, so attaching them does not keep regrowing the vector.
      dst->components_.reserve(src->components_.size());
      for (auto& c : src->components_) {
        if (c->IsDestroying()) continue;
        auto cc = c->Clone();
        Map.emplace_back(c.get(), cc.get());
        dst->Attach(std::move(cc));
      }
      dst->children_.reserve(src->children_.size());
      for (auto* ch : src->children_)
        if (!ch->IsDestroying()) Copy(ch, dst);
      return dst;
    }
  };
  GameObject* root = Copier{*this, map}.Copy(original, parent);
  // Put back to the outer copy, if there is one, so that Refs copied from here on are noted there
  // and not in this finished list.
  CloneContext::Current = outer;
  std::sort(map.begin(), map.end(), [](const Pair& a, const Pair& b) { return a.first < b.first; });
  for (RefBase* r : ctx.Copied) {
    // A Ref to something outside the copied tree is not in the map and keeps its target. An empty
    // Ref gives null, which the map never holds, so it stays empty.
    const Object* target = r->Target();
    auto it = std::lower_bound(map.begin(), map.end(), target, [](const Pair& p, const Object* t) { return p.first < t; });
    if (it != map.end() && it->first == target) r->Retarget(it->second);
  }
  // Returned before the copy wakes, so that an Awake which makes copies of its own can reuse the
  // memory.
  map.swap(cloneScratch_);
  ctx.Copied.swap(copiedScratch_);
  if (position) root->SetPosition(*position);
  if (rotation) root->SetRotation(*rotation);
  // Done with loading_ still on, so OnActivated stays silent and Awaken below sends the callbacks,
  // with position and rotation already set. When the copy is made during a scene build, loading_
  // goes back to true and DoLoadScene wakes it with the rest.
  root->RefreshActive(parent ? parent->activeInHierarchy_ : true);
  loading_ = wasLoading;
  if (!loading_ && root->activeInHierarchy_) Awaken(root);
  return root;
}

// ---------------------------------------------------------------- frame

void Runtime::Call(Component* c, void (Component::*fn)(), const char* phase) {
  // An error derived from std::exception stops this one callback and is logged, and the rest of
  // the frame goes on. Anything else thrown passes through.
  try {
    (c->*fn)();
  } catch (const std::exception& e) {
    Log::Error(c->TypeName() + "." + phase + " stopped: " + e.what());
  }
}

template <class Fn>
void Runtime::ForEachComponent(Fn&& fn, uint8_t bit, const char* phase) {
  inPass_ = true;
  // The end is fixed when the pass begins, so components attached during it wait for the next
  // pass. The second test in the loop keeps the index in range if the list shrinks meanwhile.
  passEnd_ = ticking_.size();
  for (passAt_ = 0; passAt_ < passEnd_ && passAt_ < ticking_.size(); ++passAt_) {
    Component* c = ticking_[passAt_];
    if (!(c->phases_ & bit) || c->sleeping_) continue;
    // Nothing more runs on what is being destroyed, even within the frame of the request.
    if (!c->started_ || c->IsDestroying() || c->owner_->IsDestroying() || !c->IsActiveAndEnabled()) continue;
    try {
      fn(c);
    } catch (const std::exception& e) {
      Log::Error(c->TypeName() + "." + phase + " stopped: " + e.what());
    }
  }
  inPass_ = false;
}

void Runtime::SleepComponent(Component* c, bool untilMoved) {
  if (!c->phases_ || !c->owner_ || c->owner_->template_) return;
  // Also reached by a component already asleep, which can thus be told afterwards to wake on a
  // move. moveSleepers_ counts such components once each.
  if (untilMoved && !c->wakeOnMove_) {
    c->wakeOnMove_ = true;
    ++c->owner_->moveSleepers_;
  }
  if (c->sleeping_) return;
  c->sleeping_ = true;
  // The component stays in ticking_ until DropSleepers at the end of the frame and is skipped
  // until then, because erasing it now would shift the entries under a running pass.
  sleepersPending_ = true;
}

void Runtime::WakeComponent(Component* c) {
  if (!c->sleeping_) return;
  c->sleeping_ = false;
  if (c->wakeOnMove_) {
    c->wakeOnMove_ = false;
    if (c->owner_ && c->owner_->moveSleepers_ > 0) --c->owner_->moveSleepers_;
  }
  // Woken before DropSleepers took it out, it still has its old place and must not be inserted
  // twice.
  if (c->listed_ || !c->owner_) return;
  auto it = std::lower_bound(ticking_.begin(), ticking_.end(), c->tickOrder_,
                             [](const Component* a, uint64_t order) { return a->tickOrder_ < order; });
  const size_t at = size_t(it - ticking_.begin());
  ticking_.insert(it, c);
  c->listed_ = true;
  // Before the pass's end it was in this pass's list all along; behind the
  // component being called it already had its (empty) turn.
  if (inPass_ && at < passEnd_) {
    // With passAt_ at 5 and passEnd_ at 10, an insert at 3 gives 6 and 11, so the component being
    // called is not called again. An insert at 8 gives 5 and 11, so the woken one still has its
    // turn in this pass.
    ++passEnd_;
    if (at <= passAt_) ++passAt_;
  }
}

void Runtime::WakeMovers(GameObject* obj) {
  // Cleared up front; WakeComponent lowers the count only while it is above zero, so it cannot go
  // below.
  obj->moveSleepers_ = 0;
  for (size_t i = 0; i < obj->components_.size(); ++i)
    if (Component* c = obj->components_[i].get(); c->wakeOnMove_) WakeComponent(c);
}

void Runtime::DropSleepers() {
  sleepersPending_ = false;
  ticking_.erase(std::remove_if(ticking_.begin(), ticking_.end(),
                                [](Component* c) {
                                  if (!c->sleeping_) return false;
                                  c->listed_ = false;
                                  return true;
                                }),
                 ticking_.end());
}

void Runtime::RunStarts() {
  if (startQueue_.empty()) return;
  std::vector<Component*> batch;
  // Taken as a batch, so a component enabled by one of these Starts is queued for the next frame
  // instead of lengthening this loop.
  batch.swap(startQueue_);
  for (Component* c : batch) {
    c->startQueued_ = false;
    if (!c->owner_ || c->started_ || c->IsDestroying()) continue;
    if (!c->IsActiveAndEnabled()) continue;  // queued again when next enabled
    // Set before the call, so a Start that throws is not tried again and the component still gets
    // its updates.
    c->started_ = true;
    Call(c, &Component::Start, "Start");
  }
}

void Runtime::Frame(float dt) {
  if (dt < 0) dt = 0;
  inFrame_ = true;
  clock_.Frame++;
  clock_.UnscaledDelta = dt;
  clock_.Unscaled += dt;
  clock_.Real = realClock_ ? realClock_() : clock_.Real + dt;
  // The limit applies before the scale: a frame of 0.5 s at Scale 2 gives a Delta of about 0.667.
  // Unscaled still takes the full dt.
  clock_.Delta = std::min(dt, kMaxDelta) * clock_.Scale;
  clock_.Time += clock_.Delta;

  for (auto& s : services_) s->BeginFrame();
  RunStarts();

  clock_.Accumulator += clock_.Delta;
  int steps = 0;
  // The small allowance keeps rounding from losing a step: if repeated subtraction leaves a hair
  // less than Fixed, the step still runs now. A Fixed of zero or less runs none, where the loop
  // would otherwise never use up the time.
  while (clock_.Accumulator + 1e-9 >= clock_.Fixed && clock_.Fixed > 0) {
    if (++steps > kMaxFixedSteps) { clock_.Accumulator = 0; break; }
    clock_.InFixed = true;
    clock_.FixedTime += clock_.Fixed;
    ForEachComponent([](Component* c) { c->FixedUpdate(); }, Component::PhaseFixed, "FixedUpdate");
    for (auto& s : services_) s->FixedStep();
    clock_.InFixed = false;
    clock_.Accumulator -= clock_.Fixed;
  }

  ForEachComponent([](Component* c) { c->Update(); }, Component::PhaseUpdate, "Update");
  for (auto& s : services_) s->AfterUpdate();
  ResumeSequences(false);
  ForEachComponent([](Component* c) { c->LateUpdate(); }, Component::PhaseLate, "LateUpdate");
  for (auto& s : services_) s->AfterLateUpdate();
  ResumeSequences(true);
  for (auto& s : services_) s->EndFrame();
  if (sleepersPending_) DropSleepers();
  FlushDestroys();
  // After the destroys, so that values saved by OnDisable or OnDestroy are written in the same
  // frame.
  store_.Commit();
  inFrame_ = false;
  // Last of all, with inFrame_ already off, when no component pass is running over the objects
  // about to go.
  if (pendingScene_ >= 0) DoLoadScene(pendingScene_);
}

// ---------------------------------------------------------------- sequences

SequenceHandle Runtime::StartSequence(Component* owner, Sequence s) {
  if (!s.Valid()) return {};
  if (!owner || !owner->owner_ || !owner->owner_->ActiveInHierarchy()) {
    Log::Warning("A sequence could not be started because its object is inactive.");
    return {};
  }
  return Launch(owner, owner->Token(), std::move(s));
}

SequenceHandle Runtime::StartEngineSequence(Sequence s) {
  if (!s.Valid()) return {};
  // The token belongs to the Runtime's own engineOwner_, so such a sequence does not end with any
  // scene object.
  return Launch(nullptr, engineOwner_.Token(), std::move(s));
}

SequenceHandle Runtime::Launch(Component* owner, const std::shared_ptr<LifeToken>& token, Sequence s) {
  auto rec = std::make_unique<SequenceRecord>();
  rec->Id = nextSequenceId_++;
  rec->Owner = owner;
  rec->OwnerToken = token;
  // The record now owns the coroutine. Whoever destroys Root must also empty it, as later steps
  // take a non-empty Root for one that is still alive.
  rec->Root = s.Release();
  rec->Leaf = rec->Root;
  rec->Root.promise().Record = rec.get();
  SequenceRecord* raw = rec.get();
  // Listed before it first runs, because the body may start or stop sequences. The raw pointer
  // survives growth of the vector, as the record itself does not move.
  sequences_.push_back(std::move(rec));
  // Runs the body at once, up to its first wait. If it ends right there, the handle still carries
  // its Id, and the finished record stays until the next ResumeSequences.
  Resume(*raw);
  return {raw->Id};
}

void Runtime::Resume(SequenceRecord& r) {
  r.Kind = WaitKind::None;
  r.Until = nullptr;
  // While this is set, StopSequence and StopSequencesOf only mark the record finished, since a
  // coroutine must not be destroyed while it runs. The check at the end of this method then
  // destroys it.
  r.Running = true;
  // The innermost coroutine is continued, but the sequence is over only when Root is done.
  r.Leaf.resume();
  r.Running = false;
  if (r.Root && r.Root.done()) {
    if (auto err = r.Root.promise().Error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        Log::Error(std::string("A sequence of ") + (r.Owner && r.OwnerToken->Target ? r.Owner->TypeName() : "?") +
                   " stopped: " + e.what());
      } catch (...) {
        Log::Error("A sequence stopped on an unknown error.");
      }
    }
    r.Finished = true;
  }
  if (r.Finished && r.Root) {
    r.Root.destroy();
    r.Root = {};
  }
}

// Waits other than EndOfFrame need a later frame than the one they began in: a NextFrame wait
// begun in Update of frame 10 is passed over after that Update and resumes in frame 11. A wait of
// zero seconds therefore still takes a frame. An Until with no condition counts as met.
bool Runtime::WaitSatisfied(const SequenceRecord& r, bool endOfFrame) const {
  switch (r.Kind) {
    case WaitKind::EndOfFrame: return endOfFrame;
    case WaitKind::NextFrame: return !endOfFrame && clock_.Frame > r.SuspendFrame;
    case WaitKind::ScaledSeconds: return !endOfFrame && clock_.Frame > r.SuspendFrame && clock_.Time >= r.WakeAt;
    case WaitKind::RealSeconds: return !endOfFrame && clock_.Frame > r.SuspendFrame && clock_.Real >= r.WakeAt;
    case WaitKind::Until: return !endOfFrame && clock_.Frame > r.SuspendFrame && (!r.Until || r.Until());
    case WaitKind::None: return false;
  }
  return false;
}

void Runtime::ResumeSequences(bool endOfFrame) {
  // By index, as a resumed sequence may start others. Records are removed only after the loop, so
  // the current one stays valid throughout.
  for (size_t i = 0; i < sequences_.size(); ++i) {
    SequenceRecord* r = sequences_[i].get();
    if (r->Finished || r->Running || !r->Root) continue;
    // An owner that is gone ends the sequence without another step; its coroutine is destroyed in
    // the cleanup below.
    if (!r->OwnerToken->Target) { r->Finished = true; continue; }
    bool ok;
    try {
      ok = WaitSatisfied(*r, endOfFrame);
    } catch (const std::exception& e) {
      Log::Error(std::string("A wait condition failed: ") + e.what());
      r->Finished = true;
      r->Root.destroy();
      r->Root = {};
      continue;
    }
    if (ok) Resume(*r);
  }
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [](const std::unique_ptr<SequenceRecord>& r) {
                                    if (!r->Finished || r->Running) return false;
                                    if (r->Root) r->Root.destroy();
                                    return true;
                                  }),
                   sequences_.end());
}

void Runtime::StopSequence(SequenceHandle h) {
  // The record stays in the list, marked finished, because this may be called from a sequence that
  // ResumeSequences is just stepping through. An unknown or already finished Id changes nothing.
  for (auto& r : sequences_)
    if (r->Id == h.Id && !r->Finished) {
      r->Finished = true;
      if (!r->Running && r->Root) { r->Root.destroy(); r->Root = {}; }
    }
}

void Runtime::StopSequencesOf(const Component* owner) {
  for (auto& r : sequences_)
    if (r->Owner == owner && !r->Finished) {
      r->Finished = true;
      if (!r->Running && r->Root) { r->Root.destroy(); r->Root = {}; }
    }
}

size_t Runtime::RunningSequenceCount() const {
  size_t n = 0;
  // Finished records may still be waiting for removal, so the size of the list would count too
  // many.
  for (auto& r : sequences_) n += r->Finished ? 0 : 1;
  return n;
}

// ---------------------------------------------------------------- finding

namespace {
GameObject* FirstNamed(std::string_view name, bool includeInactive) {
  GameObject* found = nullptr;
  // Once found, the rest of the walk goes down no further.
  Runtime::Current().ForEachObjectPruned(
      [&](GameObject& o) {
        // Of several objects with the same name, the first in depth-first order wins.
        if (!found && o.Name == name) found = &o;
        return !found;
      },
      includeInactive);
  return found;
}
}  // namespace

GameObject* FindObject(std::string_view name) { return FirstNamed(name, false); }

GameObject* FindObjectIncludingInactive(std::string_view name) { return FirstNamed(name, true); }

GameObject* FindObjectByPath(std::string_view path) {
  // "A/B/C" looks for a root named A and asks it for "B/C"; without a slash the root itself is the
  // answer. If several roots share the name, the next is tried when one lacks the rest of the
  // path. Inactive roots are considered too.
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (GameObject* r : Runtime::Current().Roots()) {
    if (r->IsDestroying() || r->Name != head) continue;
    if (slash == std::string_view::npos) return r;
    if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

namespace SceneManager {
void LoadScene(std::string_view name) { Runtime::Current().LoadScene(name); }
void LoadScene(int i) { Runtime::Current().LoadScene(i); }
int ActiveSceneIndex() { return Runtime::Current().ActiveSceneIndex(); }
const std::string& ActiveSceneName() { return Runtime::Current().ActiveSceneName(); }
}  // namespace SceneManager

}  // namespace Engine
